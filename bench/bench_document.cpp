// Reading and writing a full-size STX file (497 points, the most a pattern may
// have) and the marker analysis the checks run before every save and send.
#include <benchmark/benchmark.h>

#include <sstream>
#include <string>

#include "document/TrindelDoc.h"

namespace {

constexpr int kPoints = 497;

// A zigzag over the whole width with a Start, a Loop and an End point, every
// step within the 5 mm limit and every length within the machine's range.
void FillFullPattern(CTrindelDoc& doc)
{
    for (int i = 0; i < kPoints; ++i) {
        CStitch* point = doc.AddPoint();
        point->m_nX = (i * 7) % 45 - 22;
        point->m_nY = i * 3;
        point->m_nTension = 26;
    }
    doc.GetAt(1)->m_nAttribute = kStartMarker;
    doc.GetAt(400)->m_nAttribute = kLoopMarker;
    doc.GetAt(kPoints - 3)->m_nAttribute = kEndMarker;
}

std::string FullPatternFile()
{
    CTrindelDoc doc;
    FillFullPattern(doc);
    std::ostringstream out;
    doc.WriteStx(out);
    return out.str();
}

// As the framework reads a file: a new pattern, then the reader.
void BM_ReadStx(benchmark::State& state)
{
    const std::string file = FullPatternFile();
    CTrindelDoc doc;
    for (auto _ : state) {
        doc.OnNewDocument();
        std::istringstream in(file);
        benchmark::DoNotOptimize(doc.ReadStx(in));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(file.size()));
}
BENCHMARK(BM_ReadStx);

void BM_WriteStx(benchmark::State& state)
{
    CTrindelDoc doc;
    FillFullPattern(doc);
    std::ostringstream out;
    for (auto _ : state) {
        out.str(std::string());
        benchmark::DoNotOptimize(doc.WriteStx(out));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(out.str().size()));
}
BENCHMARK(BM_WriteStx);

void BM_BuildStxImage(benchmark::State& state)
{
    CTrindelDoc doc;
    FillFullPattern(doc);
    for (auto _ : state)
        benchmark::DoNotOptimize(doc.BuildStxImage());
}
BENCHMARK(BM_BuildStxImage);

void BM_AnalyzeMarkers(benchmark::State& state)
{
    CTrindelDoc doc;
    FillFullPattern(doc);
    for (auto _ : state)
        benchmark::DoNotOptimize(doc.AnalyzeMarkers());
}
BENCHMARK(BM_AnalyzeMarkers);

}  // namespace

BENCHMARK_MAIN();
