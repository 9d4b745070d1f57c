// Costs of the undo history and of paste on patterns at the machine's limit
// (497 points), of cut as a pattern grows past it, and the history's heap at
// its full depth.
#include <benchmark/benchmark.h>

#include <cstdlib>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "document/DocumentHost.h"
#include "document/TrindelDoc.h"

namespace {

#ifdef __GLIBC__
// Heap bytes in use, as the allocator counts them (its rounding included).
// Only glibc tells; elsewhere the memory benchmark reports itself skipped.
long long HeapInUse()
{
    return static_cast<long long>(mallinfo2().uordblks);
}
#endif

constexpr int kPatternPoints = 497;

void FillPattern(CTrindelDoc& doc, int count)
{
    for (int i = 0; i < count; ++i) {
        CStitch* point = doc.AddPoint();
        point->m_nX = (i % 45) - 22;
        point->m_nY = i * 2;
        point->m_nTension = 26;
    }
}

// A window whose list pane holds one selected row.
class OneRowSelected : public DocumentHost {
public:
    explicit OneRowSelected(int row) : m_row(row) {}
    int GetSelectedCount() override { return 1; }
    int GetNextSelectedRow() override { return m_row; }

private:
    int m_row;
};

// A window whose list pane selects rows first..first+count-1.
class RunSelected : public DocumentHost {
public:
    RunSelected(int first, int count) : m_first(first), m_count(count) {}
    int GetSelectedCount() override { return m_count; }
    void GetFirstSelectedPosition() override { m_next = m_first; }
    int GetNextSelectedRow() override { return m_next++; }

private:
    int m_first;
    int m_count;
    int m_next = 0;
};

// Recording an undo step at full depth: the oldest snapshot is dropped and a
// new one built.
void BM_RecordUndoStep497(benchmark::State& state)
{
    CTrindelDoc doc;
    FillPattern(doc, kPatternPoints);
    for (int i = 0; i < 101; ++i)
        doc.RecordUndoStep();
    for (auto _ : state) {
        doc.RecordUndoStep();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_RecordUndoStep497);

// One undo or redo of a 497-point state: the whole list is rebuilt.
void BM_RestoreSnapshot497(benchmark::State& state)
{
    CTrindelDoc doc;
    FillPattern(doc, kPatternPoints - 1);
    doc.RecordUndoStep();
    FillPattern(doc, 1);
    doc.RecordUndoStep();
    for (auto _ : state) {
        if (doc.CanRedo())
            doc.Redo();
        else
            doc.Undo();
        benchmark::DoNotOptimize(doc.GetCount());
    }
}
BENCHMARK(BM_RestoreSnapshot497);

// 200 copied points pasted after point 100 of a 497-point pattern.
void BM_Paste200Into497(benchmark::State& state)
{
    RunSelected copyRows(150, 200);
    OneRowSelected target(100);
    CTrindelDoc doc;
    for (auto _ : state) {
        state.PauseTiming();
        doc.SetHost(&copyRows);
        doc.OnNewDocument();
        FillPattern(doc, kPatternPoints);
        doc.CopySelection();
        doc.SetHost(&target);
        state.ResumeTiming();
        benchmark::DoNotOptimize(doc.PasteAfterSelection());
    }
}
BENCHMARK(BM_Paste200Into497);

// Cut of every point but the first, as the pattern grows past the file's 497
// points by pasting: the cut must stay linear in the pattern's length.
void BM_CutAllButFirst(benchmark::State& state)
{
    const int points = static_cast<int>(state.range(0));
    RunSelected allButFirst(1, points - 1);
    CTrindelDoc doc;
    doc.SetHost(&allButFirst);
    for (auto _ : state) {
        state.PauseTiming();
        doc.OnNewDocument();
        FillPattern(doc, points);
        state.ResumeTiming();
        benchmark::DoNotOptimize(doc.CutSelection());
    }
    state.SetComplexityN(points);
}
BENCHMARK(BM_CutAllButFirst)->Arg(50)->Arg(kPatternPoints)->Arg(5000)->Arg(30000)->Unit(benchmark::kMicrosecond);

// The heap that a full history of 497-point snapshots holds.
void BM_HistoryMemory101x497(benchmark::State& state)
{
#ifndef __GLIBC__
    state.SkipWithError("the heap figure needs glibc's mallinfo2");
    return;
#else
    for (auto _ : state) {
        CTrindelDoc doc;
        FillPattern(doc, kPatternPoints);
        const long long before = HeapInUse();
        for (int i = 0; i < 101; ++i)
            doc.RecordUndoStep();
        const long long after = HeapInUse();
        state.counters["history_bytes"] = static_cast<double>(after - before);
        state.counters["snapshots"] = doc.GetHistoryCount();
    }
#endif
}
BENCHMARK(BM_HistoryMemory101x497)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
