/*
 * Draws pages through WorkingSheet onto a recording device and compares the primitives, in sheet
 * units and drawing order, with positions, pens and texts worked out by hand. A typical test fills
 * the fixture's pattern and calls Record, which prepares the sheet and returns one page as a list;
 * helpers then pick markers, numbers or texts out of it. Drawing order matters: tests index the
 * first labels, take the header from the end and compare the places of masks and table, so
 * reordering the drawing steps can break them. The last tests print to PDF or call PrintPage
 * without a fresh Prepare, to check page counts and renewed preparation.
 */
#include <QFontMetricsF>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <set>

#include "PdfPages.h"
#include "QtPrinters.h"
#include "SheetFixture.h"
#include "print/ArialFont.h"

namespace {

constexpr double kHeightMm = 287;   // O = -123, T = -243, T2 = -409
// The printable height is 2870 units and the form takes 2624, so half of the remaining 246 moves
// everything down by 123. Changing kHeightMm means working this out again, as T and T2 hang on it.
constexpr int O = -123;
// The band's first length line, where a point of length 0 lies on page 1 if there is no lead-in.
constexpr int T = O - 120;
constexpr int T2 = O - 286;

const QColor kBlack(0, 0, 0);
const QColor kWhite(255, 255, 255);
const QColor kGridGrey(192, 192, 192);
const QColor kBlue(0, 0, 255);
const QColor kRed(255, 0, 0);

// Right-aligned texts stand with their top-right corner at the position, the
// others with their top-left corner.
void ExpectRightAt(const Drawn& text, double x, double y)
{
    // Allows one unit, 0.1 mm, for the measured text. A text that was not found arrives as a
    // default Drawn with all edges at 0 and so fails here.
    EXPECT_NEAR(text.right, x, 1.0) << text.text.toStdString();
    EXPECT_NEAR(text.top, y, 1.0) << text.text.toStdString();
}
void ExpectLeftAt(const Drawn& text, double x, double y)
{
    EXPECT_NEAR(text.left, x, 1.0) << text.text.toStdString();
    EXPECT_NEAR(text.top, y, 1.0) << text.text.toStdString();
}

// Also true of a line without length, which is why the grid test compares the end points as well.
bool IsVertical(const Drawn& line)
{
    return line.line.x1() == line.line.x2();
}

using WorkingSheetTest = SheetFixture;

TEST_F(WorkingSheetTest, GridOfTheBand)
{
    AddZigzag(2);
    const std::vector<Drawn> lines = OfKind(Record(1, kHeightMm), Drawn::Kind::Line);
    // Multisets, so that a line drawn twice counts twice; a plain set would hide the doubled
    // centre line.
    std::multiset<double> blackWidths, greyWidths, blackLengths;
    int lengthLines = 0;
    for (const Drawn& line : lines) {
        // Picks the grid's width lines: they start at T and reach x = 1060 at most, so the limit
        // of 1060.5 keeps out anything farther right.
        if (line.line.x1() < 1060.5 && line.line.p1() != line.line.p2() && IsVertical(line) &&
            line.line.y1() == T) {
            EXPECT_EQ(line.line.y2(), T - 2500);
            (line.pen == kBlack ? blackWidths : greyWidths).insert(line.line.x1());
            EXPECT_DOUBLE_EQ(line.penWidth, 1.0);
        } else if (line.line.x1() == 1060 && line.line.x2() == 160) {
            ++lengthLines;
            if (line.pen == kBlack)
                blackLengths.insert(T - line.line.y1());
            else
                EXPECT_EQ(line.pen, kGridGrey);
            EXPECT_DOUBLE_EQ(line.penWidth, 1.0);
        }
    }
    // Whole millimetres of width in black, the centre line twice.
    EXPECT_EQ(blackWidths, (std::multiset<double>{201, 304, 406, 508, 610, 610, 712, 814, 916, 1019}));
    // Widths -22 to 22 make 45 lines. Every fifth is black, nine in all, which leaves 36 grey
    // ones.
    EXPECT_EQ(greyWidths.size(), 36u);
    EXPECT_EQ(greyWidths.count(630), 1u);   // one width step right of the centre: trunc(900 / 44)
    // Length lines 0..155 on the first page, black at every millimetre (6 steps).
    EXPECT_EQ(lengthLines, 156);
    EXPECT_EQ(blackLengths.size(), 26u);
    EXPECT_EQ(*blackLengths.begin(), 0);
    EXPECT_EQ(blackLengths.count(100), 1u);
    EXPECT_EQ(*blackLengths.rbegin(), 2500);

    const QColor tickGrey(128, 128, 128);
    const auto ticks = std::count_if(lines.begin(), lines.end(), [&](const Drawn& line) {
        return line.pen == tickGrey && (line.line.y1() == O - 220 || line.line.y1() == O - 2620) &&
               std::abs(line.line.dx()) == 15;
    });
    EXPECT_EQ(ticks, 6);
}

TEST_F(WorkingSheetTest, LaterPagesStartTheirGridTwoStepsHigher)
{
    AddZigzag(2);
    // Length 300 makes sure that page 2 exists; the two zigzag points alone would fit on one page.
    Add(300, 0);
    const std::vector<Drawn> lines = OfKind(Record(2, kHeightMm), Drawn::Kind::Line);
    const auto lengthLines = std::count_if(lines.begin(), lines.end(), [](const Drawn& line) {
        return line.line.x1() == 1060 && line.line.x2() == 160;
    });
    // Lines -2 to 155, two more than on the first page.
    EXPECT_EQ(lengthLines, 158);
    double highest = -1e9;
    for (const Drawn& line : lines) {
        if (line.line.x1() == 1060 && line.line.x2() == 160)
            highest = std::max(highest, line.line.y1());
    }
    EXPECT_EQ(highest, T + 33);   // k = -2: trunc(-1000 / 30) above T
}

// firstLabel is the millimetre value beside the page's top line. Pages advance by 144 steps, and
// 144 / 6 = 24, so page 3 starts at 48; a minimum of -12 needs 2 mm of lead-in and lowers each
// start by 2.
struct LabelCase {
    int minLength;
    int page;
    int firstLabel;
};

// Takes WithParamInterface rather than TestWithParam, because SheetFixture already derives from
// ::testing::Test and a second copy of that base would be ambiguous.
class LengthLabelTest : public SheetFixture, public ::testing::WithParamInterface<LabelCase> {};

TEST_P(LengthLabelTest, LabelsEveryBlackLineInMillimetres)
{
    Add(0, 0);
    Add(GetParam().minLength, 0);
    // A length of 400 stretches the pattern over three pages, so that the cases for pages 2 and 3
    // have a page to draw.
    Add(400, 0);
    const std::vector<Drawn> drawn = Record(GetParam().page, kHeightMm);
    const QStringList texts = TextsOf(drawn);
    // The labels must be the first texts drawn, since they are taken by index. Their tops lie 6
    // units above the line they name: O - 114 is T + 6.
    for (int i = 0; i < 25; ++i) {
        const QString label = QString::number(GetParam().firstLabel + i);
        ASSERT_EQ(texts[i], label);
        ExpectRightAt(OfKind(drawn, Drawn::Kind::Text)[i], 140, O - 114 - 100 * i);
    }
}

INSTANTIATE_TEST_SUITE_P(Pages, LengthLabelTest,
                         ::testing::Values(LabelCase{0, 1, 0}, LabelCase{0, 2, 24}, LabelCase{0, 3, 48},
                                           LabelCase{-12, 1, -2}, LabelCase{-12, 2, 22}));

// The point number that reads `text`: drawn in blue, unlike every other text.
Drawn NumberText(const std::vector<Drawn>& drawn, const QString& text)
{
    // The colour is needed because the same digits also occur as length labels and table row
    // numbers.
    const auto found = std::find_if(drawn.begin(), drawn.end(), [&](const Drawn& item) {
        return item.kind == Drawn::Kind::Text && item.text == text && item.pen == QColor(64, 64, 255);
    });
    return found == drawn.end() ? Drawn{} : *found;
}

// The drawn marker of a point: the last 16-unit shape centred there.
Drawn MarkerAt(const std::vector<Drawn>& drawn, double x, double y)
{
    // Stays a default item of kind Other if nothing matches, which callers use to prove that a
    // marker was not drawn.
    Drawn marker;
    for (const Drawn& item : drawn) {
        // The width of 16 tells markers from the white clearing squares, which are 24 wide. The
        // centre is compared exactly: a marker at 610 spans 602 to 618, and the halves add up
        // without rounding.
        if ((item.kind == Drawn::Kind::Rect || item.kind == Drawn::Kind::Ellipse) && item.right - item.left == 16 &&
            item.CentreX() == x && item.CentreY() == y)
            marker = item;
    }
    return marker;
}

TEST_F(WorkingSheetTest, LeadInMovesTheStartDown)
{
    Add(0, 0, kStartMarker);
    Add(-12, 5);
    Add(20, 0);
    const std::vector<Drawn> drawn = Record(1, kHeightMm);
    // Length -12 is 2 mm before the start, so the start moves down by 2 x 100 units.
    EXPECT_EQ(MarkerAt(drawn, 610, T - 200).brush, QColor(255, 255, 0));   // the Start square
    EXPECT_EQ(TextsOf(drawn)[2], "0");   // the third black line
}

TEST_F(WorkingSheetTest, SecondPageShowsLength144AtTheTop)
{
    AddZigzag(48);   // lengths 0..141
    Add(144, 0);
    Add(170, 0);
    const std::vector<Drawn> drawn = Record(2, kHeightMm);
    // Length 144 is 144 x 100 / 6 = 2400 units, exactly the shift of page 2, so its point lands on
    // T.
    EXPECT_EQ(MarkerAt(drawn, 610, T).kind, Drawn::Kind::Ellipse);
    EXPECT_EQ(MarkerAt(drawn, 610, T - 433).brush, kRed);   // 170: trunc(170 x 100 / 6) - 2400 below T
}

TEST_F(WorkingSheetTest, MarkersAndSegments)
{
    // Lengths in multiples of 6 put the points on whole millimetres, 100 units apart, with nothing
    // to truncate. The fifth, plain point takes the red of the last point, so the End marker
    // before it is seen in its own colours.
    Add(0, 0, kStartMarker);
    Add(6, -22);
    Add(12, 0, kLoopMarker);
    Add(18, 22, kEndMarker);
    Add(24, 0);
    const std::vector<Drawn> drawn = Record(1, kHeightMm);

    const Drawn start = MarkerAt(drawn, 610, T);
    EXPECT_EQ(start.kind, Drawn::Kind::Rect);
    EXPECT_EQ(start.pen, QColor(0, 128, 0));
    EXPECT_EQ(start.brush, QColor(255, 255, 0));
    const Drawn normal = MarkerAt(drawn, 160, T - 100);   // width -22: 450 units left
    EXPECT_EQ(normal.kind, Drawn::Kind::Ellipse);
    EXPECT_EQ(normal.pen, kBlue);
    EXPECT_DOUBLE_EQ(normal.penWidth, 1.0);
    EXPECT_EQ(normal.brush, kBlue);
    const Drawn loop = MarkerAt(drawn, 610, T - 200);
    EXPECT_EQ(loop.pen, QColor(64, 64, 64));
    EXPECT_EQ(loop.brush, QColor(210, 210, 210));
    const Drawn end = MarkerAt(drawn, 1060, T - 300);
    EXPECT_EQ(end.pen, QColor(0, 128, 0));
    EXPECT_EQ(end.brush, QColor(0, 255, 0));
    const Drawn last = MarkerAt(drawn, 610, T - 400);
    EXPECT_EQ(last.kind, Drawn::Kind::Ellipse);
    EXPECT_EQ(last.pen, kRed);
    EXPECT_EQ(last.brush, kRed);

    // Each segment in the wide blue pen, then white squares of half size 12 around both ends.
    const auto segment = std::find_if(drawn.begin(), drawn.end(), [](const Drawn& item) {
        // Matches end points and direction exactly: a segment runs from the earlier point to the
        // later one.
        return item.kind == Drawn::Kind::Line && item.line == QLineF(610, T, 160, T - 100);
    });
    ASSERT_NE(segment, drawn.end());
    EXPECT_EQ(segment->pen, kBlue);
    EXPECT_DOUBLE_EQ(segment->penWidth, 4.0);
    // The primitive right after the segment is the square around its first end. With y up, bottom
    // is the smaller value and has to serve as the rectangle's y to give a positive height.
    const Drawn clear = *(segment + 1);
    EXPECT_EQ(clear.brush, kWhite);
    EXPECT_EQ(QRectF(clear.left, clear.bottom, clear.right - clear.left, clear.top - clear.bottom),
              QRectF(598, T - 12, 24, 24));
}

TEST_F(WorkingSheetTest, SegmentsBeyondThePointLimitAreThinAndRed)
{
    // Integer division packs the points closely: n = 499 gives length 149, still inside the 150
    // steps of page 1, so no segment is left out for lying off the band.
    for (int n = 0; n < 500; ++n)   // all within the first band
        Add(n * 3 / 10, n % 2 == 0 ? 10 : -10);
    const std::vector<Drawn> segments = [&] {
        std::vector<Drawn> found;
        for (const Drawn& item : Record(1, kHeightMm)) {
            if (item.kind == Drawn::Kind::Line && (item.pen == kBlue || item.pen == kRed))
                found.push_back(item);
        }
        return found;
    }();
    ASSERT_EQ(segments.size(), 499u);
    for (size_t step = 0; step < segments.size(); ++step) {
        // Segment 0 leads to point 2, hence the offset. The steps to points 498, 499 and 500 are
        // past the limit of 497 points, so the last three of the 499 segments are thin and red.
        const bool beyond = step + 2 >= 498;   // the step to point n = step + 2
        EXPECT_EQ(segments[step].pen, beyond ? kRed : kBlue) << "segment to point " << step + 2;
        EXPECT_DOUBLE_EQ(segments[step].penWidth, beyond ? 1.0 : 4.0);
    }
}

// What the masks would hide whole is not drawn; what reaches into the band is.
TEST_F(WorkingSheetTest, PartsOfThePatternOffTheBandAreLeftOut)
{
    for (int n = 0; n < 100; ++n)   // lengths 0 to 297: page 2 shows 144 to 294
        Add(3 * n, n % 2 == 0 ? 10 : -10);
    const std::vector<Drawn> drawn = Record(2, kHeightMm);
    QStringList numbers;
    for (const Drawn& item : drawn) {
        if (item.kind == Drawn::Kind::Text && item.pen == QColor(64, 64, 255))
            numbers << item.text;
    }
    // The band shows lengths 144 (point 49) to 294 (point 99); number 48 stands above it.
    EXPECT_EQ(numbers.front(), "49");
    // Point n + 1 has length 3n. Point 100, at 297, would stand 2550 units below T, under the
    // lower mask, so the numbers end at 99 and 49 to 99 makes 51.
    EXPECT_EQ(numbers.back(), "99");
    EXPECT_EQ(numbers.size(), 51);
    // The step from point 48 into the band is drawn whole, the one before it not at all.
    EXPECT_EQ(MarkerAt(drawn, 610 - 204, T + 50).kind, Drawn::Kind::Ellipse);
    EXPECT_EQ(MarkerAt(drawn, 610 + 204, T + 100).kind, Drawn::Kind::Other);
}

TEST_F(WorkingSheetTest, PointNumbersBesideThePoints)
{
    Add(0, 0);
    Add(6, -22);
    const std::vector<Drawn> drawn = Record(1, kHeightMm);
    const Drawn second = NumberText(drawn, "2");
    // The number starts 10 units right of the point and 5 above it: the point is at (160, T -
    // 100), and O - 115 is T + 5.
    ExpectLeftAt(second, 170, O - 115 - 100);
    EXPECT_NEAR(QFontMetricsF(second.font).height(), 28, 1.0);
    EXPECT_EQ(second.font.family(), ArialFamily());
}

TEST_F(WorkingSheetTest, TableOfThePoints)
{
    Add(0, 0, kStartMarker);
    Add(6, -22);
    Add(-3, 7, kLoopMarker);
    Add(30, 22, kEndMarker | kHighlightBit);
    const std::vector<Drawn> drawn = Record(1, kHeightMm);
    const QStringList texts = TextsOf(drawn);
    // The table's head, in the font of every label: Arial, 3.2 mm.
    for (const char* head : {"[mm]", "No.", "Width", "Length", "Attrb"}) {
        const Drawn text = FindText(drawn, head);
        EXPECT_EQ(text.kind, Drawn::Kind::Text) << head;
        EXPECT_NEAR(QFontMetricsF(text.font).height(), 32, 1.0) << head;
    }
    ExpectRightAt(FindText(drawn, "[mm]"), 1925, T2 + 40);
    ExpectRightAt(FindText(drawn, "Attrb"), 1520, T2 - 5);
    // The texts are padded, so the leading spaces are part of the match. Width is divided by 5 and
    // length by 6: -22 gives 4.4 and 6 gives 1.0. Row n has its top at O - 291 - 42n.
    ExpectRightAt(FindText(drawn, " 4.4"), 1300, O - 291 - 42 * 2);   // width -22, shown negated
    ExpectRightAt(FindText(drawn, "  1.0"), 1420, O - 291 - 42 * 2);
    ExpectRightAt(FindText(drawn, " 0.0"), 1300, O - 291 - 42);       // never "-0.0"
    const qsizetype loop = texts.indexOf("-1.4");
    ASSERT_GE(loop, 0);
    // Width, length and attribute follow each other row by row, so six texts from the third
    // point's width cover points 3 and 4: 7 / 5 negated is -1.4, and -3 / 6 is -0.5.
    EXPECT_EQ(texts.mid(loop, 6), (QStringList{"-1.4", " -0.5", "Loop", "-4.4", "  5.0", "End "}));
    ExpectRightAt(FindText(drawn, "Start"), 1520, O - 291 - 42);
    EXPECT_EQ(texts.count("Start"), 1);   // a highlighted End is still "End "
}

TEST_F(WorkingSheetTest, FifthPageNumbersRowsUpTo497)
{
    AddZigzag(497);
    const std::vector<Drawn> drawn = Record(5, kHeightMm);
    QStringList left, right;
    Drawn lastRow;
    int pointRows = 0;
    for (const Drawn& text : OfKind(drawn, Drawn::Kind::Text)) {
        // The first row's top is T2 - 47, so this limit keeps it and skips the head along with
        // everything above.
        if (text.top > T2 - 42)   // the head row
            continue;
        if (std::abs(text.right - 1196) < 1)
            left << text.text;
        if (std::abs(text.right - 1596) < 1) {
            right << text.text;
            lastRow = text;
        }
        // Counts the filled width cells of both halves of the table, which stand 400 units apart,
        // at 1300 and 1700. Page 5 holds points 401 to 497: 50 on the left and 47 on the right.
        if (std::abs(text.right - 1300) < 1 || std::abs(text.right - 1700) < 1)
            ++pointRows;
    }
    ASSERT_EQ(left.size(), 50);
    EXPECT_EQ(left.front(), "401");
    EXPECT_EQ(left.back(), "450");
    ASSERT_EQ(right.size(), 47);
    EXPECT_EQ(right.front(), "451");
    EXPECT_EQ(right.back(), "497");
    EXPECT_EQ(pointRows, 97);
    ExpectRightAt(lastRow, 1596, O - 291 - 42 * 47);
}

TEST_F(WorkingSheetTest, HeaderLinesWithTheirFormats)
{
    doc.SetTitle("Zigzag");
    doc.SetComment("wave 2");
    doc.m_header.wAutoWidth = 350;
    doc.m_header.wAutoLength = 250;
    doc.m_header.byThreadTension = 26;
    // Spacing is in length steps, so 12 / 6 reads as 2.0 mm; the widths and lengths above are
    // hundredths of a millimetre, and the tension is in tenths.
    doc.m_nSpacing = 12;
    AddZigzag(3);
    const std::vector<Drawn> drawn = Record(1, kHeightMm);
    const std::vector<Drawn> texts = OfKind(drawn, Drawn::Kind::Text);
    ASSERT_GE(texts.size(), 5u);
    const std::vector<Drawn> header(texts.end() - 5, texts.end());   // the header comes last
    EXPECT_EQ(header[0].text, "Zigzag   /   wave 2");
    ExpectLeftAt(header[0], 110, O + 10);
    EXPECT_EQ(header[1].text, "Page 1");
    ExpectLeftAt(header[1], 1760, O + 10);
    EXPECT_EQ(header[2].text, "Auto Width : 3.5 mm,  Auto Length : 2.5 mm");
    ExpectLeftAt(header[2], 1260, O - 50);
    EXPECT_EQ(header[3].text, "Thread Tension : 2.6,  Spacing :  2.0 mm");
    ExpectLeftAt(header[3], 1260, O - 100);
    // Checked for its place only; HeaderSettingsTest covers its words.
    ExpectLeftAt(header[4], 1260, O - 150);
}

struct SettingsCase {
    int stitchType;
    int maxSpeed;
    int needle;
    int foot;
    const char* line;
};

// Combines the shared fixture with parameters in the same way as LengthLabelTest.
class HeaderSettingsTest : public SheetFixture, public ::testing::WithParamInterface<SettingsCase> {};

TEST_P(HeaderSettingsTest, NamesTheMachineSettings)
{
    doc.m_header.byStitchType = static_cast<uint8_t>(GetParam().stitchType);
    doc.m_header.wMaxSpeed = static_cast<uint16_t>(GetParam().maxSpeed);
    doc.m_header.byNeedlePosition = static_cast<uint8_t>(GetParam().needle);
    doc.m_header.byPresserFoot = static_cast<uint8_t>(GetParam().foot);
    Add(0, 0);
    // Relies on the settings line being the last text of the page.
    EXPECT_EQ(TextsOf(Record(1, kHeightMm)).back(), GetParam().line);
}

// The cases include values without a name of their own: a speed of 600 reads 500 spm, needle
// positions 0 and 2 both read Center, foot 2 reads F like 6, and stitch type 0 reads Loop like 16.
INSTANTIATE_TEST_SUITE_P(
    Settings, HeaderSettingsTest,
    ::testing::Values(SettingsCase{0, 500, 2, 6, "500 spm,   Center,   Foot F,   Loop"},   // 0 is no One Spot here
                      SettingsCase{16, 700, 1, 1, "700 spm,   Left,   Foot A,   Loop"},
                      SettingsCase{17, 700, 3, 6, "700 spm,   Right,   Foot F,   One Spot"},
                      SettingsCase{18, 600, 0, 2, "500 spm,   Center,   Foot F,   Monogram"}));

TEST_F(WorkingSheetTest, MasksHideWhatLiesOutsideTheBand)
{
    AddZigzag(30);
    const std::vector<Drawn> drawn = Record(1, kHeightMm);
    // The full width from 0 to 1140 separates the two masks from text boxes and clearing squares,
    // which are white rectangles too.
    const auto isMask = [](const Drawn& item) {
        return item.kind == Drawn::Kind::Rect && item.brush == kWhite && item.left == 0 && item.right == 1140;
    };
    const auto first = std::find_if(drawn.begin(), drawn.end(), isMask);
    ASSERT_NE(first, drawn.end());
    ASSERT_TRUE(isMask(*(first + 1)));
    EXPECT_EQ(first->top, 5);
    // O - 112 is T + 8, half a marker above the first line, so a marker centred on T shows whole.
    EXPECT_EQ(first->bottom, O - 112);
    EXPECT_EQ((first + 1)->top, O - 2624);
    EXPECT_EQ((first + 1)->bottom, -2870 - 10);
    // Over the pattern and its numbers, under the table.
    const auto lastNumber = std::find_if(drawn.rbegin(), drawn.rend(), [](const Drawn& item) {
        return item.kind == Drawn::Kind::Text && item.pen == QColor(64, 64, 255);
    });
    // The distance from rend, less one, turns the reverse iterator into a forward index, so both
    // sides count from the start of the drawing.
    EXPECT_LT(drawn.rend() - lastNumber - 1, first - drawn.begin());
    // Searched from the first mask on: the line begins at x = 1130, inside the masks' right edge
    // at 1140, and drawn earlier it would lose its first 10 units.
    const auto tableLine = std::find_if(first, drawn.end(), [](const Drawn& item) {
        return item.kind == Drawn::Kind::Line && item.line.y1() == T2 && item.line.x1() == 1130;
    });
    EXPECT_NE(tableLine, drawn.end());
}

TEST_F(WorkingSheetTest, EmptyPatternPrintsTheFormOnly)
{
    const std::vector<Drawn> drawn = Record(1, kHeightMm);
    EXPECT_TRUE(OfKind(drawn, Drawn::Kind::Ellipse).empty());
    const QStringList texts = TextsOf(drawn);
    // 25 length labels, the table's 9 heads and 100 row numbers, 11 width labels.
    EXPECT_EQ(texts.size(), 25 + 9 + 100 + 11);
    EXPECT_EQ(texts.first(), "0");
    // With points the page would end with the header; here the width labels come last.
    EXPECT_EQ(texts.last(), "mm");
    EXPECT_FALSE(texts.contains("Page 1"));
    // Length labels stop at 24 on this page, so "100" can only be the last row number.
    EXPECT_EQ(texts.count("100"), 1);
    EXPECT_TRUE(OfKind(drawn, Drawn::Kind::Other).empty());
}

TEST_F(WorkingSheetTest, WidthLabelsReadFourToMinusFour)
{
    Add(0, 0);
    const std::vector<Drawn> all = Record(1, kHeightMm);
    // Cuts off everything before the width labels, because FindText returns the first match and
    // "4" is already a length label and a row number.
    const std::vector<Drawn> drawn(std::find_if(all.begin(), all.end(), [](const Drawn& item) { return item.text == "<x10>"; }),
                                   all.end());
    ExpectRightAt(FindText(drawn, "<x10>"), 158, O - 50);
    // Labels have the opposite sign of the stored widths: -20 steps is the line at x = 201, and it
    // reads 4.
    ExpectRightAt(FindText(drawn, "4"), 210, O - 75);
    ExpectRightAt(FindText(drawn, "-4"), 1026, O - 75);
    ExpectRightAt(FindText(drawn, "mm"), 1090, O - 75);
}

// Every text stands on an opaque white box of its own size. Texts drawn
// together come as a run of their boxes and then the texts in the same order;
// no box of a run reaches over a text before it in the run, so the page reads
// as if each text were drawn on its box in turn. The points one step apart
// put their numbers' boxes over each other.
TEST_F(WorkingSheetTest, TextsHaveAWhiteBackground)
{
    // Neighbouring numbers are about 17 units apart and their boxes 28 high, so each pair
    // overlaps. They pass only if a later box is not drawn in the same run after which the earlier
    // text follows.
    for (int n = 0; n < 12; ++n)
        Add(n, 0);
    const std::vector<Drawn> drawn = Record(1, kHeightMm);
    const auto isTextBox = [](const Drawn& item) {
        const double height = item.top - item.bottom;
        // Box heights are those of the two fonts, 3.2 mm for labels and 2.8 mm for point numbers.
        // The masks are far taller, and the clearing squares are 24 high.
        return item.kind == Drawn::Kind::Rect && item.brush == kWhite && !item.pen.isValid() &&
               (std::abs(height - 32) < 1 || std::abs(height - 28) < 1);
    };
    const auto area = [](const Drawn& item) {
        return QRectF(item.left, item.bottom, item.right - item.left, item.top - item.bottom);
    };
    struct Run {
        std::vector<Drawn> boxes, texts;
    };
    std::vector<Run> runs;
    bool inRun = false;
    for (const Drawn& item : drawn) {
        if (isTextBox(item)) {
            // A box after a text opens a new run; boxes that directly follow one another share
            // one.
            if (!inRun || !runs.back().texts.empty())
                runs.emplace_back();
            // Leaving out boxes without width keeps the boxes paired one to one with the recorded
            // texts.
            if (item.right > item.left)   // an empty text's box shows nothing
                runs.back().boxes.push_back(item);
            inRun = true;
        } else if (item.kind == Drawn::Kind::Text) {
            ASSERT_TRUE(inRun) << "no box under " << item.text.toStdString();
            runs.back().texts.push_back(item);
        } else {
            // Another primitive ends the run, so a text after it needs a new box of its own.
            inRun = false;
        }
    }
    int numbers = 0;
    for (const Run& run : runs) {
        ASSERT_EQ(run.boxes.size(), run.texts.size()) << run.texts.front().text.toStdString();
        for (size_t i = 0; i < run.texts.size(); ++i) {
            const Drawn& text = run.texts[i];
            const Drawn& box = run.boxes[i];
            numbers += text.pen == QColor(64, 64, 255);
            EXPECT_NEAR(box.left, text.left, 0.5) << text.text.toStdString();
            EXPECT_NEAR(box.top, text.top, 0.5) << text.text.toStdString();
            EXPECT_NEAR(box.right, text.right, 0.5) << text.text.toStdString();
            // Looks at later boxes only: the text's own box is meant to lie under it. Rectangles
            // that merely touch do not count as intersecting.
            for (size_t later = i + 1; later < run.boxes.size(); ++later) {
                EXPECT_FALSE(area(run.boxes[later]).intersects(area(text)))
                    << run.texts[later].text.toStdString() << "'s box over " << text.text.toStdString();
            }
        }
    }
    // Guards against passing with nothing compared: all twelve point numbers must have been among
    // the runs.
    EXPECT_EQ(numbers, 12);
}

TEST_F(WorkingSheetTest, JapaneseTextsTakeAJapaneseFace)
{
    ASSERT_FALSE(JapaneseFamily().isEmpty()) << "fonts-noto-cjk is installed by scripts/install-deps";
    doc.SetCodePage(932);
    doc.SetComment("波縫い");
    Add(0, 0);
    const std::vector<Drawn> drawn = Record(1, kHeightMm);
    // The Latin part in Arial, the Japanese one in the Japanese face, on one
    // white box of Arial's cell: the Japanese face's taller one would cover
    // the lines next to a label.
    const auto title = std::find_if(drawn.begin(), drawn.end(), [](const Drawn& item) {
        return item.kind == Drawn::Kind::Text && item.text.startsWith("FabDoc");
    });
    ASSERT_NE(title, drawn.end());
    // The one box comes directly before the first piece, and the pieces follow it without boxes
    // between them.
    const Drawn& box = *(title - 1);
    EXPECT_EQ(box.brush, QColor(255, 255, 255));
    EXPECT_NEAR(box.top - box.bottom, 32, 1.0);
    QString line;
    auto run = title;
    // Collects the consecutive text items of the line; the next primitive of another kind ends it.
    for (; run != drawn.end() && run->kind == Drawn::Kind::Text; ++run) {
        line += run->text;
        EXPECT_EQ(run->font.families().value(0), run->text.startsWith("FabDoc") ? ArialFamily() : JapaneseFamily());
        EXPECT_NEAR(run->baseline, title->baseline, 0.01) << "one baseline";
    }
    // The second piece begins where the first ends, so the change of face leaves no gap.
    EXPECT_NEAR((title + 1)->left, title->right, 0.5);
    EXPECT_NEAR(box.right, (run - 1)->right, 0.5);
    EXPECT_EQ(line, "FabDoc   /   波縫い");
}

// A sheet keeps its fonts and the texts they laid out from page to page;
// drawn again, at another resolution in between, a page is drawn the same.
TEST_F(WorkingSheetTest, PagesDrawnAgainAreTheSame)
{
    doc.SetCodePage(932);
    doc.SetComment("波縫い");
    AddZigzag(120);
    const std::vector<Drawn> first = Record(1, kHeightMm);
    // Half the default resolution of 600 dpi. Fonts or layouts kept from this page and reused
    // unscaled would show up as different boxes in the second recording.
    RecordingDevice coarse(200, kHeightMm, 300);
    QPainter painter(&coarse);
    sheet.PrintPage(painter, doc, 2);
    painter.end();
    const std::vector<Drawn> again = Record(1, kHeightMm);
    ASSERT_EQ(again.size(), first.size());
    for (size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(again[i].text, first[i].text) << i;
        EXPECT_EQ(again[i].font, first[i].font) << first[i].text.toStdString();
        // The rectangles merely carry four edges for one comparison; right and bottom take the
        // places of width and height.
        EXPECT_EQ(QRectF(again[i].left, again[i].top, again[i].right, again[i].bottom),
                  QRectF(first[i].left, first[i].top, first[i].right, first[i].bottom))
            << first[i].text.toStdString();
    }
    const std::vector<Drawn> coarseTexts = OfKind(coarse.Drawings(), Drawn::Kind::Text);
    const Drawn label = FindText(coarseTexts, "Length");
    ExpectRightAt(label, 1302 + 114, T2 - 5);
    EXPECT_NEAR(QFontMetricsF(label.font).height(), 32, 1.0);
}

TEST_F(WorkingSheetTest, TallerPagesAreCentred)
{
    Add(0, 0);
    // The offset is half of what exceeds 2624 units, downwards: 2970 - 2624 = 346 gives -173,
    // while 2500 is below the form's height and stays at 0.
    for (const auto& [heightMm, offset] : {std::pair{287.0, -123}, std::pair{250.0, 0}, std::pair{297.0, -173}}) {
        const std::vector<Drawn> texts = OfKind(Record(1, heightMm), Drawn::Kind::Text);
        // The last text is the header's settings line, 150 units below the offset.
        EXPECT_NEAR(texts.back().top, offset - 150, 1.0) << heightMm << " mm";
    }
}

TEST_F(WorkingSheetTest, PrintsThePagesAskedFor)
{
    AddZigzag(100);   // lengths up to 297: three bands
    // Brings the count to 150 points, which fill two tables; the three bands decide the number of
    // pages.
    for (int n = 0; n < 50; ++n)
        Add(297, 0);
    QTemporaryDir folder;
    // An empty QPageRanges stands for all pages. The page count stays 3 when a range prints just
    // two of them.
    for (const auto& [ranges, pages] : {std::pair{QPageRanges(), 3}, std::pair{QPageRanges::fromString("2-3"), 2}}) {
        const QString path = folder.filePath(QString::number(pages) + ".pdf");
        QPdfWriter writer(path);
        ASSERT_TRUE(sheet.Print(writer, doc, ranges));
        EXPECT_EQ(sheet.m_nPageCount, 3);
        EXPECT_EQ(PdfPageCount(path), pages) << ranges.toString().toStdString();
    }
}

TEST_F(WorkingSheetTest, PrintingAChangedPatternPreparesAgain)
{
    AddZigzag(30);
    sheet.Prepare(doc);
    EXPECT_EQ(sheet.m_nPageCount, 1);
    // Changes the pattern after Prepare; PrintPage has to notice the new count by itself, and 150
    // points need a second table.
    for (int n = 0; n < 120; ++n)   // 150 points
        Add(50, 0);
    RecordingDevice device(200, kHeightMm);
    QPainter painter(&device);
    sheet.PrintPage(painter, doc, 1);
    EXPECT_EQ(sheet.m_nPreparedCount, 150);
    EXPECT_EQ(sheet.m_nPageCount, 2);

    // The same count reaching further, and another title, count as changes too.
    doc.GetAt(1)->m_nY = 400;
    sheet.PrintPage(painter, doc, 1);
    EXPECT_EQ(sheet.m_nPrintMaxLength, 400);
    EXPECT_EQ(sheet.m_nPageCount, 3);
    doc.SetTitle("Renamed");
    sheet.PrintPage(painter, doc, 1);
    EXPECT_EQ(sheet.m_strPreparedTitle, "Renamed");
}

}  // namespace
