#pragma once

#include <QPoint>

// How far a pattern reaches along its length, and how many points it has:
// what the working sheet's pages are laid out from. Both lengths count from 0,
// so minLength <= 0 <= maxLength.
struct SheetExtent {
    int minLength = 0;
    int maxLength = 0;
    int count = 0;

    friend bool operator==(const SheetExtent&, const SheetExtent&) = default;
};

// Where everything of one page of the working sheet stands. Sheet coordinates:
// one unit is 0.1 mm of paper, (0, 0) is the top-left corner of the printable
// area, x grows to the right and y upwards, so the page lies at y <= 0.
//
// Each page shows a band of the pattern drawn ten times enlarged, 145 length
// steps further down the pattern than the page before, beside a table of the
// next 100 points in two groups of 50 rows.
class SheetLayout {
public:
    static constexpr int kLengthPerPage = 145;   // length steps per page
    static constexpr int kRowsPerGroup = 50;
    static constexpr int kRowsPerPage = 2 * kRowsPerGroup;
    static constexpr int kLengthLabels = 25;     // one per black length line
    static constexpr int kBandDepth = 2500;      // the band's grid below its top T

    // drawingHeight: the printable area's height in sheet units (negative).
    SheetLayout(const SheetExtent& extent, int page, int drawingHeight);

    // O: 0, or half the height beyond 262.3 mm on taller pages, which centres the layout.
    static int YOffsetFor(int drawingHeight);
    // B: the part of the pattern before length 0, in 0.1 mm of the pattern
    // rounded up to whole millimetres.
    static int LeadInOf(int minLength);
    // S: the vertical shift of the pattern on the page, a whole number of
    // printed centimetres (pattern millimetres), so grid lines fall on points.
    static int PatternShiftOf(int leadIn, int page);
    // Pages for the table rows and pages for the length: the fewest pages
    // whose bands together reach the pattern's largest length.
    static int PageCount(const SheetExtent& extent);
    // Sheet units below the band's top at which a length coordinate stands
    // on the first page when there is no lead-in: trunc(length x 100/6).
    static int LengthUnits(int length);

    int Page() const { return m_nPage; }
    int DrawingHeight() const { return m_nDrawingHeight; }
    int YOffset() const { return m_nYOffset; }   // O
    int Top() const { return m_nYOffset - 120; }   // T, the top of the band
    int LeadIn() const { return m_nLeadIn; }     // B
    int PatternShift() const { return m_nShift; }   // S

    // --- The band ---------------------------------------------------------
    static constexpr int kCentreX = 610;
    // x of width grid line i (0..22) right of the centre line; the same
    // distance left of it is the line for -i.
    static int WidthLineOffset(int i);
    // Length grid lines k run from FirstLengthLine() to kLastLengthLine, one per length step.
    static constexpr int kLastLengthLine = kLengthPerPage + 10;
    int FirstLengthLine() const { return m_nPage == 1 ? 0 : -2; }
    int LengthLineY(int k) const;
    // The pattern length in whole millimetres at black length line i (0..24)
    // and where its label stands (aligned right).
    int LengthLabel(int i) const;
    QPoint LengthLabelAt(int i) const;
    // A point of the pattern, and the top-left corner of its number.
    QPoint PointAt(int width, int length) const;
    QPoint NumberAt(int width, int length) const;
    // True for a part of the pattern or its numbers, from y = highest down to
    // y = lowest, that lies wholly above or below the band: the masks paint
    // over it (they span the width of the pattern and its numbers), so it
    // need not be drawn at all, and the page of a long pattern costs no more
    // than one band.
    bool IsUnderMasks(int highest, int lowest) const;

    // --- The table --------------------------------------------------------
    int TableTop() const { return m_nYOffset - 286; }   // T2
    // group 0 is the left one, 1 the right one.
    static int TableGroupX(int group) { return group == 0 ? 1420 : 1820; }
    // 0-based index of the point in row 1 of a group; 1-based number of its row.
    int FirstPointOf(int group) const;
    int FirstRowNumberOf(int group) const { return FirstPointOf(group) + 1; }
    // y of table row r (1..50): the row number and the point's texts.
    int RowY(int row) const { return m_nYOffset - 291 - 42 * row; }

private:
    int m_nPage;
    int m_nDrawingHeight;
    int m_nYOffset;
    int m_nLeadIn;
    int m_nShift;
};
