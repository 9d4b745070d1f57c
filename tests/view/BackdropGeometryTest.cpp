/*
 * Checks the pure arithmetic of the backdrop at a fixed 4 pixels per millimetre: where a new
 * picture is placed, where canvas pixels start, and how far a picture may be dragged. No view is
 * created; rectangles are compared as "left, top, right, bottom" text, so a failure prints
 * readable edges.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ViewFixture.h"
#include "view/BackdropGeometry.h"

namespace {

TEST(BackdropGeometry, ANewPictureIsPlacedNinetyMillimetresHighWithItsOwnAspect)
{
    struct Case {
        QSize picture;
        double zoom;
        const char* placed;   // left, top, right, bottom in client pixels
    };
    // At zoom 1 the height is 90 * 4 = 360, from 20 to 380, and a 400 x 200 picture gets 720 of
    // width, from 60 to 780. The margins grow with the zoom too: 60 becomes 300 at zoom 5.
    const std::vector<Case> cases = {
        {{400, 200}, 1.0, "60, 20, 780, 380"},
        {{400, 200}, 5.0, "300, 100, 3900, 1900"},
        {{200, 400}, 0.7, "42, 14, 168, 266"},   // 90 * 0.5 * 0.7 * 4 = 126 wide
        {{1, 1000}, 1.0, "60, 20, 60, 380"},     // thinner than a pixel: no width of its own
    };
    for (const Case& c : cases)
        EXPECT_EQ(EdgesOf(backdrop::InitialRect(c.picture, c.zoom, FourPixelsPerMm())), c.placed)
            << c.picture.width() << " x " << c.picture.height() << " at zoom " << c.zoom;
}

TEST(BackdropGeometry, CanvasPixelsCountFromNinetySevenLengthStepsIntoTheDrawing)
{
    // Fractions are dropped, not rounded. The scroll subtracts the origin from x alone: 644 - 646
    // = -2.
    EXPECT_EQ(backdrop::CanvasOrigin(1.0, FourPixelsPerMm()), 646);    // 646.67
    EXPECT_EQ(backdrop::CanvasOrigin(5.0, FourPixelsPerMm()), 3233);   // 3233.33
    EXPECT_EQ(backdrop::CanvasScroll(1.0, FourPixelsPerMm(), QPoint(644, 30)), QPoint(-2, 30));
}

TEST(BackdropGeometry, ADraggedPictureIsKeptWhereTheUserCanReachIt)
{
    // A 480-pixel client area at zoom 1 and 4 px/mm: the picture may lie
    // from 620 pixels left of the canvas origin to 12366 right of it.
    struct Case {
        const char* what;
        QRect dragged;
        const char* kept;
    };
    // Limits and landing places differ: a top at 470 stays, but at 471 it jumps to 480 - 15 = 465.
    // Far to the left the right edge stops at -620, so the left one is -620 - 200 = -820.
    const std::vector<Case> cases = {
        {"far below the view: its top 15 pixels above the bottom", {100, 5000, 200, 100}, "100, 465, 300, 565"},
        {"its top just inside the last 10 pixels", {100, 470, 200, 100}, "100, 470, 300, 570"},
        {"its top 9 pixels from the bottom", {100, 471, 200, 100}, "100, 465, 300, 565"},
        {"far above: its bottom 15 pixels below the top", {100, -5000, 200, 100}, "100, -85, 300, 15"},
        {"its bottom at 10", {100, -90, 200, 100}, "100, -90, 300, 10"},
        {"far left of the drawing", {-9000, 100, 200, 100}, "-820, 100, -620, 200"},
        {"far right of the drawing", {20000, 100, 200, 100}, "12366, 100, 12566, 200"},
        {"inside", {-300, 200, 200, 100}, "-300, 200, -100, 300"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EdgesOf(backdrop::KeepReachable(c.dragged, 480, 1.0, FourPixelsPerMm())), c.kept) << c.what;
}

}  // namespace
