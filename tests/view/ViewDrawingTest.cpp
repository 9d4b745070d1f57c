/*
 * Renders the view into an image and compares single pixels with the expected colours. A test adds
 * points and sets modes, calls Render, then finds its pixels through the view's own geometry, so
 * the squares move with zoom and scroll position. They must therefore be computed after the last
 * change of either. Painting also fills some fields of the state, which may be read only after
 * Render.
 */
#include <QScrollBar>
#include <cmath>
#include <set>

#include "ViewFixture.h"

namespace {

const QRgb kWhite = Rgb(255, 255, 255);
const QRgb kBlue = Rgb(0, 0, 255);
const QRgb kPink = Rgb(255, 120, 250);
const QRgb kRed = Rgb(255, 0, 0);
const QRgb kDarkGreen = Rgb(0, 128, 0);
const QRgb kYellow = Rgb(255, 255, 0);
const QRgb kGreen = Rgb(0, 255, 0);
const QRgb kLightGrey = Rgb(200, 200, 200);
// Differs slightly from the pure red of the last point's disc, so a pixel tells which of the two
// was drawn.
const QRgb kHighlightRed = Rgb(250, 0, 0);

// A pixel of text in `color` drawn over white, at least half covered.
bool IsInk(QRgb pixel, QRgb color)
{
    // Coverage comes from the first channel where the text colour is not 255, since a full channel
    // looks the same in text and paper. For (64, 64, 255) a pixel (150, 150, 255) gives 105 / 191
    // = 0.55. White as the text colour has no such channel and yields false.
    const int channels[3][2] = {{qRed(pixel), qRed(color)}, {qGreen(pixel), qGreen(color)}, {qBlue(pixel), qBlue(color)}};
    double coverage = -1;
    for (const auto& c : channels) {
        if (c[1] != 255) {
            coverage = (255.0 - c[0]) / (255 - c[1]);
            break;
        }
    }
    // The upper limit leaves room for rounding and keeps other colours out: pure blue against (64,
    // 64, 255) gives 255 / 191 = 1.34, so a connecting line does not count as a number.
    if (coverage < 0.5 || coverage > 1.02)
        return false;
    for (const auto& c : channels) {
        // All channels must agree with the one coverage, within 3 for rounding. This rejects
        // colours that match in a single channel by chance.
        if (std::abs(c[0] - (255 - coverage * (255 - c[1]))) > 3)
            return false;
    }
    return true;
}

class ViewDrawing : public ViewFixture {
protected:
    // The square of the point's marker in viewport pixels, for the current zoom and scroll
    // position. A square kept from before a zoom or scroll points to the wrong pixels.
    QRect MarkerSquare(int length, int width) const
    {
        const ViewGeometry geometry = view->PrepareEditDC();
        return geometry.SquareToClient(geometry.ToLogical(length, width), geometry.MarkerHalfSize(), view->ScrollPosition());
    }
    // The larger square around a marker into which connecting lines do not run, so the pixels
    // between the two squares show the background.
    QRect ClearSquare(int length, int width) const
    {
        const ViewGeometry geometry = view->PrepareEditDC();
        return geometry.SquareToClient(geometry.ToLogical(length, width), geometry.ClearHalfSize(), view->ScrollPosition());
    }
    QRect HighlightSquare(int length, int width) const
    {
        const ViewGeometry geometry = view->PrepareEditDC();
        return geometry.SquareToClient(geometry.ToLogical(length, width), geometry.HighlightHalfSize(),
                                       view->ScrollPosition());
    }
    static QPoint Centre(const QRect& r) { return QPoint(r.x() + r.width() / 2, r.y() + r.height() / 2); }
    // Leaves a white ground. Pixel tests need this because grid lines and numbers would otherwise
    // cross the places they look at.
    void PlainBackground()
    {
        State().m_bShowGrid = false;
        State().m_bShowNumbers = false;
    }
    // The widest run of a colour in the row through a square's centre.
    static int WidthOf(const QImage& image, const QRect& square, QRgb color)
    {
        const int y = Centre(square).y();
        int count = 0;
        // Counts the matching pixels from 3 left of the square to 3 right of it. The margin makes
        // a marker that is drawn too wide give a number above the square's width.
        for (int x = square.left() - 3; x <= square.right() + 3; ++x)
            count += image.pixel(x, y) == color;
        return count;
    }
};

// Compares names instead of numbers, so a failure shows readable colours. There is no closing
// semicolon, which lets a caller append more text with <<. The point is evaluated three times and
// must have no side effects.
#define EXPECT_PIXEL(image, point, color)                                                                   \
    EXPECT_EQ(PixelName(image, point), ColorName(color)) << "at (" << (point).x() << ", " << (point).y() << ")"

TEST_F(ViewDrawing, WithoutADocumentOnlyTheBackgroundIsPainted)
{
    view->SetDocument(nullptr);
    const QImage image = Render();
    // Taken from the palette because the base colour depends on the platform's style. Every
    // seventh pixel in both directions is enough to hit any drawing of some size.
    const QRgb background = view->palette().color(QPalette::Base).rgb();
    for (int y = 0; y < image.height(); y += 7)
        for (int x = 0; x < image.width(); x += 7)
            ASSERT_EQ(image.pixel(x, y), background) << x << ", " << y;
}

TEST_F(ViewDrawing, TheGridMarksWholeMillimetresInBlackAndDarkerGrey)
{
    const QImage image = Render();
    const ViewGeometry geometry = view->PrepareEditDC();
    // A column between two length lines, well right of the width labels.
    const int column = PixelOfLogical(QPoint(geometry.LogicalX(40) + 8, 0)).x();
    for (int i = 0; i <= 22; ++i) {
        const int y = PixelOfLogical(QPoint(0, static_cast<int>(ViewGeometry::m_dWidthScale * i))).y();
        const int below = PixelOfLogical(QPoint(0, -static_cast<int>(ViewGeometry::m_dWidthScale * i))).y();
        const QRgb expected = i % 5 == 0 ? Rgb(0, 0, 0) : Rgb(192, 192, 192);
        EXPECT_PIXEL(image, QPoint(column, y), expected);
        EXPECT_PIXEL(image, QPoint(column, below), expected);
    }
    // Length lines, between the width lines 1 and 2.
    const int row = PixelOfLogical(QPoint(0, 30)).y();
    // Covers two periods of six: 30, 36 and 42 are the darker lines and the ten between them are
    // light grey.
    for (int k = 30; k <= 42; ++k) {
        const int x = PixelOfLogical(QPoint(geometry.LogicalX(k), 0)).x();
        EXPECT_PIXEL(image, QPoint(x, row), k % 6 == 0 ? Rgb(128, 128, 128) : Rgb(192, 192, 192));
    }
    // Nothing above and below the grid.
    EXPECT_PIXEL(image, QPoint(column, PixelOfLogical(QPoint(0, 460)).y()), kWhite);
}

TEST_F(ViewDrawing, GridLabelsCoverTheLinesBehindThem)
{
    const QImage image = Render();
    const ViewGeometry geometry = view->PrepareEditDC();
    // " 0mm" sits on the centre line at the left edge: its cell hides the black line.
    const int centreRow = PixelOfLogical(QPoint(0, 0)).y();
    std::set<QRgb> colors;
    // The first 20 pixels lie inside the label's cell. Without a filled cell the black centre line
    // would run through them.
    for (int x = 0; x < 20; ++x)
        colors.insert(image.pixel(x, centreRow));
    EXPECT_FALSE(colors.count(Rgb(0, 0, 0)));
    // The label colour is there, in the cell of the topmost label ("-4mm").
    const QPoint top = PixelOfLogical(QPoint(geometry.FromClient(QPoint(0, 0), view->ScrollPosition()).x(),
                                             20 + static_cast<int>(4 * 5 * ViewGeometry::m_dWidthScale)));
    bool labelBlue = false;
    // A single pixel of the exact colour is enough, because most pixels of smoothed text are mixed
    // with the background.
    for (int y = top.y(); y < top.y() + 12; ++y)
        for (int x = 0; x < 30; ++x)
            labelBlue = labelBlue || image.pixel(x, y) == Rgb(100, 100, 255);
    EXPECT_TRUE(labelBlue);
}

TEST_F(ViewDrawing, OnePointIsOneRedDiscAndNothingElse)
{
    PlainBackground();
    // A single point is also the last one, which is why its disc is red and not blue.
    Add(0, 3);
    const QImage image = Render();
    const QRect square = MarkerSquare(0, 3);
    int red = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = image.pixel(x, y);
            if (c == kWhite)
                continue;
            // Anything but white or pure red fails, so the disc's edge must be drawn without mixed
            // colours. One pixel around the square is allowed for rounding.
            ASSERT_EQ(c, kRed) << "stray " << ColorName(c) << " at " << x << ", " << y;
            ASSERT_TRUE(square.adjusted(-1, -1, 1, 1).contains(x, y)) << x << ", " << y;
            ++red;
        }
    }
    EXPECT_GT(red, 12);
    EXPECT_PIXEL(image, Centre(square), kRed);
}

TEST_F(ViewDrawing, StartNormalNormalEnd)
{
    PlainBackground();
    Add(0, 0, kStartMarker);
    Add(12, 0);
    Add(24, 10);
    Add(36, 10, kEndMarker);
    for (bool moveMode : {false, true}) {
        State().m_bMoveMode = moveMode;
        const QImage image = Render();
        const QRect start = MarkerSquare(0, 0);
        EXPECT_PIXEL(image, Centre(start), kYellow);
        EXPECT_PIXEL(image, start.topLeft(), kDarkGreen);
        // Move mode changes the fill of ordinary points alone. The connecting line is checked as
        // blue in both rounds.
        const QRgb disc = moveMode ? kPink : kBlue;
        EXPECT_PIXEL(image, Centre(MarkerSquare(12, 0)), disc);
        EXPECT_PIXEL(image, Centre(MarkerSquare(24, 10)), disc);
        // The red disc lies over the End point's square.
        const QRect end = MarkerSquare(36, 10);
        EXPECT_PIXEL(image, Centre(end), kRed);
        EXPECT_PIXEL(image, end.topLeft(), kDarkGreen);
        // The segment between the first two stops short of both markers.
        const int row = Centre(start).y();
        // Both points have width 0, so the line is horizontal and one pixel row shows the line and
        // the gaps at both ends.
        EXPECT_PIXEL(image, QPoint((start.right() + MarkerSquare(12, 0).left()) / 2, row), kBlue);
        for (int x = start.right() + 1; x <= ClearSquare(0, 0).right(); ++x)
            EXPECT_PIXEL(image, QPoint(x, row), kWhite);
        for (int x = ClearSquare(12, 0).left(); x < MarkerSquare(12, 0).left(); ++x)
            EXPECT_PIXEL(image, QPoint(x, row), kWhite);
    }
}

TEST_F(ViewDrawing, TheEndPointsSquareShowsAroundTheRedDisc)
{
    PlainBackground();
    Add(0, 0);
    Add(6, 0, kEndMarker);
    SetZoom(2.5);
    view->verticalScrollBar()->setValue(PixelOf(0, 0).y() + view->ScrollPosition().y() - 200);
    const QImage image = Render();
    const QRect end = MarkerSquare(6, 0);
    EXPECT_PIXEL(image, Centre(end), kRed);
    EXPECT_PIXEL(image, end.topLeft(), kDarkGreen);
    // One pixel in from the corner lies inside the dark green border, where the round disc does
    // not reach, so the square's own fill shows.
    EXPECT_PIXEL(image, end.topLeft() + QPoint(1, 1), kGreen);
    EXPECT_PIXEL(image, end.bottomRight() - QPoint(1, 1), kGreen);
}

TEST_F(ViewDrawing, TheMovedPointIsTheRedOne)
{
    PlainBackground();
    for (int n = 0; n < 5; ++n)
        Add(n * 12, n % 2 ? 8 : -8);
    State().m_bDragging = true;
    // Counts from 1, so 3 is the point at length 24. The last point at 48 loses its red disc while
    // another one is being moved.
    State().m_nDragIndex = 3;
    const QImage image = Render();
    EXPECT_PIXEL(image, Centre(MarkerSquare(24, -8)), kRed);
    EXPECT_PIXEL(image, Centre(MarkerSquare(48, -8)), kBlue);
}

TEST_F(ViewDrawing, PointsBeyondTheLimitOfTheFileAreRed)
{
    PlainBackground();
    // 490 points piled up at the start, then a zigzag to point 500.
    for (int n = 1; n <= 490; ++n)
        Add(0, 0);
    for (int n = 491; n <= 500; ++n)
        Add((n - 490) * 12, n % 2 ? 10 : -10);
    const QImage image = Render();
    auto midway = [&](int from, int to) {
        // Holds from point 491 on: odd points lie at width 10 and even ones at -10, 12 lengths
        // apart. The middle of a segment is far from both markers. Point 490 lies on the pile at
        // width 0 and does not fit the formula.
        const int a = (from - 490) * 12, b = (to - 490) * 12;
        return (PixelOf(a, from % 2 ? 10 : -10) + PixelOf(b, to % 2 ? 10 : -10)) / 2;
    };
    EXPECT_PIXEL(image, midway(496, 497), kBlue);
    // A segment takes its colour from the point it starts at: 496 to 497 is still blue, 497 to 498
    // is red.
    EXPECT_PIXEL(image, midway(497, 498), kRed);
    EXPECT_PIXEL(image, midway(498, 499), kRed);
    EXPECT_PIXEL(image, midway(499, 500), kRed);
    // Outlines: blue up to point 496, red from 497 on; fills stay blue.
    const QRect p496 = MarkerSquare(6 * 12, -10);
    const QRect p497 = MarkerSquare(7 * 12, 10);
    // The leftmost pixel of the middle row belongs to the outline, and the gap keeps connecting
    // lines away from it.
    EXPECT_PIXEL(image, QPoint(p496.left(), Centre(p496).y()), kBlue);
    EXPECT_PIXEL(image, QPoint(p497.left(), Centre(p497).y()), kRed);
    EXPECT_PIXEL(image, Centre(p497), kBlue);
}

TEST_F(ViewDrawing, MarkerSizesFollowTheZoomUpToALimit)
{
    PlainBackground();
    Add(0, 0);
    struct Case {
        double zoom;
        int pixels;   // 2 x half size x 0.4, give or take the rounding of each edge
    };
    for (const Case c : {Case{0.7, 4}, Case{1.0, 6}, Case{5.0, 12}}) {
        SetZoom(c.zoom);
        // At zoom 5 the drawing is taller than the view and the point might be out of sight. At
        // the two smaller zooms the scroll bar has no range, so this changes nothing.
        view->verticalScrollBar()->setValue(PixelOf(0, 0).y() + view->ScrollPosition().y() - 200);
        const QImage image = Render();
        const QRect square = MarkerSquare(0, 0);
        // From zoom 1.0 to 5.0 the marker only doubles from 6 to 12 pixels, where scaling alone
        // would give 30.
        EXPECT_NEAR(square.width(), c.pixels, 1) << "zoom " << c.zoom;
        EXPECT_EQ(WidthOf(image, square, kRed), square.width()) << "zoom " << c.zoom;
    }
}

TEST_F(ViewDrawing, TheSpaceLineRunsFromTheFirstLoopPointToTheStartHeight)
{
    PlainBackground();
    Add(0, 0);
    Add(12, 12, kStartMarker);
    Add(24, 0);
    Add(36, -12, kLoopMarker);
    Add(48, 0, kEndMarker);
    doc.m_nSpacing = 0;
    State().m_bSpaceLine = true;
    const QImage image = Render();
    const ViewGeometry geometry = view->PrepareEditDC();
    // Painting stores these positions, so they are current only after Render. The mark stands at
    // the Loop point's length plus the spacing, here 36 + 0.
    EXPECT_EQ(State().m_nRepeatMarkX, geometry.LogicalX(36));
    EXPECT_EQ(State().m_nRepeatMarkY, geometry.LogicalY(-12));
    EXPECT_EQ(State().m_nStartMarkY, geometry.LogicalY(12));
    // A Start marker straight above the Loop point at the Start point's height.
    const QRect marker = MarkerSquare(36, 12);
    EXPECT_PIXEL(image, Centre(marker), kYellow);
    EXPECT_PIXEL(image, marker.topLeft(), kDarkGreen);
    // Between them a dotted blue line with white gaps, three pixels each.
    const int x = PixelOf(36, 0).x();
    std::string dots;
    // Runs down from below the upper marker to the gap around the Loop point. The pixels become
    // letters so that the pattern can be searched as text and shown whole on failure.
    for (int y = marker.bottom() + 1; y < ClearSquare(36, -12).top(); ++y) {
        const QRgb c = image.pixel(x, y);
        ASSERT_TRUE(c == kBlue || c == kWhite) << ColorName(c) << " at " << y;
        dots += c == kBlue ? 'B' : '.';
    }
    // The scan may cut the runs at its ends, so one complete stretch is looked for, and the next
    // two checks rule out runs longer than three.
    EXPECT_NE(dots.find("BBB...BBB"), std::string::npos) << dots;
    EXPECT_EQ(dots.find("BBBB"), std::string::npos) << dots;
    EXPECT_EQ(dots.find("...."), std::string::npos) << dots;

    // The spacing moves the marker along.
    doc.m_nSpacing = 6;
    // The length is now 36 + 6 = 42 while the height stays that of the Start point. A new Render
    // is needed to see it.
    EXPECT_PIXEL(Render(), Centre(MarkerSquare(42, 12)), kYellow);
}

TEST_F(ViewDrawing, TheSpaceLineFallsBackToTheFirstAndLastPoints)
{
    PlainBackground();
    Add(0, -8);
    Add(12, 0);
    Add(24, 8);
    doc.m_nSpacing = 0;
    State().m_bSpaceLine = true;
    const QImage image = Render();
    // No Start point: the first point's height; no Loop or End point: from the last point.
    EXPECT_EQ(State().m_nStartMarkY, view->PrepareEditDC().LogicalY(-8));
    EXPECT_EQ(State().m_nRepeatMarkX, view->PrepareEditDC().LogicalX(24));
    // No point lies at this place, the last one being at width 8, so yellow here can come only
    // from the space line's marker.
    EXPECT_PIXEL(image, Centre(MarkerSquare(24, -8)), kYellow);
    // In insert mode the line is hidden.
    State().m_bInsertMode = true;
    State().m_nInsertPos = 2;
    EXPECT_NE(Render().pixel(Centre(MarkerSquare(24, -8))), kYellow);
}

TEST_F(ViewDrawing, HighlightMarksByAttribute)
{
    PlainBackground();
    Add(0, 0, kStartMarker | kHighlightBit);
    Add(12, 0, kHighlightBit);
    Add(24, 0, kLoopMarker | kHighlightBit);
    Add(36, 0);
    Add(48, 0, kEndMarker | kHighlightBit);
    State().m_bHighlight = true;
    const QImage image = Render();
    struct Case {
        int length;
        QRgb fill;
    };
    // The fill depends on the marker type, the outline does not. The point at 48 is the last one,
    // yet shows green: the highlight lies over its red disc.
    for (const Case c : {Case{0, kYellow}, Case{12, kWhite}, Case{24, kLightGrey}, Case{48, kGreen}}) {
        const QRect mark = HighlightSquare(c.length, 0);
        EXPECT_PIXEL(image, Centre(mark), c.fill) << "length " << c.length;
        EXPECT_PIXEL(image, QPoint(mark.left(), Centre(mark).y()), kHighlightRed) << "length " << c.length;
    }
    // A square mark is square: its corner is red too. A disc's corner is not.
    EXPECT_PIXEL(image, HighlightSquare(48, 0).topLeft(), kHighlightRed);
    EXPECT_NE(image.pixel(HighlightSquare(12, 0).topLeft()), kHighlightRed);
    EXPECT_PIXEL(image, Centre(MarkerSquare(36, 0)), kBlue);   // not highlighted

    State().m_bHighlight = false;
    EXPECT_PIXEL(Render(), Centre(MarkerSquare(48, 0)), kRed);
}

TEST_F(ViewDrawing, AnEarlierPointsHighlightLiesOverALaterOnes)
{
    PlainBackground();
    Add(0, 0, kStartMarker | kHighlightBit);
    Add(0, 0, kEndMarker | kHighlightBit);
    State().m_bHighlight = true;
    // Both marks share one place. Yellow belongs to the first point's Start mark, so the later End
    // mark must lie beneath it.
    EXPECT_PIXEL(Render(), Centre(HighlightSquare(0, 0)), kYellow);
}

TEST_F(ViewDrawing, InsertModeDrawsUpToTheInsertionPoint)
{
    PlainBackground();
    for (int n = 0; n < 8; ++n)
        Add(n * 12, 0, kHighlightBit);
    State().m_bHighlight = true;
    State().m_bInsertMode = true;
    // Four points are kept before the insertion place and the fifth is drawn as the last. The bits
    // are set on all eight, so a missing mark is due to insert mode and not to the data.
    State().m_nInsertPos = 4;
    const QImage image = Render();
    for (int n = 0; n < 4; ++n)
        EXPECT_PIXEL(image, QPoint(HighlightSquare(n * 12, 0).left(), PixelOf(n * 12, 0).y()), kHighlightRed) << n;
    // The fifth point (1-based) is the last drawn, the red disc, without a highlight.
    EXPECT_PIXEL(image, Centre(MarkerSquare(48, 0)), kRed);
    // The highlight reaches further out than the marker but stays within the gap, so without it
    // this pixel is background.
    EXPECT_PIXEL(image, QPoint(HighlightSquare(48, 0).left(), PixelOf(48, 0).y()), kWhite);
    for (int n = 5; n < 8; ++n)
        EXPECT_PIXEL(image, Centre(MarkerSquare(n * 12, 0)), kWhite) << n;
}

TEST_F(ViewDrawing, NumbersTakeTheModeColourAndTheMovedPointIsRed)
{
    State().m_bShowGrid = false;
    Add(0, -10);
    Add(24, 10);
    Add(48, -10);
    // The number's cell starts right of the point and above it.
    auto inkNear = [&](const QImage& image, int length, int width, QRgb color) {
        const QPoint at = PixelOf(length, width);
        // The box begins 4 pixels right of the point and reaches from 14 pixels above to 3 below,
        // enough for one digit. Text is smoothed, hence IsInk instead of an exact comparison.
        for (int y = at.y() - 14; y < at.y() + 4; ++y)
            for (int x = at.x() + 4; x < at.x() + 16; ++x)
                if (IsInk(image.pixel(x, y), color))
                    return true;
        return false;
    };
    const QRgb pointMode = Rgb(64, 64, 255);
    const QRgb moveMode = Rgb(160, 0, 160);
    EXPECT_TRUE(inkNear(Render(), 24, 10, pointMode));
    State().m_bMoveMode = true;
    // Names the second point, counted from 1, without m_bDragging being set. Its number turns red
    // already, while the others take the colour of move mode.
    State().m_nDragIndex = 2;
    const QImage moving = Render();
    EXPECT_TRUE(inkNear(moving, 0, -10, moveMode));
    EXPECT_FALSE(inkNear(moving, 0, -10, pointMode));
    EXPECT_TRUE(inkNear(moving, 24, 10, kRed));
    EXPECT_FALSE(inkNear(moving, 24, 10, moveMode));
}

TEST_F(ViewDrawing, HighlightedNumbersAreRed)
{
    State().m_bShowGrid = false;
    Add(0, -10);
    Add(24, 10, kHighlightBit);
    State().m_bHighlight = true;
    const QImage image = Render();
    const QPoint at = PixelOf(24, 10);
    bool red = false, blue = false;
    for (int y = at.y() - 14; y < at.y() + 4; ++y) {
        for (int x = at.x() + 5; x < at.x() + 16; ++x) {
            // The outline of the highlight does not count as ink: its red channel of 250 is 5 away
            // from the expected 255, and IsInk allows 3. So the red found here comes from the
            // number.
            red = red || IsInk(image.pixel(x, y), kRed);
            blue = blue || IsInk(image.pixel(x, y), Rgb(64, 64, 255));
        }
    }
    EXPECT_TRUE(red);
    EXPECT_FALSE(blue);
}

}  // namespace
