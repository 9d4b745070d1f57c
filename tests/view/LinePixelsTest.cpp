/*
 * Checks how LinePixels turns a line into single pixels, numbered from the start, and how clipping
 * thins them out. Small lines are compared with pixel lists written by hand, and random lines with
 * the exact line or with an unclipped run. PixelsOf collects what ForEach reports, so every
 * comparison covers order and step number as well as position.
 */
#include <gtest/gtest.h>

#include <QRandomGenerator>
#include <cmath>
#include <vector>

#include "view/LinePixels.h"

namespace {

struct Pixel {
    int x, y, i;
    // Comparing i as well means that a pixel in the right place with the wrong step number still
    // fails.
    bool operator==(const Pixel&) const = default;
};

std::vector<Pixel> PixelsOf(const LinePixels& line)
{
    std::vector<Pixel> pixels;
    line.ForEach([&](int x, int y, int i) { pixels.push_back({x, y, i}); });
    return pixels;
}

TEST(LinePixels, OnePixelPerStepAndNoEndPixel)
{
    EXPECT_EQ(PixelsOf(LinePixels(QPoint(1, 1), QPoint(4, 1))),
              (std::vector<Pixel>{{1, 1, 0}, {2, 1, 1}, {3, 1, 2}}));
    EXPECT_EQ(PixelsOf(LinePixels(QPoint(4, 1), QPoint(1, 1))),
              (std::vector<Pixel>{{4, 1, 0}, {3, 1, 1}, {2, 1, 2}}));
    // The longer side sets the step count, here 4, so x grows by 0.25 a step: 0, 0.25, 0.5, 0.75
    // give 0, 0, 1, 1.
    EXPECT_EQ(PixelsOf(LinePixels(QPoint(0, 0), QPoint(1, 4))),
              (std::vector<Pixel>{{0, 0, 0}, {0, 1, 1}, {1, 2, 2}, {1, 3, 3}}));   // 0.5 rounds away from the start
    EXPECT_EQ(PixelsOf(LinePixels(QPoint(0, 0), QPoint(-1, -4))),
              (std::vector<Pixel>{{0, 0, 0}, {0, -1, 1}, {-1, -2, 2}, {-1, -3, 3}}));
    EXPECT_TRUE(PixelsOf(LinePixels(QPoint(5, 5), QPoint(5, 5))).empty());
    EXPECT_EQ(PixelsOf(LinePixels(QPoint(0, 0), QPoint(3, 3))), (std::vector<Pixel>{{0, 0, 0}, {1, 1, 1}, {2, 2, 2}}));
}

TEST(LinePixels, EveryPixelIsTheNearestToTheIdealLine)
{
    // The fixed seed gives the same lines on each run, so a failure can be repeated.
    QRandomGenerator random(7);
    for (int n = 0; n < 2000; ++n) {
        const QPoint from(random.bounded(-300, 300), random.bounded(-300, 300));
        const QPoint to(random.bounded(-300, 300), random.bounded(-300, 300));
        const int dx = to.x() - from.x();
        const int dy = to.y() - from.y();
        // Cannot be 0 where it divides: a line without length yields no pixels, so the loop body
        // does not run.
        const int steps = std::max(std::abs(dx), std::abs(dy));
        for (const Pixel& p : PixelsOf(LinePixels(from, to))) {
            const double t = static_cast<double>(p.i) / steps;
            // Ties lie exactly half a pixel off, so the small margin absorbs floating-point error.
            EXPECT_LE(std::abs(p.x - (from.x() + t * dx)), 0.5 + 1e-9);
            EXPECT_LE(std::abs(p.y - (from.y() + t * dy)), 0.5 + 1e-9);
        }
    }
}

TEST(LinePixels, ClippingKeepsExactlyThePixelsInside)
{
    QRandomGenerator random(11);
    for (int n = 0; n < 3000; ++n) {
        const QPoint from(random.bounded(-400, 400), random.bounded(-400, 400));
        const QPoint to(random.bounded(-400, 400), random.bounded(-400, 400));
        // Width or height may be 0; such a rectangle contains no point, and the clipped line must
        // then be empty.
        const QRect clip(random.bounded(-200, 100), random.bounded(-200, 100), random.bounded(0, 300),
                         random.bounded(0, 300));
        std::vector<Pixel> expected;
        for (const Pixel& p : PixelsOf(LinePixels(from, to))) {
            if (clip.contains(p.x, p.y))
                expected.push_back(p);
        }
        LinePixels clipped(from, to);
        clipped.Clip(clip);
        // The clipped line must keep the step numbers of the whole line, not count again from 0 at
        // the clip edge.
        ASSERT_EQ(PixelsOf(clipped), expected) << "line (" << from.x() << ", " << from.y() << ") - (" << to.x()
                                               << ", " << to.y() << ")";
    }
}

TEST(LinePixels, DotsAreThreeOnThreeOff)
{
    std::vector<bool> dots;
    // Twelve steps cover the six-step pattern twice, so the repeat is checked too.
    for (int i = 0; i < 12; ++i)
        dots.push_back(IsDotOn(i));
    EXPECT_EQ(dots, (std::vector<bool>{true, true, true, false, false, false, true, true, true, false, false, false}));
}

}  // namespace
