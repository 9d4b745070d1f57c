// The recovery copy of a full-size pattern (497 points, the most a pattern
// may have): made into bytes; the part of a timer's write that the user-
// interface thread does (the bytes, and handing them to the writing thread);
// and the whole write into the state folder (a temporary file flushed to disk
// and renamed over the old copy), as a termination signal waits for it. One
// point changes before each write, so every write is a real one. The goal:
// 5 ms for the write, never inside a paint.
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "app/Autosave.h"
#include "document/RecoveryImage.h"
#include "document/TrindelDoc.h"
#include "platform/RecoveryStore.h"

namespace {

constexpr int kPoints = 497;

void FillFullPattern(CTrindelDoc& doc)
{
    for (int i = 0; i < kPoints; ++i) {
        CStitch* point = doc.AddPoint();
        point->m_nX = (i * 7) % 45 - 22;
        point->m_nY = i * 3;
        point->m_nTension = 26;
        point->m_nAttribute = i % 5 == 0 ? kHighlightBit : 0;
    }
    doc.SetModifiedFlag();
}

void BM_EncodeRecoveryCopy(benchmark::State& state)
{
    CTrindelDoc doc;
    FillFullPattern(doc);
    for (auto _ : state)
        benchmark::DoNotOptimize(EncodeRecoveryImage(doc.MakeRecoveryImage(0)));
}
BENCHMARK(BM_EncodeRecoveryCopy);

void BM_AutosaveTick(benchmark::State& state)
{
    QTemporaryDir folder;
    CRecoveryStore store(folder.path());
    store.Open();
    CTrindelDoc doc;
    FillFullPattern(doc);
    CAutosave autosave(doc, store, 0);
    int width = 0;
    for (auto _ : state) {
        state.PauseTiming();
        doc.GetAt(kPoints / 2)->m_nX = ++width % 45 - 22;
        state.ResumeTiming();
        autosave.WriteSoon();
        state.PauseTiming();
        autosave.WriteNow();   // waits for the disk, untimed
        state.ResumeTiming();
    }
}
BENCHMARK(BM_AutosaveTick)->Unit(benchmark::kMicrosecond);

void BM_WriteRecoveryCopy(benchmark::State& state)
{
    QTemporaryDir folder;
    CRecoveryStore store(folder.path());
    store.Open();
    CTrindelDoc doc;
    FillFullPattern(doc);
    CAutosave autosave(doc, store, 0);
    int width = 0;
    for (auto _ : state) {
        doc.GetAt(kPoints / 2)->m_nX = ++width % 45 - 22;
        if (!autosave.WriteNow())
            state.SkipWithError("the copy was not written");
    }
    state.SetLabel(std::to_string(EncodeRecoveryImage(doc.MakeRecoveryImage(0)).size()) + " bytes");
}
BENCHMARK(BM_WriteRecoveryCopy)->Unit(benchmark::kMillisecond);

}  // namespace
