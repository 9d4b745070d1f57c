#include <gtest/gtest.h>

#include "print/SheetLayout.h"

namespace {

constexpr int kA4Printable = -2870;   // 287 mm of printable height

struct PageCountCase {
    SheetExtent extent;
    int pages;
};

class PageCountTest : public ::testing::TestWithParam<PageCountCase> {};

TEST_P(PageCountTest, CountsPagesForRowsAndLength)
{
    EXPECT_EQ(SheetLayout::PageCount(GetParam().extent), GetParam().pages);
}

INSTANTIATE_TEST_SUITE_P(
    Sheets, PageCountTest,
    ::testing::Values(PageCountCase{{0, 0, 0}, 1},        // an empty pattern still has its page
                      PageCountCase{{0, 100, 30}, 1},     // 30 points reaching length 100
                      PageCountCase{{0, 100, 150}, 2},    // 150 points: two tables
                      PageCountCase{{0, 100, 497}, 5},
                      PageCountCase{{0, 150, 2}, 1},      // the band's grid reaches 2500 units
                      PageCountCase{{0, 151, 2}, 2},
                      // A span of 300 needs a third page: page 2 shows lengths up to 294.
                      PageCountCase{{0, 300, 2}, 3},
                      // The lead-in of 2 mm pushes the pattern down the first band.
                      PageCountCase{{-12, 138, 2}, 1}, PageCountCase{{-12, 139, 2}, 2}));

// Whatever the extent, every length of the pattern lies within the grid of
// some page's band: no point is ever only under the masks.
TEST(PageCount, EveryLengthIsOnSomePage)
{
    for (int minLength = -100; minLength <= 0; minLength += 7) {
        for (int maxLength = 0; maxLength <= 1900; maxLength += 13) {
            const SheetExtent extent{minLength, maxLength, 2};
            const int pages = SheetLayout::PageCount(extent);
            for (int length = minLength; length <= maxLength; ++length) {
                bool shown = false;
                for (int page = 1; page <= pages && !shown; ++page) {
                    const SheetLayout layout(extent, page, kA4Printable);
                    const int below = layout.Top() - layout.PointAt(0, length).y();
                    shown = below >= 0 && below <= SheetLayout::kBandDepth;
                }
                ASSERT_TRUE(shown) << "length " << length << " of " << minLength << ".." << maxLength << " on "
                                   << pages << " pages";
            }
        }
    }
}

TEST(SheetLayout, CentresTallPagesVertically)
{
    EXPECT_EQ(SheetLayout::YOffsetFor(-2870), -123);   // 287 mm
    EXPECT_EQ(SheetLayout::YOffsetFor(-2970), -173);
    EXPECT_EQ(SheetLayout::YOffsetFor(-2624), 0);     // half a unit truncates to 0
    EXPECT_EQ(SheetLayout::YOffsetFor(-2623), 0);
    EXPECT_EQ(SheetLayout::YOffsetFor(-2000), 0);
    const SheetLayout layout({0, 10, 2}, 1, -2870);
    EXPECT_EQ(layout.Top(), -243);
    EXPECT_EQ(layout.TableTop(), -409);
}

TEST(SheetLayout, SecondPageContinuesAtLength144)
{
    const SheetLayout layout({0, 300, 2}, 2, kA4Printable);
    EXPECT_EQ(layout.PatternShift(), -2400);
    EXPECT_EQ(layout.LengthLabel(0), 24);
    EXPECT_EQ(layout.LengthLabel(1), 25);
    EXPECT_EQ(layout.PointAt(0, 144), QPoint(610, layout.Top()));
    EXPECT_EQ(layout.FirstLengthLine(), -2);
}

TEST(SheetLayout, LeadInShiftsThePatternDown)
{
    const SheetLayout layout({-12, 60, 2}, 1, kA4Printable);
    EXPECT_EQ(layout.LeadIn(), 20);
    EXPECT_EQ(layout.PatternShift(), 200);
    EXPECT_EQ(layout.PointAt(0, 0).y(), layout.Top() - 200);
    EXPECT_EQ(layout.LengthLabel(0), -2);
    EXPECT_EQ(layout.LengthLabel(2), 0);   // the third black line
    EXPECT_EQ(SheetLayout::LeadInOf(0), 0);
    EXPECT_EQ(SheetLayout::LeadInOf(-1), 10);    // rounded up to a whole millimetre
    EXPECT_EQ(SheetLayout::LeadInOf(-13), 30);
    EXPECT_EQ(SheetLayout::LeadInOf(-100), 170);
}

TEST(SheetLayout, PlacesPointsAndNumbers)
{
    const SheetLayout layout({0, 60, 2}, 1, kA4Printable);
    EXPECT_EQ(layout.PointAt(-22, 0).x(), 160);   // 450 units left of the centre line
    EXPECT_EQ(layout.PointAt(22, 0).x(), 1060);
    EXPECT_EQ(layout.PointAt(1, 1), QPoint(630, layout.Top() - 16));
    EXPECT_EQ(layout.NumberAt(1, 1), QPoint(640, layout.YOffset() - 115 - 16));
    EXPECT_EQ(SheetLayout::WidthLineOffset(5), 102);
    EXPECT_EQ(SheetLayout::WidthLineOffset(22), 450);
    EXPECT_EQ(layout.LengthLineY(6), layout.Top() - 100);
}

TEST(SheetLayout, WhatTheMasksHideWhole)
{
    const SheetLayout layout({0, 60, 2}, 1, kA4Printable);   // the band shows O - 112 down to O - 2624
    const int o = layout.YOffset();
    EXPECT_TRUE(layout.IsUnderMasks(o - 100, o - 107));     // above the band
    EXPECT_FALSE(layout.IsUnderMasks(o - 100, o - 120));    // reaching into it
    EXPECT_FALSE(layout.IsUnderMasks(o - 2620, o - 2640));
    EXPECT_TRUE(layout.IsUnderMasks(o - 2630, o - 2650));   // below it
}

TEST(SheetLayout, TableRowsOfEachPage)
{
    const SheetLayout fifth({0, 60, 497}, 5, kA4Printable);
    EXPECT_EQ(fifth.FirstRowNumberOf(0), 401);
    EXPECT_EQ(fifth.FirstRowNumberOf(1), 451);
    EXPECT_EQ(fifth.FirstPointOf(1), 450);
    EXPECT_EQ(fifth.RowY(1), fifth.TableTop() - 47);
    EXPECT_EQ(fifth.RowY(50), fifth.TableTop() - 47 - 42 * 49);
}

}  // namespace
