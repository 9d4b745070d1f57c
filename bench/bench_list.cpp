// The stitch point list refilled with a full pattern (497 points), as the
// document does after every edit: ClearRows, then one AddPointRow per point.
#include <benchmark/benchmark.h>

#include <QMainWindow>
#include <QTableView>
#include <QTest>
#include <memory>

#include "panes/StitchListView.h"
#include "platform/ResourceModule.h"

namespace {

constexpr int kRows = 497;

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
    void Refill()
    {
        pane->ClearRows();
        for (int i = 0; i < kRows; ++i)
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
        list.Refill();
        state.PauseTiming();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_RefillList)->Unit(benchmark::kMillisecond);

// The calls and what the event loop does after them: the list's layout, its
// scroll to the end and one repaint.
void BM_RefillListAndRepaint(benchmark::State& state)
{
    ShownList list;
    for (auto _ : state) {
        list.Refill();
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_RefillListAndRepaint)->Unit(benchmark::kMillisecond);

}  // namespace
