#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <memory>

#include "document/TrindelDoc.h"
#include "platform/SettingsStore.h"
#include "view/TrindelView.h"

// From a click in the editor view to the end of the repaint it causes, with
// 496 points in the pattern, so the click adds the 497th (the most the
// machine takes). Between the timed clicks Backspace takes the point away
// again, untimed.

namespace {

constexpr QSize kClient(1920, 1080);
constexpr int kPoints = 496;

// A host that keeps the list pane's row count, as the pane would.
class CountingHost : public ViewHost {
public:
    void ClearRows() override { rows = 0; }
    int AddPointRow(int, int, const CStitch*, int) override { return ++rows; }
    int rows = 0;
};

// A zigzag whose last points lie in the visible part of the view at zoom 1.
void FillPattern(CTrindelDoc& doc)
{
    for (int n = 0; n < kPoints; ++n) {
        CStitch* point = doc.AddPoint();
        point->m_nY = n * 290 / kPoints;
        point->m_nX = (n % 2 ? 1 : -1) * (5 + n % 16);
        if (n == 2)
            point->m_nAttribute = kStartMarker;
        else if (n == 10)
            point->m_nAttribute = kLoopMarker;
    }
}

struct Scene {
    QTemporaryDir folder;
    SettingsStore settings = SettingsStore::ForFolder(folder.path());
    CountingHost host;
    CTrindelDoc doc;
    std::unique_ptr<CTrindelView> view;

    Scene()
    {
        doc.SetHost(&host);
        doc.OnNewDocument();
        FillPattern(doc);
        view = std::make_unique<CTrindelView>(settings);
        view->SetScreenMetrics(ScreenMetrics::FromLogicalDpi(96, 96, 1920, 1080));
        view->SetDocument(&doc);
        view->SetHost(&host);
        view->resize(kClient);
        view->show();
        QApplication::processEvents();
        view->resize(kClient * 2 - view->viewport()->size());
        view->OnInitialUpdate();
        view->m_nLastLength = doc.RefillPointList();
        doc.RecordUndoStep();
        QApplication::processEvents();
    }

    // The client pixel of a pattern position.
    QPoint PixelOf(int length, int width) const
    {
        const ViewGeometry geometry = view->PrepareEditDC();
        return geometry.ToClient(geometry.ToLogical(length, width), view->ScrollPosition());
    }
    void Send(QEvent& event) { QApplication::sendEvent(view->viewport(), &event); }
    void Click(QPoint at)
    {
        const QPointF global = view->viewport()->mapToGlobal(QPointF(at));
        QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        Send(press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        Send(release);
    }
    void Backspace()
    {
        QKeyEvent key(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
        QApplication::sendEvent(view.get(), &key);
    }
};

void BM_ClickToRepaint(benchmark::State& state)
{
    Scene scene;
    const int last = scene.doc.GetAt(kPoints - 1)->m_nY;
    const QPoint target = scene.PixelOf(last + 12, 7);
    for (auto _ : state) {
        scene.Click(target);
        scene.view->viewport()->repaint();
        state.PauseTiming();
        if (scene.doc.GetCount() != kPoints + 1)
            state.SkipWithError("the click added no point");
        scene.Backspace();
        scene.view->viewport()->repaint();
        state.ResumeTiming();
    }
    state.SetLabel(std::to_string(scene.view->viewport()->width()) + "x" +
                   std::to_string(scene.view->viewport()->height()));
}
BENCHMARK(BM_ClickToRepaint)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
