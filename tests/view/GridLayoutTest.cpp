/*
 * Checks which lines and labels GridLines and GridLabels return for a given zoom and right bound,
 * and in what order, colour and place. The tests read the results by index, so they depend on a
 * fixed order: 46 width lines before the length lines, and 9 width labels before the length
 * labels. Positions are cut to whole units, which is why the expected values are not quite evenly
 * spaced.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "view/GridLayout.h"
#include "view/ViewGeometry.h"

namespace {

const ScreenMetrics kScreen = ScreenMetrics::FromLogicalDpi(101.6, 101.6, 1920, 1080);
constexpr QRgb kBlack = 0xff000000;
constexpr QRgb kLight = 0xffc0c0c0;
constexpr QRgb kMid = 0xff808080;

TEST(GridLayout, WidthLinesAreBlackAtWholeMillimetres)
{
    const ViewGeometry geometry(1.0, kScreen);
    const std::vector<GridLine> lines = GridLines(geometry, 2000);
    // 23 pairs of width lines first, from 1 mm inside the area's left edge to R.
    std::set<int> black;
    // Sets drop repeats: the 46 lines leave 9 black and 36 light positions, because both centre
    // lines share y 0.
    std::set<int> light;
    for (size_t i = 0; i < 46; ++i) {
        const GridLine& line = lines[i];
        // A level line is a precondition here, since from.y() alone stands for the line in the
        // sets.
        ASSERT_EQ(line.from.y(), line.to.y());
        EXPECT_EQ(line.from.x(), 10 - 1666);
        EXPECT_EQ(line.to.x(), 2000);
        (line.color == kBlack ? black : light).insert(line.from.y());
        // The choice above files every colour but black under light, so a third colour would show
        // only here.
        EXPECT_TRUE(line.color == kBlack || line.color == kLight);
    }
    // Five width steps of 20.45 make a millimetre, so 102.25, 204.5, 306.75 and 409 are cut to
    // these values.
    EXPECT_EQ(black, (std::set<int>{-409, -306, -204, -102, 0, 102, 204, 306, 409}));
    EXPECT_EQ(light.size(), 36u);
    EXPECT_TRUE(light.count(20) && light.count(-429));
    // The centre line is drawn twice.
    EXPECT_EQ(lines[0].from.y(), 0);
    EXPECT_EQ(lines[1].from.y(), 0);
}

TEST(GridLayout, LengthLinesRunFromMinus100ToWhatTheRightBoundNeeds)
{
    const ViewGeometry geometry(1.0, kScreen);
    const std::vector<GridLine> lines = GridLines(geometry, 2000);
    ASSERT_GT(lines.size(), 46u);
    const GridLine& first = lines[46];
    EXPECT_EQ(first.from, QPoint(-1666 + 15, 450));
    EXPECT_EQ(first.to, QPoint(-1666 + 15, -450));
    EXPECT_EQ(first.color, kLight);   // length -100 is not a whole millimetre
    // k from -100 while k < trunc(2000 / 16.67) + 5 = 124.
    EXPECT_EQ(lines.size() - 46, 224u);
    for (size_t i = 46; i < lines.size(); ++i) {
        const int k = -100 + static_cast<int>(i - 46);
        // The remainder test also holds left of zero: -96 leaves 0 and is a whole millimetre, -100
        // leaves -4.
        EXPECT_EQ(lines[i].color, k % 6 == 0 ? kMid : kLight) << k;
        EXPECT_EQ(lines[i].from.x(), static_cast<int>(k * 1.0 * ViewGeometry::m_dFeedScale) + 15) << k;
    }
    // Never beyond length 1855.
    const std::vector<GridLine> far = GridLines(ViewGeometry(5.0, kScreen), 1000000);
    // Lengths -100 to 1855 inclusive make 1956 lines, however far away the right bound lies.
    EXPECT_EQ(far.size() - 46, 1956u);
}

TEST(GridLayout, WidthLabelsReadMinusFourAtTheTopToFourAtTheBottom)
{
    const ViewGeometry geometry(1.0, kScreen);
    const std::vector<GridLabel> labels = GridLabels(geometry, QPoint(1610, 0), 1944);
    ASSERT_GE(labels.size(), 9u);
    std::vector<GridLabel> width(labels.begin(), labels.begin() + 9);
    for (const GridLabel& label : width)
        EXPECT_EQ(label.topLeft.x(), 1610 - 1666);
    // The first label returned is the centre one, so the labels are sorted by falling y before
    // their texts are compared.
    std::sort(width.begin(), width.end(),
              [](const GridLabel& a, const GridLabel& b) { return a.topLeft.y() > b.topLeft.y(); });
    std::vector<QString> texts;
    for (const GridLabel& label : width)
        texts.push_back(label.text);
    EXPECT_EQ(texts, (std::vector<QString>{"-4mm", "-3mm", "-2mm", "-1mm", " 0mm", " 1mm", " 2mm", " 3mm", " 4mm"}));
    EXPECT_EQ(width.front().topLeft.y(), 20 + 409);
    EXPECT_EQ(width[4].topLeft.y(), 20);
    EXPECT_EQ(width.back().topLeft.y(), 20 - 409);
}

TEST(GridLayout, LengthLabelsStartAtMinus14MmAndStopPastTheRightBound)
{
    const ViewGeometry geometry(1.0, kScreen);
    const std::vector<GridLabel> labels = GridLabels(geometry, QPoint(1610, 0), 1944);
    const std::vector<GridLabel> length(labels.begin() + 9, labels.end());
    ASSERT_GE(length.size(), 2u);
    EXPECT_EQ(length[0].text, "-14.0mm");
    EXPECT_EQ(length[0].topLeft, QPoint(-1400 - 25, 498));
    EXPECT_EQ(length[1].text, "-14.0mm");
    EXPECT_EQ(length[1].topLeft, QPoint(-1400 - 25, -470));
    // Each length has two labels and lengths are 2 mm apart, so index 14 opens the eighth pair:
    // -14 + 7 * 2 = 0.
    EXPECT_EQ(length[14].text, " 0.0mm");
    EXPECT_EQ(length[16].text, " 2.0mm");
    EXPECT_EQ(length[16].topLeft.x(), 200 - 25);
    // The last pair is the first whose x is not less than R.
    EXPECT_GE(length.back().topLeft.x(), 1944);
    // Size minus 3 falls in the last pair but one: 18 mm lies at 1800 - 25 = 1775, while 20 mm
    // lies at 1975, past 1944.
    EXPECT_LT(length[length.size() - 3].topLeft.x(), 1944);
    EXPECT_EQ(length.back().text, "20.0mm");
}

TEST(GridLayout, LabelsGrowWithTheZoom)
{
    const ViewGeometry geometry(2.0, kScreen);
    const std::vector<GridLabel> labels = GridLabels(geometry, QPoint(0, 0), 100);
    EXPECT_EQ(labels[0].topLeft, QPoint(-3333, 40));
    EXPECT_EQ(labels[1].topLeft.y(), 40 + 204);   // trunc(1 * 5 * 20.45 * 2)
    // The offsets scale with the zoom as the positions do: 25 becomes 50, and 498 becomes 996.
    EXPECT_EQ(labels[9].topLeft, QPoint(-2800 - 50, 996));
    EXPECT_EQ(labels[10].topLeft, QPoint(-2800 - 50, -940));
}

}  // namespace
