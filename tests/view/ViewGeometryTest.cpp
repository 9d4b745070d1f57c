/*
 * Checks the conversions between pattern steps, logical units and client pixels against numbers
 * worked by hand. A pattern position is scaled and truncated to a logical one, with y pointing up;
 * the distance from the window origin is then rounded to pixels, with y pointing down, and the
 * scroll position is taken off. The scroll sizes, zoom anchors, grid bound and drawing sizes
 * further down rest on the same units. A ViewGeometry is built for one zoom and one screen, so a
 * change of zoom means a new object, and the tests share nothing but the constant screen.
 */
#include <gtest/gtest.h>

#include "view/ViewGeometry.h"

namespace {

// 4 pixels per millimetre: one logical unit is 0.4 pixels.
const ScreenMetrics kScreen = ScreenMetrics::FromLogicalDpi(101.6, 101.6, 1920, 1080);

TEST(ViewGeometry, ScreenMetricsFollowTheLogicalDpi)
{
    // Sizes in millimetres come before the pixels they hold: 1920 * 25.4 / 101.6 = 480 mm across
    // 1920 pixels.
    EXPECT_EQ(kScreen, (ScreenMetrics{480, 1920, 270, 1080}));
    const ScreenMetrics desktop = ScreenMetrics::FromLogicalDpi(96, 96, 1920, 1080);
    EXPECT_EQ(desktop.horzSizeMm, 508);
    // 1080 * 25.4 / 96 is 285.75, so sizes are rounded to the nearest millimetre, not truncated.
    EXPECT_EQ(desktop.vertSizeMm, 286);
    // A display without a size is drawn as an ordinary one, not divided by.
    EXPECT_EQ(ScreenMetrics::FromLogicalDpi(0, 0, 1920, 1080), ScreenMetrics{});
    // A resolution of zero falls back to the default metrics too, even with a usable dpi.
    EXPECT_EQ(ScreenMetrics::FromLogicalDpi(96, 96, 0, 0), ScreenMetrics{});
}

TEST(ViewGeometry, PatternUnitsToLogical)
{
    struct Case {
        double zoom;
        int length, width;
        QPoint logical;
    };
    // At zoom 1 a length step is 100/6 logical units and a width step 450/22. Length 6 gives 100 +
    // 15 = 115, and width 5 gives 102.27, cut to 102. At zoom 2 the length gives 200 + 15 = 215,
    // because the offset of 15 does not grow with the zoom.
    const Case cases[] = {
        {1.0, 6, 5, {115, 102}},
        {2.0, 6, 5, {215, 204}},
        {1.0, 0, 0, {15, 0}},
        {1.0, -6, -5, {-85, -102}},   // truncation toward zero, then the offset
        {1.0, 1, 1, {31, 20}},
        {0.7, 30, 22, {365, 315}},
        {5.0, 1855, -22, {154598, -2250}},
    };
    for (const Case& c : cases) {
        const ViewGeometry geometry(c.zoom, kScreen);
        EXPECT_EQ(geometry.ToLogical(c.length, c.width), c.logical)
            << "zoom " << c.zoom << " length " << c.length << " width " << c.width;
    }
}

TEST(ViewGeometry, LogicalToNearestStepRoundsHalfWayAwayFromZero)
{
    const ViewGeometry one(1.0, kScreen);
    const double widthStep = ViewGeometry::m_dWidthScale;
    const double feedStep = ViewGeometry::m_dFeedScale;
    const int offset = ViewGeometry::m_nFeedOffset;
    EXPECT_EQ(one.WidthFromLogical(0.5 * widthStep), 1);
    // Adding 0.5 and truncating would give 0 here, so negative positions need rounding of their
    // own.
    EXPECT_EQ(one.WidthFromLogical(-0.5 * widthStep), -1);
    EXPECT_EQ(one.WidthFromLogical(0.49 * widthStep), 0);
    EXPECT_EQ(one.WidthFromLogical(-0.4 * widthStep), 0);   // 0.4 steps below the centre line
    // Truncated positions still find their step: 102 / 20.45 = 4.99, and the nearest step is 5.
    EXPECT_EQ(one.WidthFromLogical(102), 5);
    EXPECT_EQ(one.WidthFromLogical(-450), -22);
    EXPECT_EQ(one.LengthFromLogical(offset + 0.5 * feedStep), 1);
    EXPECT_EQ(one.LengthFromLogical(offset - 0.5 * feedStep), -1);
    EXPECT_EQ(one.LengthFromLogical(offset + 0.4 * feedStep), 0);
    EXPECT_EQ(one.LengthFromLogical(115), 6);

    const ViewGeometry two(2.0, kScreen);
    EXPECT_EQ(two.WidthFromLogical(204), 5);
    EXPECT_EQ(two.LengthFromLogical(215), 6);
    // Half a width step at zoom 2 takes twice the logical units, and the tie still goes away from
    // zero.
    EXPECT_EQ(two.WidthFromLogical(2 * 0.5 * widthStep), 1);
}

TEST(ViewGeometry, EveryStepRoundTripsThroughItsLogicalPosition)
{
    // Truncation loses less than one logical unit. The smallest step here, a length step at zoom
    // 0.7, is 11.67 units, so the loss stays far below half a step and rounding recovers the step
    // exactly.
    for (double zoom : {0.7, 1.0, 1.4, 2.6, 5.0}) {
        const ViewGeometry geometry(zoom, kScreen);
        for (int width = -22; width <= 22; ++width)
            EXPECT_EQ(geometry.WidthFromLogical(geometry.LogicalY(width)), width) << "zoom " << zoom;
        for (int length = -100; length <= 1855; ++length)
            ASSERT_EQ(geometry.LengthFromLogical(geometry.LogicalX(length)), length) << "zoom " << zoom;
    }
}

TEST(ViewGeometry, WindowOriginIsTheScrollAreasTopLeft)
{
    // The origin lies 100 length steps left of zero without the offset of 15: 100 * 100 / 6 =
    // 1666.67, truncated. Its y is half the height of the area.
    EXPECT_EQ(ViewGeometry(1.0, kScreen).WindowOrigin(), QPoint(-1666, 500));
    EXPECT_EQ(ViewGeometry(2.6, kScreen).WindowOrigin(), QPoint(-4333, 1300));
    EXPECT_EQ(ViewGeometry(0.7, kScreen).WindowOrigin(), QPoint(-1166, 350));

    const ViewGeometry geometry(1.0, kScreen);
    EXPECT_EQ(geometry.ToClient(QPoint(-1666, 500), QPoint(0, 0)), QPoint(0, 0));
    EXPECT_EQ(geometry.ToClient(QPoint(-1666, 500), QPoint(40, 8)), QPoint(-40, -8));
    // Width 0 lies in the vertical middle of the area; y points up.
    EXPECT_EQ(geometry.ToClient(QPoint(15, 0), QPoint(0, 0)), QPoint(672, 200));
    EXPECT_EQ(geometry.ToClient(QPoint(15, 100), QPoint(0, 0)), QPoint(672, 160));
    // One pixel spans 2.5 logical units, so the way back is not exact: 672 / 0.4 - 1666 = 14,
    // although 15 went in.
    EXPECT_EQ(geometry.FromClient(QPoint(672, 160), QPoint(0, 0)), QPoint(14, 100));
    // The scroll position is added first: 32 + 640 and 152 + 8 give the same pixel as above.
    EXPECT_EQ(geometry.FromClient(QPoint(32, 152), QPoint(640, 8)), QPoint(14, 100));
}

TEST(ViewGeometry, PixelsRoundHalfWayAwayFromZero)
{
    // Half a pixel per logical unit: every odd unit lies half-way.
    const ViewGeometry geometry(1.0, ScreenMetrics{1, 5, 1, 5});
    const QPoint origin = geometry.WindowOrigin();
    // A logical y of one below the origin is half a pixel down, which rounds to +1 because the
    // axis is flipped.
    EXPECT_EQ(geometry.ToClient(origin + QPoint(1, -1), QPoint(0, 0)), QPoint(1, 1));
    EXPECT_EQ(geometry.ToClient(origin + QPoint(-1, 1), QPoint(0, 0)), QPoint(-1, -1));
    EXPECT_EQ(geometry.ToClient(origin + QPoint(3, -5), QPoint(0, 0)), QPoint(2, 3));
    EXPECT_EQ(geometry.FromClient(QPoint(1, 1), QPoint(0, 0)), origin + QPoint(2, -2));
}

TEST(ViewGeometry, ScrollableAreaAndScrollSteps)
{
    const ViewGeometry one(1.0, kScreen);
    // 32610 logical units at 0.4 pixels each are the 13044 pixels of the next check.
    EXPECT_EQ(one.TotalLogicalSize(), QSize(32610, 1000));
    EXPECT_EQ(one.TotalPixelSize(), QSize(13044, 400));
    EXPECT_EQ(one.PagePixelSize(), QSize(40, 8));
    EXPECT_EQ(one.LinePixelSize(), QSize(20, 8));
    EXPECT_EQ(ViewGeometry(5.0, kScreen).TotalLogicalSize(), QSize(163050, 5000));
    EXPECT_EQ(ViewGeometry(0.7, kScreen).TotalLogicalSize(), QSize(22827, 700));
    // The drawing runs from length -100 to about 1856.
    EXPECT_GE(one.LogicalX(-100), one.WindowOrigin().x());
    // (-1666 + 32610 - 15) / 16.67 = 1855.7, so the nearest step at the right end is 1856.
    EXPECT_EQ(one.LengthFromLogical(one.WindowOrigin().x() + 32610), 1856);
}

TEST(ViewGeometry, RectanglesExcludeRightAndBottomEdges)
{
    const ViewGeometry geometry(1.0, kScreen);
    // A square of half size 8 around the origin point: 3.2 pixels each way,
    // each edge rounded to its nearest pixel.
    const QRect square = geometry.SquareToClient(QPoint(15, 0), 8, QPoint(0, 0));
    // The edges fall at 669.2, 196.8, 675.6 and 203.2 and round to 669, 197, 676 and 203. Rounding
    // the edges, not the size, is what makes the square 7 wide but 6 high.
    EXPECT_EQ(square, QRect(QPoint(669, 197), QSize(7, 6)));
    // The corners may come in either order; the rectangle is the same.
    EXPECT_EQ(geometry.ToClientRect(QPoint(15, 8), QPoint(-15, -8), QPoint(0, 0)),
              geometry.ToClientRect(QPoint(-15, -8), QPoint(15, 8), QPoint(0, 0)));
}

TEST(ViewGeometry, ScrollPositionInLogicalUnitsPointsDown)
{
    const ViewGeometry geometry(1.0, kScreen);
    // 644 / 0.4 = 1610. Scrolling down by 8 pixels moves 20 units against the upward y axis, hence
    // the minus sign.
    EXPECT_EQ(geometry.ScrollPositionLogical(QPoint(644, 8)), QPoint(1610, -20));
}

TEST(ViewGeometry, AnchorGivesTheHorizontalPosition)
{
    // An anchor is a distance in millimetres of the zoom-1 drawing: 161 mm * 4 pixels * zoom.
    EXPECT_EQ(ViewGeometry(1.0, kScreen).ScrollForAnchor(161), 644);
    EXPECT_EQ(ViewGeometry(2.0, kScreen).ScrollForAnchor(161), 1288);
    // The way back rounds to whole tens of millimetres, so 161 comes back as 160, and 5 mm is the
    // first distance that rounds up to 10.
    EXPECT_EQ(ViewGeometry(1.0, kScreen).AnchorForScroll(644), 160);
    EXPECT_EQ(ViewGeometry(2.0, kScreen).AnchorForScroll(1288), 160);
    EXPECT_EQ(ViewGeometry(1.0, kScreen).AnchorForScroll(0), 0);
    EXPECT_EQ(ViewGeometry(1.0, kScreen).AnchorForScroll(19), 0);   // 4.75 mm
    EXPECT_EQ(ViewGeometry(1.0, kScreen).AnchorForScroll(20), 10);  // 5 mm
    // Far right at zoom 5 the arithmetic needs more than 32 bits.
    EXPECT_EQ(ViewGeometry(5.0, kScreen).AnchorForScroll(65000), 3250);
}

TEST(ViewGeometry, AnchorKeepsTheLeftEdgeWithin10MmAcrossZoomChanges)
{
    const double zooms[] = {0.7, 1.0, 1.2, 2.5, 3.4, 5.0};
    for (double from : zooms) {
        for (double to : zooms) {
            const ViewGeometry before(from, kScreen);
            const ViewGeometry after(to, kScreen);
            // At zoom 1 ten millimetres take 40 pixels, so a stride of 97 lands at varying places
            // between two anchors.
            for (int scroll = 0; scroll < 8000; scroll += 97) {
                const int anchor = before.AnchorForScroll(scroll);
                const int moved = after.ScrollForAnchor(anchor);
                // The left edge in millimetres of the zoom-1 drawing.
                const double leftBefore = scroll / 4.0 / from;
                const double leftAfter = moved / 4.0 / to;
                // Rounding the anchor moves the edge by up to 5 mm; the limit of 10 leaves room
                // for whole-pixel scroll positions.
                EXPECT_NEAR(leftAfter, leftBefore, 10.0) << from << " -> " << to << " at " << scroll;
            }
        }
    }
}

TEST(ViewGeometry, GridRightBoundIsTheRightEdgeScaledByZoomsFromOne)
{
    const QSize client(800, 444);
    // Zoom 1: the right edge of the client area at scroll 644 is 1444 pixels
    // (3610 logical units) from the area's left edge at -1666.
    EXPECT_EQ(ViewGeometry(1.0, kScreen).GridRight(client, QPoint(644, 0)), 1944);
    // 1288 / 0.4 = 3220 and 800 / 0.4 = 2000 logical units, less the 3333 left of the origin, and
    // then times the zoom.
    EXPECT_EQ(ViewGeometry(2.0, kScreen).GridRight(client, QPoint(1288, 0)), (3220 + 2000 - 3333) * 2);
    // Below zoom 1 the last factor is left out: the result is 1959, not 0.7 times that.
    EXPECT_EQ(ViewGeometry(0.7, kScreen).GridRight(client, QPoint(450, 0)), 1125 + 2000 - 1166);
    // Never negative.
    EXPECT_EQ(ViewGeometry(1.0, kScreen).GridRight(QSize(100, 100), QPoint(0, 0)), 0);
}

TEST(ViewGeometry, DrawingSizesByZoom)
{
    struct Case {
        double zoom;
        int marker, clear, highlight, numberFont, labelFont;
    };
    // The three half sizes grow with the zoom, truncated, up to limits of 15, 22 and 20: a marker
    // is 8 * 1.4 = 11.2, so 11, but stays 15 at zoom 5. The fonts have no such limit here: the
    // number font fits 25 + 15 * zoom, so 35.5 becomes 35 at zoom 0.7, and the label font is 30 *
    // zoom.
    const Case cases[] = {
        {0.7, 5, 8, 7, 35, 21},
        {1.0, 8, 12, 10, 40, 30},
        {1.4, 11, 16, 14, 46, 42},
        {2.0, 15, 22, 20, 55, 60},
        {5.0, 15, 22, 20, 100, 150},
    };
    for (const Case& c : cases) {
        const ViewGeometry geometry(c.zoom, kScreen);
        EXPECT_EQ(geometry.MarkerHalfSize(), c.marker) << c.zoom;
        EXPECT_EQ(geometry.ClearHalfSize(), c.clear) << c.zoom;
        EXPECT_EQ(geometry.HighlightHalfSize(), c.highlight) << c.zoom;
        EXPECT_EQ(geometry.NumberFontHeight(), c.numberFont) << c.zoom;
        EXPECT_EQ(geometry.LabelFontHeight(), c.labelFont) << c.zoom;
    }
    // 40 logical units * 0.4 = 16 pixels.
    EXPECT_EQ(ViewGeometry(1.0, kScreen).HeightToPixels(40), 16);
}

}  // namespace
