/*
 * Checks the arithmetic behind the sewing preview with small patterns written as point lists.
 * MeasureRepeat finds the lengths around the Start and Loop markers, CountPasses works out from
 * them how many repeats fit a pane, and BuildSewingSequence lays out the points of that many
 * passes. MapSequencePoint and NeedleGuideSegments then turn pattern units into pixels for a
 * PaneLayout. The expected numbers show where fractions are cut off, so a change in rounding or in
 * the order of operations breaks them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "panes/SewingSequence.h"

using namespace sewing;

namespace {

// Aggregate for brace lists: a point written as {0, 10} leaves marker at its default.
struct P {
    int x;
    int y;
    int marker = kNoMarker;
};

StitchList Pattern(const std::vector<P>& points)
{
    StitchList list;
    for (const P& p : points) {
        auto stitch = std::make_unique<CStitch>();
        stitch->m_nX = p.x;
        stitch->m_nY = p.y;
        stitch->m_nAttribute = p.marker;
        // The list owns its stitches through unique_ptr, so each one has to be moved in.
        list.push_back(std::move(stitch));
    }
    return list;
}

// The settings of a new pattern: full auto width, auto length equal to the maximum.
PatternShape DefaultShape(int spacing = 0)
{
    PatternShape shape;
    shape.autoWidth = 880;
    shape.autoLength = 250;
    shape.maxLength = 250;
    shape.needlePosition = 2;
    shape.stitchType = 16;
    shape.spacing = spacing;
    return shape;
}

std::vector<int> Lengths(const std::vector<CStitch>& sequence)
{
    std::vector<int> result;
    for (const CStitch& s : sequence)
        result.push_back(s.m_nY);
    return result;
}

}  // namespace

TEST(PreviewSpeed, SliderPositionsGiveTheStepIntervals)
{
    // The values lie on two lines, falling 9.6 per position from 600 and, from 50 on, 1.8 per
    // position from 120. The reduction loses its fraction: position 1 gives 600 - 9 = 591 and
    // position 99 gives 120 - 88 = 32. Positions outside 0 to 100 give 120, the same as the
    // middle.
    const struct {
        int pos;
        int interval;
    } cases[] = {{0, 600}, {25, 360}, {49, 130}, {50, 120}, {75, 75}, {100, 30}, {-1, 120}, {101, 120}, {1, 591}, {99, 32}};
    for (const auto& c : cases)
        EXPECT_EQ(IntervalForSpeed(c.pos), c.interval) << "slider at " << c.pos;
}

TEST(PreviewZoom, ZoomInClimbsTheLadderAndStopsAtThree)
{
    // Steps of 0.004 lead up to 0.06 and steps of 0.02 from there. The caption is the zoom divided
    // by 0.04, so 0.056 reads 1.4.
    const double levels[] = {0.044, 0.048, 0.052, 0.056, 0.06, 0.08, 0.10, 0.12};
    const char* captions[] = {"1.1", "1.2", "1.3", "1.4", "1.5", "2.0", "2.5", "3.0"};
    double zoom = 0.04;
    EXPECT_EQ(ZoomCaptionSuffix(zoom), "   (  X 1.0 )");
    for (int i = 0; i < 8; ++i) {
        EXPECT_TRUE(CanZoomIn(zoom)) << "before step " << i;
        zoom = ZoomIn(zoom);
        // Repeated sums of binary fractions drift a little, hence the tolerance; the top of the
        // ladder is checked more strictly after the loop.
        EXPECT_NEAR(zoom, levels[i], 1e-9) << "step " << i;
        EXPECT_EQ(ZoomCaptionSuffix(zoom), std::string("   (  X ") + captions[i] + " )");
    }
    EXPECT_DOUBLE_EQ(zoom, 0.12);
    EXPECT_FALSE(CanZoomIn(zoom));
    EXPECT_DOUBLE_EQ(ZoomIn(zoom), 0.12);
}

TEST(PreviewZoom, ZoomOutClimbsDownTheSameLadder)
{
    // At 0.06 the size of the step depends on the direction: zooming in goes to 0.08, zooming out
    // to 0.056.
    const double levels[] = {0.10, 0.08, 0.06, 0.056, 0.052, 0.048, 0.044, 0.04};
    double zoom = 0.12;
    for (int i = 0; i < 8; ++i) {
        EXPECT_TRUE(CanZoomOut(zoom)) << "before step " << i;
        zoom = ZoomOut(zoom);
        EXPECT_NEAR(zoom, levels[i], 1e-9) << "step " << i;
    }
    EXPECT_DOUBLE_EQ(zoom, 0.04);
    EXPECT_FALSE(CanZoomOut(zoom));
    EXPECT_DOUBLE_EQ(ZoomOut(zoom), 0.04);
}

TEST(PreviewZoom, StoredValueIsLimitedOnlyWhenWritten)
{
    // Settings hold thousandths, so 500 reads as 0.5 although the ladder ends at 0.12. Written
    // back, the same zoom becomes 120, and anything below 0.04 becomes 40.
    EXPECT_DOUBLE_EQ(ZoomFromSetting(500), 0.5);
    EXPECT_FALSE(CanZoomIn(ZoomFromSetting(500)));
    EXPECT_EQ(ZoomToSetting(0.5), 120);
    EXPECT_EQ(ZoomToSetting(0.01), 40);
    EXPECT_EQ(ZoomToSetting(0.04), 40);
    EXPECT_EQ(ZoomToSetting(ZoomIn(0.04)), 44);   // 0.044 in binary is a hair below
    EXPECT_EQ(ZoomToSetting(0.06), 60);
    EXPECT_EQ(ZoomCaptionSuffix(0.06), "   (  X 1.5 )");
}

TEST(MeasureRepeat, LeadTailAndRepeatFromTheFirstMarkers)
{
    // The lead ends at the Start at 30, and the repeat is 150 - 30 = 120. The End marker at 180
    // does not cut the tail, which reaches to the point at 190.
    const StitchList pattern = Pattern({{0, 0}, {3, 30, kStartMarker}, {-3, 90}, {3, 150, kLoopMarker},
                                        {0, 170}, {0, 180, kEndMarker}, {0, 190}});
    const RepeatLengths lengths = MeasureRepeat(pattern);
    EXPECT_EQ(lengths.lead, 30);
    EXPECT_EQ(lengths.tail, 40);     // largest 190 minus the first Loop at 150
    EXPECT_EQ(lengths.repeat, 120);
}

TEST(MeasureRepeat, PatternsWithoutAStartFirstMeasureNothing)
{
    // In order: no points, no markers, a Loop ahead of the Start, and an End with no Start at all.
    const std::vector<std::vector<P>> patterns = {
        {},
        {{0, 0}, {0, 10}, {0, 20}},
        {{0, 0}, {0, 10, kLoopMarker}, {0, 20, kStartMarker}, {0, 30}},
        {{0, 0}, {0, 10, kEndMarker}, {0, 20}},
    };
    for (size_t i = 0; i < patterns.size(); ++i) {
        const RepeatLengths lengths = MeasureRepeat(Pattern(patterns[i]));
        EXPECT_EQ(lengths.lead, 0) << "pattern " << i;
        EXPECT_EQ(lengths.tail, 0) << "pattern " << i;
        EXPECT_EQ(lengths.repeat, 0) << "pattern " << i;
    }
}

TEST(MeasureRepeat, HighlightedMarkersStillCount)
{
    // The highlight bit is combined with the marker in one attribute, so a plain comparison with
    // kStartMarker would miss these points.
    const StitchList pattern =
        Pattern({{0, 0}, {0, 12, kStartMarker | kHighlightBit}, {0, 40, kLoopMarker | kHighlightBit}, {0, 50}});
    const RepeatLengths lengths = MeasureRepeat(pattern);
    EXPECT_EQ(lengths.lead, 12);
    EXPECT_EQ(lengths.repeat, 28);
    EXPECT_EQ(lengths.tail, 10);
}

TEST(MeasureRepeat, StartWithoutLoopTakesTheMarkInItsPlace)
{
    // With no Loop found, -101 is used as its position: the tail is 20 - (-101) = 121 and the
    // repeat -101 - 10 = -111. A negative repeat is therefore a possible result that callers have
    // to handle.
    const RepeatLengths lengths = MeasureRepeat(Pattern({{0, 0}, {0, 10, kStartMarker}, {0, 20}}));
    EXPECT_EQ(lengths.lead, 10);
    EXPECT_EQ(lengths.tail, 20 + 101);
    EXPECT_EQ(lengths.repeat, -101 - 10);
}

TEST(CountPasses, UnmarkedMonogramAndBackwardRepeatsAreSewnOnce)
{
    const PaneLayout tall = LayoutForPane(200, 1000);
    const StitchList unmarked = Pattern({{0, 0}, {5, 10}, {-5, 20}});
    EXPECT_EQ(CountPasses(unmarked, DefaultShape(), 0.04, tall), 1);

    const StitchList repeating = Pattern({{0, 0}, {0, 30, kStartMarker}, {0, 60}, {0, 90, kLoopMarker}, {0, 100}});
    // Proves that the pattern does repeat in this pane; otherwise the single passes below would
    // say nothing about the stitch type or the spacing.
    ASSERT_GT(CountPasses(repeating, DefaultShape(), 0.04, tall), 1);
    PatternShape monogram = DefaultShape();
    monogram.stitchType = kMonogramStitchType;
    EXPECT_EQ(CountPasses(repeating, monogram, 0.04, tall), 1);
    // A spacing that swallows the repeat: the machine would not move on.
    EXPECT_EQ(CountPasses(repeating, DefaultShape(-60), 0.04, tall), 1);
    // One step of net feed is still a repeat: 3 pixels per pass.
    EXPECT_EQ(CountPasses(repeating, DefaultShape(-59), 0.04, tall), (1000 - 26 - 95) / 3);
}

TEST(CountPasses, RepeatsFillTheLengthOfThePane)
{
    // lead 30, tail 10, repeat 60 with spacing 0; at zoom 0.06 a length step is one pixel.
    const StitchList pattern = Pattern({{0, 0}, {0, 30, kStartMarker}, {0, 60}, {0, 90, kLoopMarker}, {0, 100}});
    // 865 / 63 and 880 / 63 are 13.7 and 13.97, both cut to 13 whole passes.
    PatternShape shape = DefaultShape();
    // portrait: room 1000 - 40 - 95 = 865, step 60 + 3
    EXPECT_EQ(CountPasses(pattern, shape, 0.06, LayoutForPane(200, 1000)), 13);
    // landscape: room 1000 - 40 - 80 = 880
    EXPECT_EQ(CountPasses(pattern, shape, 0.06, LayoutForPane(1000, 200)), 13);
    EXPECT_EQ(CountPasses(pattern, shape, 0.06, LayoutForPane(1000, 1000)), 13);
    // Half the auto length halves the drawn feed: step 30 + 3, fixed 20.
    shape.autoLength = 125;
    // 885 / 33 is 26.8, so 26 passes fit.
    EXPECT_EQ(CountPasses(pattern, shape, 0.06, LayoutForPane(200, 1000)), (1000 - 20 - 95) / 33);
    // A pane too short for one repeat still sews once.
    EXPECT_EQ(CountPasses(pattern, DefaultShape(), 0.06, LayoutForPane(100, 120)), 1);
    // A maximum length below 10 counts as 10 (no division by zero).
    shape.autoLength = 10;
    shape.maxLength = 0;
    // Auto length 10 over a maximum raised to 10 is a ratio of 1, so the result equals that of the
    // full feed above.
    EXPECT_EQ(CountPasses(pattern, shape, 0.06, LayoutForPane(200, 1000)), 13);
}

TEST(BuildSewingSequence, EachPassStartsSpacingBeyondTheLoopOfThePassBefore)
{
    // Each further pass moves the pattern by 150 + 12 - 30 = 132. The Start at 30 lands at 162 and
    // then at 294, and the tail point at 160 ends at 160 + 264 = 424.
    const StitchList pattern = Pattern({{0, 0}, {2, 30, kStartMarker}, {-2, 90}, {2, 150, kLoopMarker}, {0, 160}});
    const std::vector<CStitch> sequence = BuildSewingSequence(pattern, 12, 3);
    const std::vector<int> expected = {0, 30, 90, 150,        // pass 1: lead-in to the Loop
                                       162, 222, 282,         // pass 2: Start lands at 150 + 12
                                       294, 354, 414, 424};   // pass 3: Start at 282 + 12, through the tail
    EXPECT_EQ(Lengths(sequence), expected);
    const int widths[] = {0, 2, -2, 2, 2, -2, 2, 2, -2, 2, 0};
    for (size_t i = 0; i < sequence.size(); ++i) {
        EXPECT_EQ(sequence[i].m_nX, widths[i]) << "point " << i;
        // Markers are not carried into the sequence, not even for the points that were Start and
        // Loop.
        EXPECT_EQ(sequence[i].m_nAttribute, 0) << "point " << i;
    }
}

TEST(BuildSewingSequence, OnePassCopiesThePatternAndTwoPassesHaveNoMiddle)
{
    const StitchList pattern =
        Pattern({{0, 0}, {1, 10, kStartMarker}, {0, 20, kLoopMarker}, {0, 30}, {0, 40, kEndMarker}, {0, 45}});
    // A single pass does not stop at the Loop but runs on through the End to the last point.
    EXPECT_EQ(Lengths(BuildSewingSequence(pattern, 5, 1)), (std::vector<int>{0, 10, 20, 30, 40, 45}));
    // Pass 2 starts at 20 + 5 and runs through the Loop, the End and the tail.
    EXPECT_EQ(Lengths(BuildSewingSequence(pattern, 5, 2)), (std::vector<int>{0, 10, 20, 25, 35, 45, 55, 60}));
    // No points give no sequence, whatever number of passes is asked for.
    EXPECT_TRUE(BuildSewingSequence(StitchList{}, 5, 3).empty());
}

TEST(MapSequencePoint, NeedlePivotAutoWidthAndLengthRatio)
{
    const PaneLayout portrait = LayoutForPane(200, 400);   // origin (100, 95)
    PatternShape shape = DefaultShape();
    shape.autoWidth = 900;
    // zoom 0.12: 2 pixels per length step, 2.4545... per width step
    EXPECT_EQ(MapSequencePoint(0, 0, shape, 0.12, portrait), (PanePoint{100, 95}));
    // 10 width steps are 24.5 pixels, cut to 24, and 30 length steps are 60, counted from the
    // origin at (100, 95).
    EXPECT_EQ(MapSequencePoint(10, 30, shape, 0.12, portrait), (PanePoint{124, 155}));
    EXPECT_EQ(MapSequencePoint(-10, 30, shape, 0.12, portrait), (PanePoint{76, 155}));

    // Half the auto width about a left needle: (x + 22) * 450 / 900 - 22.
    shape.autoWidth = 450;
    shape.needlePosition = 1;
    // (10 + 22) * 450 / 900 - 22 = -6, then -14.7 pixels cut to -14, which puts the point at x =
    // 86.
    EXPECT_EQ(MapSequencePoint(10, 0, shape, 0.12, portrait), (PanePoint{100 + int(-6 * 2.4545454545), 95}));
    EXPECT_EQ(MapSequencePoint(-22, 0, shape, 0.12, portrait).x, 100 - 54);   // the pivot itself does not move
    // ... and about a right needle: (x - 22) * 450 / 900 + 22; truncation toward zero on both sides.
    shape.needlePosition = 3;
    // -31 * 450 / 900 is -15.5 and becomes -15, so the width is 7 and the point lies 17 pixels
    // right of the centre. Rounding down to -16 would give 14 pixels instead.
    EXPECT_EQ(MapSequencePoint(-9, 0, shape, 0.12, portrait).x, 100 + int((-31 * 450 / 900 + 22) * 2.4545454545));
    EXPECT_EQ(MapSequencePoint(22, 0, shape, 0.12, portrait).x, 100 + 54);

    // Auto length 125 of maximum 250 halves the feed.
    shape = DefaultShape();
    shape.autoLength = 125;
    EXPECT_EQ(MapSequencePoint(0, 30, shape, 0.12, portrait), (PanePoint{100, 125}));
}

TEST(MapSequencePoint, LandscapeRunsRightFromEightyWithPositiveWidthAbove)
{
    const PaneLayout layout = LayoutForPane(402, 202);
    EXPECT_FALSE(layout.portrait);
    EXPECT_EQ(layout.x0, 80);
    EXPECT_EQ(layout.y0, 101);
    PatternShape shape = DefaultShape();
    shape.autoWidth = 900;
    EXPECT_EQ(MapSequencePoint(0, 0, shape, 0.12, layout), (PanePoint{80, 101}));
    // Length now runs along x, 80 + 40 * 2 = 160. Width is subtracted from y, because pane
    // coordinates grow downward.
    EXPECT_EQ(MapSequencePoint(10, 40, shape, 0.12, layout), (PanePoint{160, 101 - 24}));
    EXPECT_EQ(MapSequencePoint(-10, 40, shape, 0.12, layout), (PanePoint{160, 101 + 24}));
    // A square pane counts as landscape.
    EXPECT_FALSE(LayoutForPane(300, 300).portrait);
    EXPECT_TRUE(LayoutForPane(300, 301).portrait);
}

TEST(NeedleGuide, BarAcrossTheSwingCentreMarkAndSideBar)
{
    // zoom 0.12: length -33 is 66 pixels back, the full swing 54 pixels each side.
    const auto landscape = NeedleGuideSegments(0.12, LayoutForPane(402, 202));   // origin (80, 101)
    // The bar stands at 80 - 66 = 14 and spans 101 - 54 to 101 + 54. The centre mark reaches from
    // 4 pixels before the bar to 8 beyond it, and the side bar runs 60 pixels along the feed from
    // the negative end of the swing.
    const PanePoint expectedLandscape[4][2] = {
        {{14, 47}, {14, 101}}, {{10, 101}, {22, 101}}, {{14, 101}, {14, 155}}, {{14, 155}, {74, 155}}};
    const auto portrait = NeedleGuideSegments(0.12, LayoutForPane(202, 402));   // origin (101, 95)
    // The same shape turned: the bar lies at 95 - 66 = 29, and the negative end of the swing is on
    // the left, at 101 - 54 = 47.
    const PanePoint expectedPortrait[4][2] = {
        {{155, 29}, {101, 29}}, {{101, 25}, {101, 37}}, {{101, 29}, {47, 29}}, {{47, 29}, {47, 89}}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(landscape[i].from, expectedLandscape[i][0]) << "landscape segment " << i;
        EXPECT_EQ(landscape[i].to, expectedLandscape[i][1]) << "landscape segment " << i;
        EXPECT_EQ(portrait[i].from, expectedPortrait[i][0]) << "portrait segment " << i;
        EXPECT_EQ(portrait[i].to, expectedPortrait[i][1]) << "portrait segment " << i;
    }
    // With the first two components at 100, the answer changes between 39 and 40 in the third.
    EXPECT_TRUE(NeedleGuideIsLight(100, 100, 39));
    EXPECT_FALSE(NeedleGuideIsLight(100, 100, 40));
    EXPECT_FALSE(NeedleGuideIsLight(220, 240, 220));
}
