// The stitch point list refilled as the document does after every edit
// (ClearRows, then one AddPointRow per point), with a full pattern of 497
// points and as a pattern grows past it: 50, 497, 5,000 and 30,000 rows; and
// its selection read as an edit command reads it.
#include <benchmark/benchmark.h>

#include <QItemSelectionModel>
#include <QMainWindow>
#include <QTableView>
#include <QTest>
#include <memory>

#include "panes/StitchListModel.h"
#include "panes/StitchListView.h"
#include "platform/ResourceModule.h"

namespace {

struct ShownList {
    ShownList()
    {
        window.resize(900, 700);
        pane = new CStitchListView(ResourceModule::Editor());
        window.addDockWidget(Qt::LeftDockWidgetArea, pane);
        window.setCentralWidget(new QWidget);
        window.show();
        if (!QTest::qWaitForWindowExposed(&window))
            qFatal("the list's window was never shown");
    }
    void Refill(int rows)
    {
        pane->ClearRows();
        for (int i = 0; i < rows; ++i)
            pane->AddPointRow(i % 2 ? 7 : -7, i * 3, nullptr, i == 0 ? 1 : 0);
    }

    QMainWindow window;
    CStitchListView* pane = nullptr;
};

// The calls alone; the list lays itself out and repaints later, once. A
// fixed number of refills: the untimed repaint costs up to a hundred times
// the calls, so running them until the calls add up to the usual half second
// would take minutes.
void BM_RefillList(benchmark::State& state)
{
    ShownList list;
    for (auto _ : state) {
        list.Refill(static_cast<int>(state.range(0)));
        state.PauseTiming();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_RefillList)->Arg(50)->Arg(497)->Arg(5000)->Arg(30000)->Iterations(300)->Unit(benchmark::kMillisecond);

// The calls and what the event loop does after them: the list's layout, its
// scroll to the end and one repaint.
void BM_RefillListAndRepaint(benchmark::State& state)
{
    ShownList list;
    for (auto _ : state) {
        list.Refill(static_cast<int>(state.range(0)));
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_RefillListAndRepaint)->Arg(50)->Arg(497)->Arg(5000)->Arg(30000)->Unit(benchmark::kMillisecond);

// The selected rows walked as the document's Cut walks them: the count, then
// the cursor row by row. Every row selected at once (one range), or every
// other row (Ctrl and a click on each: a range a row).
void BM_WalkSelection(benchmark::State& state)
{
    ShownList list;
    const int rows = static_cast<int>(state.range(0));
    const int every = static_cast<int>(state.range(1));
    list.Refill(rows);
    QCoreApplication::processEvents();
    const CStitchListModel& model = *list.pane->Model();
    const int lastColumn = CStitchListModel::ColumnCount - 1;
    QItemSelection selection;
    if (every == 1)
        selection.select(model.index(0, 0), model.index(rows - 1, lastColumn));
    for (int row = 0; every > 1 && row < rows; row += every)
        selection.select(model.index(row, 0), model.index(row, lastColumn));
    list.pane->List()->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    for (auto _ : state) {
        const int count = list.pane->GetSelectedCount();
        list.pane->GetFirstSelectedPosition();
        for (int i = 0; i < count; ++i)
            benchmark::DoNotOptimize(list.pane->GetNextSelectedRow());
    }
}
BENCHMARK(BM_WalkSelection)
    ->ArgsProduct({{497, 5000, 30000}, {1, 2}})
    ->ArgNames({"rows", "every"})
    ->Unit(benchmark::kMillisecond);

}  // namespace
