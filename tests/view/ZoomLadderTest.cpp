/*
 * Checks the zoom steps of the editor: single steps in and out, limits for custom zooms, gesture
 * zooming, conversion to stored tenths and the scaling of rectangles. The functions keep no state,
 * so the ladder tests feed each result back in as the next zoom. Steps are 0.1 below 1.0, 0.2 up
 * to 3.0 and 0.4 up to 5.0.
 */
#include <gtest/gtest.h>

#include <vector>

#include "view/ZoomLadder.h"

namespace {

using namespace zoomladder;

TEST(ZoomLadder, FifteenZoomInsFromOneReachFiveAndStop)
{
    const std::vector<double> expected = {1.2, 1.4, 1.6, 1.8, 2.0, 2.2, 2.4, 2.6, 2.8, 3.0,
                                          3.4, 3.8, 4.2, 4.6, 5.0};
    double zoom = 1.0;
    for (size_t i = 0; i < expected.size(); ++i) {
        // Stops the test at the first rung that refuses, since the later ones depend on it.
        ASSERT_TRUE(CanZoomIn(zoom)) << "step " << i;
        zoom = ZoomIn(zoom);
        EXPECT_DOUBLE_EQ(zoom, expected[i]) << "step " << i;
    }
    EXPECT_FALSE(CanZoomIn(zoom));
    // A further step at the top leaves the zoom at 5.0.
    EXPECT_DOUBLE_EQ(ZoomIn(zoom), 5.0);
}

TEST(ZoomLadder, ZoomingOutRunsTheLadderBackDownToZeroPointSeven)
{
    const std::vector<double> expected = {4.6, 4.2, 3.8, 3.4, 3.0, 2.8, 2.6, 2.4, 2.2, 2.0, 1.8,
                                          1.6, 1.4, 1.2, 1.0, 0.9, 0.8, 0.7};
    double zoom = 5.0;
    for (size_t i = 0; i < expected.size(); ++i) {
        ASSERT_TRUE(CanZoomOut(zoom)) << "step " << i;
        zoom = ZoomOut(zoom);
        EXPECT_DOUBLE_EQ(zoom, expected[i]) << "step " << i;
    }
    EXPECT_FALSE(CanZoomOut(zoom));
}

TEST(ZoomLadder, ThreeZoomOutsFromOneReachZeroPointSeven)
{
    double zoom = 1.0;
    for (int i = 0; i < 3; ++i)
        zoom = ZoomOut(zoom);
    EXPECT_DOUBLE_EQ(zoom, 0.7);
    EXPECT_FALSE(CanZoomOut(zoom));
}

TEST(ZoomLadder, ZoomsOffTheLadderMoveFromTheirTruncatedTenths)
{
    struct Case {
        double zoom;
        double in;
        double out;
    };
    // The zoom is cut to tenths before the step: 1.07 counts as 1.0 and goes to 1.2 or 0.9. The
    // result is not held to the top, so 4.7 goes to 5.1. At 3.0 the direction picks the step: 0.4
    // in, 0.2 out.
    const Case cases[] = {
        {2.5, 2.7, 2.3},
        {4.7, 5.1, 4.3},
        {1.07, 1.2, 0.9},
        {0.95, 1.0, 0.8},
        {0.5, 0.6, 0.7},   // below the ladder, zooming out lands on its bottom
        {5.1, 5.0, 4.7},
        {3.0, 3.4, 2.8},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(ZoomIn(c.zoom), c.in) << c.zoom;
        EXPECT_DOUBLE_EQ(ZoomOut(c.zoom), c.out) << c.zoom;
    }
    EXPECT_FALSE(CanZoomIn(5.1));
    // The limits are compared with the zoom as it is, not with its truncated tenths.
    EXPECT_TRUE(CanZoomIn(4.9999));
    EXPECT_TRUE(CanZoomOut(0.7001));
    EXPECT_FALSE(CanZoomOut(0.7));
}

TEST(ZoomLadder, CustomZoomIsLimitedToTheLadder)
{
    // A setting of 80 means zoom 8.0, which is cut to 5.0.
    EXPECT_DOUBLE_EQ(ClampCustomZoom(ZoomFromSetting(80)), 5.0);
    EXPECT_DOUBLE_EQ(ClampCustomZoom(0.3), 0.7);
    EXPECT_DOUBLE_EQ(ClampCustomZoom(2.4), 2.4);
}

TEST(ZoomLadder, GestureZoomsByTheDistanceChangeBetweenOneAndFive)
{
    EXPECT_DOUBLE_EQ(GestureZoom(1.0, 5), 1.0);    // small changes are ignored
    EXPECT_DOUBLE_EQ(GestureZoom(1.0, -5), 1.0);
    EXPECT_FALSE(IsGestureStep(5));
    EXPECT_TRUE(IsGestureStep(6));
    // 200 pixels of distance change make a zoom of 1.0, so 100 adds 0.5.
    EXPECT_DOUBLE_EQ(GestureZoom(1.0, 100), 1.5);
    EXPECT_DOUBLE_EQ(GestureZoom(2.0, -40), 1.8);
    EXPECT_DOUBLE_EQ(GestureZoom(0.8, -400), 1.0);   // never below 1.0, unlike the ribbon
    // 0.8 + 6 / 200 = 0.83, raised to the lower limit of 1.0.
    EXPECT_DOUBLE_EQ(GestureZoom(0.8, 6), 1.0);
    EXPECT_DOUBLE_EQ(GestureZoom(4.5, 400), 5.0);
}

TEST(ZoomLadder, SettingsHoldTenthsRoundedToTheNearest)
{
    EXPECT_DOUBLE_EQ(ZoomFromSetting(26), 2.6);
    EXPECT_DOUBLE_EQ(ZoomFromSetting(10), 1.0);
    EXPECT_EQ(ZoomToSetting(1.2), 12);
    EXPECT_EQ(ZoomToSetting(2.6), 26);
    EXPECT_EQ(ZoomToSetting(1.0 + 100 * 0.005), 15);
    EXPECT_EQ(ZoomToSetting(1.26), 13);
    // Tenths such as 0.7 have no exact binary form, so truncating on the way back could lose one.
    for (int tenths = 7; tenths <= 50; ++tenths)
        EXPECT_EQ(ZoomToSetting(ZoomFromSetting(tenths)), tenths);
}

TEST(ZoomLadder, RectanglesScaleWithTheZoom)
{
    EXPECT_EQ(ScaleRect(QRect(100, 20, 720, 360), 1.0, 1.2), QRect(120, 24, 864, 432));
    EXPECT_EQ(ScaleRect(QRect(120, 24, 864, 432), 1.2, 1.0), QRect(100, 20, 720, 360));
    // Adding 0.5 and truncating sends -45 to -44 and 4.5 to 5, so negative edges move toward zero.
    EXPECT_EQ(ScaleRect(QRect(-50, 5, 10, 10), 1.0, 0.9), QRect(-44, 5, 9, 9));
}

}  // namespace
