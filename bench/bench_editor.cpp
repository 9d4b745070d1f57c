// Each edit in the started editor at 1920 x 1080, from the input to the end of
// every repaint it causes (the view, the point list, the sewing preview, the
// ribbon's states), as a pattern grows past the file's 497 points: 50, 497,
// 5,000 and 30,000 points. The pattern is packed into the first 240 mm so that
// its end stays in reach of the view; the view is scrolled to the end, where a
// fifth of the points are in view with their numbers, and the preview shows
// its first 200 stitches. What puts the pattern back between the timed edits
// is not timed.
#include <QApplication>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTableView>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

#include "ImmediatePrompter.h"
#include "ViewInput.h"
#include "app/MainFrame.h"
#include "app/TrindelApp.h"
#include "document/TrindelDoc.h"
#include "panes/StitchListView.h"
#include "panes/StitchPreView.h"
#include "platform/SettingsStore.h"
#include "resources/CommandIds.h"
#include "view/TrindelView.h"

namespace {

constexpr QSize kFrame(1920, 1080);
constexpr int kPackedLength = 1440;   // length steps: 240 mm
constexpr int kPreviewSteps = 200;

// A zigzag of `count` points over at most kPackedLength steps, 3 steps apart
// while it is short.
void FillPattern(CTrindelDoc& doc, int count)
{
    const int length = std::min(3 * count, kPackedLength);
    for (int n = 0; n < count; ++n) {
        CStitch* point = doc.AddPoint();
        point->m_nY = static_cast<int>(static_cast<long long>(n) * length / count);
        point->m_nX = (n % 2 ? 1 : -1) * (5 + n % 16);
        point->m_nTension = 26;
        if (n == 2)
            point->m_nAttribute = kStartMarker;
        else if (n == 10)
            point->m_nAttribute = kLoopMarker;
    }
}

// The event loop run until the edit's queued work (the list's scroll, the
// ribbon's states) and every paint it asked for are done.
void Settle()
{
    for (int round = 0; round < 3; ++round)
        QApplication::processEvents();
}

class Editor {
public:
    explicit Editor(int points)
        : m_app(AppEnvironment{SettingsStore::ForFolder(m_folder.path()), m_folder.path(), m_folder.path(), &m_prompter})
    {
        m_bStarted = m_app.InitInstance({});
        if (!m_bStarted)
            return;
        Frame().resize(kFrame);
        FillPattern(Doc(), points);
        View().SetLastLength(Doc().RefillPointList());
        Doc().RecordUndoStep();
        Settle();
        ScrollToEnd();
        for (int i = 0; i < kPreviewSteps; ++i)
            Frame().Preview()->StepOnce();
        Settle();
    }
    ~Editor()
    {
        if (m_bStarted)
            m_app.ExitInstance();
    }

    bool Started() const { return m_bStarted; }
    CMainFrame& Frame() { return *m_app.MainFrame(); }
    CTrindelDoc& Doc() { return m_app.Document(); }
    CTrindelView& View() { return *Frame().GetActiveView(); }
    const CStitch& Last() { return *Doc().GetAt(Doc().GetCount() - 1); }

    void Command(int id)
    {
        Frame().Router().Execute(id);
        Settle();
    }
    void Key(int key)
    {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(&View(), &press);
        Settle();
    }
    void SelectRows(int first, int last)
    {
        QTableView* list = Frame().StitchList()->List();
        const QItemSelection rows(list->model()->index(first, 0), list->model()->index(last, 3));
        list->selectionModel()->select(rows, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }

private:
    // The pattern's end at three quarters of the view's width.
    void ScrollToEnd()
    {
        QScrollBar* bar = View().horizontalScrollBar();
        const int overshoot = PixelOf(View(), Last().m_nY, 0).x() - View().viewport()->width() * 3 / 4;
        bar->setValue(bar->value() + overshoot);
        Settle();
    }

    QTemporaryDir m_folder;
    ImmediatePrompter m_prompter;
    CTrindelApp m_app;
    bool m_bStarted = false;
};

std::unique_ptr<Editor> StartEditor(benchmark::State& state)
{
    auto editor = std::make_unique<Editor>(static_cast<int>(state.range(0)));
    if (editor->Started())
        return editor;
    state.SkipWithError("the editor did not start");
    return nullptr;
}

// A click 12 steps after the last point adds a point; Backspace takes it away.
void BM_EditorClick(benchmark::State& state)
{
    const std::unique_ptr<Editor> started = StartEditor(state);
    if (!started)
        return;
    Editor& editor = *started;
    const int points = editor.Doc().GetCount();
    const QPoint target = PixelOf(editor.View(), editor.Last().m_nY + 12, 7);
    for (auto _ : state) {
        SendClick(*editor.View().viewport(), target);
        Settle();
        state.PauseTiming();
        if (editor.Doc().GetCount() != points + 1)
            state.SkipWithError("the click added no point");
        editor.Key(Qt::Key_Backspace);
        state.ResumeTiming();
    }
}

// The last point taken with the right button and put down on the other side
// of the centre line, there and back in turn.
void BM_EditorMove(benchmark::State& state)
{
    const std::unique_ptr<Editor> started = StartEditor(state);
    if (!started)
        return;
    Editor& editor = *started;
    QWidget& viewport = *editor.View().viewport();
    const int length = editor.Last().m_nY;
    int width = editor.Last().m_nX;
    for (auto _ : state) {
        const QPoint from = PixelOf(editor.View(), length, width);
        const QPoint to = PixelOf(editor.View(), length, -width);
        SendMouse(viewport, QEvent::MouseButtonPress, from, Qt::RightButton, Qt::RightButton);
        SendMouse(viewport, QEvent::MouseMove, to, Qt::NoButton, Qt::RightButton);
        SendMouse(viewport, QEvent::MouseButtonRelease, to, Qt::RightButton, Qt::NoButton);
        Settle();
        state.PauseTiming();
        if (editor.Last().m_nX != -width)
            state.SkipWithError("the point did not move");
        width = -width;
        state.ResumeTiming();
    }
}

// Cut of every point but the first, then Undo.
void BM_EditorCut(benchmark::State& state)
{
    const std::unique_ptr<Editor> started = StartEditor(state);
    if (!started)
        return;
    Editor& editor = *started;
    const int points = editor.Doc().GetCount();
    for (auto _ : state) {
        state.PauseTiming();
        editor.SelectRows(1, points - 1);
        state.ResumeTiming();
        editor.Command(ids::ID_EDIT_CUT);
        state.PauseTiming();
        if (editor.Doc().GetCount() != 1)
            state.SkipWithError("the cut left other points");
        editor.Command(ids::ID_EDIT_UNDO);
        state.ResumeTiming();
    }
}

// Ten copied points pasted after the last but one, then Undo.
void BM_EditorPaste(benchmark::State& state)
{
    const std::unique_ptr<Editor> started = StartEditor(state);
    if (!started)
        return;
    Editor& editor = *started;
    const int points = editor.Doc().GetCount();
    editor.SelectRows(points - 11, points - 2);
    editor.Command(ids::ID_EDIT_COPY);
    for (auto _ : state) {
        state.PauseTiming();
        editor.SelectRows(points - 2, points - 2);
        state.ResumeTiming();
        editor.Command(ids::ID_EDIT_PASTE);
        state.PauseTiming();
        if (editor.Doc().GetCount() != points + 10)
            state.SkipWithError("the paste added no points");
        editor.Command(ids::ID_EDIT_UNDO);
        state.ResumeTiming();
    }
}

// Undo and Redo of a click that added a point, each timed alone.
void HistoryBenchmark(benchmark::State& state, int timed)
{
    const std::unique_ptr<Editor> started = StartEditor(state);
    if (!started)
        return;
    Editor& editor = *started;
    SendClick(*editor.View().viewport(), PixelOf(editor.View(), editor.Last().m_nY + 12, 7));
    Settle();
    const int other = timed == ids::ID_EDIT_UNDO ? ids::ID_EDIT_REDO : ids::ID_EDIT_UNDO;
    if (timed == ids::ID_EDIT_REDO)
        editor.Command(ids::ID_EDIT_UNDO);
    for (auto _ : state) {
        editor.Command(timed);
        state.PauseTiming();
        editor.Command(other);
        state.ResumeTiming();
    }
}

void BM_EditorUndo(benchmark::State& state)
{
    HistoryBenchmark(state, ids::ID_EDIT_UNDO);
}

void BM_EditorRedo(benchmark::State& state)
{
    HistoryBenchmark(state, ids::ID_EDIT_REDO);
}

void PatternSizes(benchmark::internal::Benchmark* benchmark)
{
    benchmark->Arg(50)->Arg(497)->Arg(5000)->Arg(30000)->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_EditorClick)->Apply(PatternSizes);
BENCHMARK(BM_EditorMove)->Apply(PatternSizes);
BENCHMARK(BM_EditorCut)->Apply(PatternSizes);
BENCHMARK(BM_EditorPaste)->Apply(PatternSizes);
BENCHMARK(BM_EditorUndo)->Apply(PatternSizes);
BENCHMARK(BM_EditorRedo)->Apply(PatternSizes);

}  // namespace
