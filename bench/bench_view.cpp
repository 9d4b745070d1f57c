#include <QApplication>
#include <QImage>
#include <QScrollBar>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

#include "ShownView.h"
#include "document/TrindelDoc.h"
#include "platform/SettingsStore.h"
#include "tests/support/TrindelViewProbe.h"
#include "view/TrindelView.h"

namespace {

constexpr QSize kClient(1920, 1080);

constexpr int kFilePoints = 497;

// A zigzag with every marker and every fifth point highlighted, its points
// `step` length steps apart; a step of 0 packs them into 290 steps, so that all
// are visible at zoom 1 (the full-size pattern: 497 points).
void FillPattern(CTrindelDoc& doc, int count = kFilePoints, int step = 0)
{
    for (int n = 0; n < count; ++n) {
        CStitch* point = doc.AddPoint();
        point->m_nY = step ? n * step : static_cast<int>(static_cast<long long>(n) * 290 / count);
        point->m_nX = (n % 2 ? 1 : -1) * (5 + n % 16);
        if (n == 2)
            point->m_nAttribute = kStartMarker;
        else if (n == 10)
            point->m_nAttribute = kLoopMarker;
        else if (n == count - 7)
            point->m_nAttribute = kEndMarker;
        if (n % 5 == 0)
            point->m_nAttribute |= kHighlightBit;
    }
    doc.m_nSpacing = 12;
}

struct Scene {
    QTemporaryDir folder;
    SettingsStore settings = SettingsStore::ForFolder(folder.path());
    CTrindelDoc doc;
    std::unique_ptr<CTrindelView> view;
    QImage image;

    explicit Scene(double zoom, int points = kFilePoints, int step = 0)
    {
        FillPattern(doc, points, step);
        view = std::make_unique<CTrindelView>(settings);
        view->SetScreenMetrics(ScreenMetrics::FromLogicalDpi(96, 96, 1920, 1080));
        view->SetDocument(&doc);
        ViewState& state = TrindelViewProbe::State(*view);
        state.m_bHighlight = true;
        state.m_bSpaceLine = true;
        ShowWithClientArea(*view, kClient);
        state.m_dZoomFactor = zoom;
        view->OnInitialUpdate();
        image = QImage(view->viewport()->size(), QImage::Format_ARGB32_Premultiplied);
        view->RenderInto(image);
    }
};

// A repaint with nothing changed but the pattern: the grid layer is kept.
void BM_Repaint(benchmark::State& state)
{
    Scene scene(state.range(0) / 10.0);
    for (auto _ : state) {
        scene.view->RenderInto(scene.image);
        benchmark::DoNotOptimize(scene.image.constBits());
    }
    state.SetLabel(std::to_string(scene.image.width()) + "x" + std::to_string(scene.image.height()));
}

// The floor of every repaint: the grid layer copied into a full client area.
void BM_RepaintEmptyPattern(benchmark::State& state)
{
    Scene scene(state.range(0) / 10.0, 0);
    for (auto _ : state) {
        scene.view->RenderInto(scene.image);
        benchmark::DoNotOptimize(scene.image.constBits());
    }
}

// A repaint after a one-pixel scroll: the grid layer is drawn again.
void BM_RepaintScrolled(benchmark::State& state)
{
    Scene scene(state.range(0) / 10.0);
    QScrollBar* bar = scene.view->horizontalScrollBar();
    int step = 1;
    for (auto _ : state) {
        bar->setValue(bar->value() + step);
        step = -step;
        scene.view->RenderInto(scene.image);
        benchmark::DoNotOptimize(scene.image.constBits());
    }
}

// The same as the pattern grows past the file's 497 points: every point in
// view with its number, and a long pattern (a point every 3 steps) of which
// the view shows the start.
void BM_RepaintAllInView(benchmark::State& state)
{
    Scene scene(1.0, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        scene.view->RenderInto(scene.image);
        benchmark::DoNotOptimize(scene.image.constBits());
    }
}

void BM_RepaintLongPattern(benchmark::State& state)
{
    Scene scene(1.0, static_cast<int>(state.range(0)), 3);
    for (auto _ : state) {
        scene.view->RenderInto(scene.image);
        benchmark::DoNotOptimize(scene.image.constBits());
    }
}

BENCHMARK(BM_Repaint)->Arg(10)->Arg(50)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RepaintEmptyPattern)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RepaintScrolled)->Arg(10)->Arg(50)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RepaintAllInView)->Arg(50)->Arg(kFilePoints)->Arg(5000)->Arg(30000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RepaintLongPattern)->Arg(50)->Arg(kFilePoints)->Arg(5000)->Arg(30000)->Unit(benchmark::kMillisecond);

}  // namespace
