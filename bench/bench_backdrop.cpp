#include <QApplication>
#include <QImage>
#include <QImageReader>
#include <QMouseEvent>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

#include "ShownView.h"
#include "document/TrindelDoc.h"
#include "platform/SettingsStore.h"
#include "resources/CommandIds.h"
#include "tests/support/TrindelViewProbe.h"
#include "view/BackdropPicture.h"
#include "view/TrindelView.h"

// The backdrop picture: a full repaint of the 1920 x 1080 view with 497
// points over a shown 4000 x 3000 picture (and the same without one), a
// drag of the picture's frame from the mouse move to the end of its repaint,
// the pale transform, and reading a 4000 x 3000 JPEG against QImageReader
// alone.

namespace {

constexpr QSize kClient(1920, 1080);
constexpr QSize kPhoto(4000, 3000);

// A photo-like picture: smooth shading with grain, which JPEG compresses as
// it would a camera's.
QImage Photo()
{
    QImage image(kPhoto, QImage::Format_RGB32);
    QRandomGenerator grain(14);
    for (int y = 0; y < image.height(); ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int noise = static_cast<int>(grain.bounded(24));
            row[x] = qRgb((x / 16 + noise) % 256, (y / 12 + noise) % 256, ((x + y) / 28 + noise) % 256);
        }
    }
    return image;
}

// The photo as a JPEG file, written once.
const QString& PhotoFile()
{
    static QTemporaryDir folder;
    static const QString path = [] {
        const QString file = folder.filePath("photo.jpg");
        Photo().save(file, "JPEG", 90);
        return file;
    }();
    return path;
}

class PictureHost : public ViewHost {
public:
    std::optional<std::string> AskPicturePath() override { return PhotoFile().toStdString(); }
};

void FillPattern(CTrindelDoc& doc)
{
    for (int n = 0; n < 497; ++n) {
        CStitch* point = doc.AddPoint();
        point->m_nY = n * 290 / 497;
        point->m_nX = (n % 2 ? 1 : -1) * (5 + n % 16);
    }
}

struct Scene {
    QTemporaryDir folder;
    SettingsStore settings = SettingsStore::ForFolder(folder.path());
    PictureHost host;
    CTrindelDoc doc;
    std::unique_ptr<CTrindelView> view;
    QImage image;

    Scene(double zoom, bool withPicture)
    {
        FillPattern(doc);
        view = std::make_unique<CTrindelView>(settings);
        view->SetScreenMetrics(ScreenMetrics::FromLogicalDpi(96, 96, 1920, 1080));
        view->SetDocument(&doc);
        view->SetHost(&host);
        ShowWithClientArea(*view, kClient);
        TrindelViewProbe::State(*view).m_dZoomFactor = zoom;
        view->OnInitialUpdate();
        if (withPicture)
            view->OnCommand(ids::ID_ILLUST_OPEN);
        image = QImage(view->viewport()->size(), QImage::Format_ARGB32_Premultiplied);
        view->RenderInto(image);
    }

    void Lock() { view->OnCommand(ids::ID_CHECK_FIXILLUST); }
    void Send(QEvent::Type type, QPoint at, Qt::MouseButtons buttons)
    {
        QMouseEvent event(type, at, view->viewport()->mapToGlobal(QPointF(at)), Qt::LeftButton, buttons,
                          Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &event);
    }
};

// Arguments: zoom in tenths, 1 with a locked picture shown, 0 without one.
void BM_RepaintOverBackdrop(benchmark::State& state)
{
    const bool withPicture = state.range(1) != 0;
    Scene scene(state.range(0) / 10.0, withPicture);
    if (withPicture) {
        if (!TrindelViewProbe::Backdrop(*scene.view)) {
            state.SkipWithError("the picture did not load");
            return;
        }
        scene.Lock();
    }
    for (auto _ : state) {
        scene.view->RenderInto(scene.image);
        benchmark::DoNotOptimize(scene.image.constBits());
    }
    state.SetLabel(withPicture ? "4000x3000 backdrop" : "no backdrop");
}
BENCHMARK(BM_RepaintOverBackdrop)
    ->Args({10, 0})
    ->Args({10, 1})
    ->Args({50, 0})
    ->Args({50, 1})
    ->Unit(benchmark::kMillisecond);

// The frame follows the mouse: one move, then the repaint it asks for.
void BM_TrackerDragMoveToRepaint(benchmark::State& state)
{
    Scene scene(1.0, true);
    const QPoint press(200, 200);
    scene.Send(QEvent::MouseButtonPress, press, Qt::LeftButton);
    int step = 0;
    for (auto _ : state) {
        step = (step + 1) % 40;
        scene.Send(QEvent::MouseMove, press + QPoint(step * 7, step * 3), Qt::LeftButton);
        scene.view->viewport()->repaint();
    }
    scene.Send(QEvent::MouseButtonRelease, press, Qt::NoButton);
}
BENCHMARK(BM_TrackerDragMoveToRepaint)->Unit(benchmark::kMillisecond);

void BM_PaleTransform(benchmark::State& state)
{
    BackdropPicture picture(Photo());
    bool pale = false;
    for (auto _ : state) {
        if (pale)
            picture.UndoPale();
        else
            picture.MakePale();
        pale = !pale;
        benchmark::DoNotOptimize(picture.Image().constBits());
    }
}
BENCHMARK(BM_PaleTransform)->Unit(benchmark::kMillisecond);

// The stretched copy made again, as after a zoom or a resize of the frame.
void BM_StretchAfterZoom(benchmark::State& state)
{
    BackdropPicture picture(Photo());
    const QSize client = kClient;
    int width = 453;
    for (auto _ : state) {
        width = width == 453 ? 544 : 453;
        benchmark::DoNotOptimize(picture.Stretched(QRect(57, 19, width, width * 3 / 4), client).image);
    }
}
BENCHMARK(BM_StretchAfterZoom)->Unit(benchmark::kMillisecond);

void BM_ReadJpegWithQImageReader(benchmark::State& state)
{
    const QString& path = PhotoFile();
    for (auto _ : state) {
        QImageReader reader(path);
        const QImage image = reader.read();
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_ReadJpegWithQImageReader)->Unit(benchmark::kMillisecond);

void BM_ReadJpegAsBackdrop(benchmark::State& state)
{
    const QString& path = PhotoFile();
    for (auto _ : state) {
        const QImage image = BackdropPicture::Read(path);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_ReadJpegAsBackdrop)->Unit(benchmark::kMillisecond);

}  // namespace
