// The stitch point list refilled as the document does after every edit
// (ClearRows, then one AddPointRow per point), with a full pattern of 497
// points and as a pattern grows past it: 50, 497, 5,000 and 30,000 rows.
#include <benchmark/benchmark.h>

#include <QMainWindow>
#include <QTableView>
#include <QTest>
#include <memory>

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

// The calls alone; the list lays itself out and repaints later, once.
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
BENCHMARK(BM_RefillList)->Arg(50)->Arg(497)->Arg(5000)->Arg(30000)->Unit(benchmark::kMillisecond);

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

}  // namespace
