#include <QApplication>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

#include "ImmediatePrompter.h"
#include "ShownView.h"
#include "ViewInput.h"
#include "app/MainFrame.h"
#include "app/TrindelApp.h"
#include "document/TrindelDoc.h"
#include "platform/SettingsStore.h"
#include "view/TrindelView.h"

// From a click in the editor view to the end of the repaint it causes, with
// 496 points in the pattern, so the click adds the 497th (the most the
// machine takes). Between the timed clicks Backspace takes the point away
// again, untimed. Once for the view alone, once in the whole editor window,
// where the click also adds a list row, fills the status bar and repaints
// the preview.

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

void SendBackspace(QWidget& view)
{
    QKeyEvent key(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
    QApplication::sendEvent(&view, &key);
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
        ShowWithClientArea(*view, kClient);
        view->OnInitialUpdate();
        view->SetLastLength(doc.RefillPointList());
        doc.RecordUndoStep();
        QApplication::processEvents();
    }
};

void BM_ClickToRepaint(benchmark::State& state)
{
    Scene scene;
    const int last = scene.doc.GetAt(kPoints - 1)->m_nY;
    const QPoint target = PixelOf(*scene.view, last + 12, 7);
    for (auto _ : state) {
        SendClick(*scene.view->viewport(), target);
        scene.view->viewport()->repaint();
        state.PauseTiming();
        if (scene.doc.GetCount() != kPoints + 1)
            state.SkipWithError("the click added no point");
        SendBackspace(*scene.view);
        scene.view->viewport()->repaint();
        state.ResumeTiming();
    }
    state.SetLabel(std::to_string(scene.view->viewport()->width()) + "x" +
                   std::to_string(scene.view->viewport()->height()));
}
BENCHMARK(BM_ClickToRepaint)->Unit(benchmark::kMillisecond);

// The started editor at 1920 x 1080, the view scrolled to the pattern's end;
// the repaint is over when the event loop has no paint left to do.
void BM_ClickToRepaintInEditor(benchmark::State& state)
{
    QTemporaryDir folder;
    ImmediatePrompter prompter;
    CTrindelApp app(AppEnvironment{SettingsStore::ForFolder(folder.path()), folder.path(), folder.path(), &prompter});
    if (!app.InitInstance({})) {
        state.SkipWithError("the editor did not start");
        return;
    }
    CMainFrame& frame = *app.MainFrame();
    frame.resize(kClient);
    CTrindelDoc& doc = app.Document();
    FillPattern(doc);
    CTrindelView& view = *frame.GetActiveView();
    view.SetLastLength(doc.RefillPointList());
    doc.RecordUndoStep();
    QApplication::processEvents();
    const int last = doc.GetAt(kPoints - 1)->m_nY;
    const int overshoot = PixelOf(view, last + 12, 7).x() - view.viewport()->width() * 3 / 4;
    view.horizontalScrollBar()->setValue(view.horizontalScrollBar()->value() + overshoot);
    QApplication::processEvents();
    const QPoint target = PixelOf(view, last + 12, 7);
    for (auto _ : state) {
        SendClick(*view.viewport(), target);
        QApplication::processEvents();
        state.PauseTiming();
        if (doc.GetCount() != kPoints + 1)
            state.SkipWithError("the click added no point");
        SendBackspace(view);
        QApplication::processEvents();
        state.ResumeTiming();
    }
    app.ExitInstance();
}
BENCHMARK(BM_ClickToRepaintInEditor)->Unit(benchmark::kMillisecond);

// One pass over every command's state in the started editor, with its ribbon
// built: what follows each command, and each edit made with the mouse.
void BM_UpdateCommandStates(benchmark::State& state)
{
    QTemporaryDir folder;
    ImmediatePrompter prompter;
    CTrindelApp app(AppEnvironment{SettingsStore::ForFolder(folder.path()), folder.path(), folder.path(), &prompter});
    if (!app.InitInstance({})) {
        state.SkipWithError("the editor did not start");
        return;
    }
    FillPattern(app.Document());
    QApplication::processEvents();
    CommandRouter& router = app.MainFrame()->Router();
    for (auto _ : state)
        router.UpdateCommands();
    app.ExitInstance();
}
BENCHMARK(BM_UpdateCommandStates)->Unit(benchmark::kMicrosecond);

}  // namespace
