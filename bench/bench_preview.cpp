// One paint of the sewing preview at the longest sewing sequence a full-width
// pane gets: a 497-point satin whose repeat holds almost every point but
// advances the feed by a single step, so some 600 repeats fit the width. And
// the step paint as a pattern grows past the file's 497 points.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <functional>
#include <memory>

#include "document/TrindelDoc.h"
#include "panes/SewingSequence.h"
#include "panes/StitchPreView.h"
#include "platform/ResourceModule.h"
#include "platform/SettingsStore.h"

namespace {

constexpr int kPoints = 497;

void BuildSatin(CTrindelDoc& doc)
{
    for (int i = 0; i < kPoints; ++i) {
        CStitch* point = doc.AddPoint();
        point->m_nX = (i * 9) % 45 - 22;
        point->m_nY = i % 2;
        point->m_nAttribute = i == 2 ? kStartMarker : i == kPoints - 2 ? kLoopMarker : kNoMarker;
    }
}

// A zigzag of `count` points, 3 steps apart, repeated from its third point to its last but one.
void BuildZigzag(CTrindelDoc& doc, int count)
{
    for (int i = 0; i < count; ++i) {
        CStitch* point = doc.AddPoint();
        point->m_nX = i % 2 ? 15 : -15;
        point->m_nY = 3 * i;
        point->m_nAttribute = i == 2 ? kStartMarker : i == count - 2 ? kLoopMarker : kNoMarker;
    }
}

struct PreviewFixture {
    explicit PreviewFixture(const std::function<void(CTrindelDoc&)>& build = BuildSatin)
        : store(SettingsStore::ForFolder(dir.path())), pane(ResourceModule::Editor(), store)
    {
        build(doc);
        pane.SetDocumentSource([this] { return &doc; });
        pane.setFloating(true);
        pane.resize(1920, 170);   // the preview docked at the bottom of a full-screen frame
        pane.show();
        QApplication::processEvents();
        const QRect rect = pane.PaintRect();
        const sewing::PaneLayout layout = sewing::LayoutForPane(rect.width(), rect.height());
        const int passes = sewing::CountPasses(doc.Stitches(), sewing::ShapeOf(doc), pane.Zoom(), layout);
        sequenceSize = static_cast<int>(sewing::BuildSewingSequence(doc.Stitches(), doc.m_nSpacing, passes).size());
    }

    // Shows all but the last `remaining` points, drawn in one paint.
    void RewindTo(int remaining)
    {
        pane.ResetAnimation();
        for (int i = 0; i < sequenceSize - remaining; ++i)
            pane.StepOnce();
        pane.widget()->repaint();
    }

    QTemporaryDir dir;
    SettingsStore store;
    CTrindelDoc doc;
    CStitchPreView pane;
    int sequenceSize = 0;
};

// What the step timer costs: one more point on the drawing.
void StepPaints(benchmark::State& state, PreviewFixture& fixture)
{
    const int headroom = std::min(2000, fixture.sequenceSize / 2);
    fixture.RewindTo(headroom);
    for (auto _ : state) {
        if (fixture.pane.Step() >= fixture.sequenceSize - 1) {
            state.PauseTiming();
            fixture.RewindTo(headroom);
            state.ResumeTiming();
        }
        fixture.pane.OnTimer();
        fixture.pane.widget()->repaint();
    }
    state.counters["sequence"] = fixture.sequenceSize;
}

void BM_PreviewStepPaint(benchmark::State& state)
{
    PreviewFixture fixture;
    StepPaints(state, fixture);
}
BENCHMARK(BM_PreviewStepPaint)->Unit(benchmark::kMillisecond);

void BM_PreviewStepPaintGrown(benchmark::State& state)
{
    PreviewFixture fixture([&](CTrindelDoc& doc) { BuildZigzag(doc, static_cast<int>(state.range(0))); });
    StepPaints(state, fixture);
}
BENCHMARK(BM_PreviewStepPaintGrown)->Arg(50)->Arg(497)->Arg(5000)->Arg(30000)->Unit(benchmark::kMillisecond);

// Any other paint (exposure, colour change) redraws the whole pass shown so far.
void BM_PreviewFullPaint(benchmark::State& state)
{
    PreviewFixture fixture;
    fixture.RewindTo(1);
    for (auto _ : state)
        fixture.pane.widget()->repaint();
    state.counters["sequence"] = fixture.sequenceSize;
}
BENCHMARK(BM_PreviewFullPaint)->Unit(benchmark::kMillisecond);

}  // namespace
