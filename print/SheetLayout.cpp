#include "SheetLayout.h"

#include <algorithm>
#include <cstdint>

#include "document/DrawingUnits.h"

namespace {

constexpr int kTallPage = -2623;   // drawing rectangles taller than 262.3 mm are centred

int Trunc(double value)
{
    return static_cast<int>(value);
}

}  // namespace

SheetLayout::SheetLayout(const SheetExtent& extent, int page, int drawingHeight)
    : m_nPage(page),
      m_nDrawingHeight(drawingHeight),
      m_nYOffset(YOffsetFor(drawingHeight)),
      m_nLeadIn(LeadInOf(extent.minLength)),
      m_nShift(PatternShiftOf(m_nLeadIn, page))
{
}

int SheetLayout::YOffsetFor(int drawingHeight)
{
    return drawingHeight < kTallPage ? (drawingHeight - kTallPage) / 2 : 0;
}

int SheetLayout::LeadInOf(int minLength)
{
    if (minLength >= 0)
        return 0;
    return ((9 - (minLength * 50) / 30) / 10) * 10;
}

// In 64 bits: the page's own offset, 72,500 / 30 units a page, passes the
// range of int for very long patterns.
int SheetLayout::PatternShiftOf(int leadIn, int page)
{
    const int64_t pageOffset = (int64_t{page - 1} * kLengthPerPage * 500) / 30;
    return static_cast<int>(((int64_t{leadIn} * 10 - pageOffset) / 100) * 100);
}

int SheetLayout::LengthUnits(int length)
{
    return Trunc(length * units::kLogicalPerLengthStep);
}

// Consecutive bands start at most 2500 units apart and each shows 2504 units
// below its top, so the pages leave no gap between them; the first page shows
// the lead-in. The pattern is on the sheet whole once the last band's grid
// reaches its largest length.
int SheetLayout::PageCount(const SheetExtent& extent)
{
    const int byCount = (extent.count + kRowsPerPage - 1) / kRowsPerPage;
    const int leadIn = LeadInOf(extent.minLength);
    const int deepest = LengthUnits(extent.maxLength);
    int byLength = 1;
    while (deepest + PatternShiftOf(leadIn, byLength) > kBandDepth)
        ++byLength;
    return std::max(byCount, byLength);
}

int SheetLayout::WidthLineOffset(int i)
{
    return i * 90 * 10 / 44;
}

int SheetLayout::LengthLineY(int k) const
{
    return Top() - k * 500 / 30;
}

int SheetLayout::LengthLabel(int i) const
{
    return ((kLengthPerPage * (m_nPage - 1)) * 50 / 30 - m_nLeadIn + 10 * i) / 10;
}

QPoint SheetLayout::LengthLabelAt(int i) const
{
    return {140, m_nYOffset - 114 - 100 * i};
}

QPoint SheetLayout::PointAt(int width, int length) const
{
    return {kCentreX + Trunc(width * units::kLogicalPerWidthStep), Top() - (LengthUnits(length) + m_nShift)};
}

QPoint SheetLayout::NumberAt(int width, int length) const
{
    return {620 + Trunc(width * units::kLogicalPerWidthStep), m_nYOffset - 115 - (LengthUnits(length) + m_nShift)};
}

bool SheetLayout::IsUnderMasks(int highest, int lowest) const
{
    constexpr int kMargin = 4;   // beyond the widest pen and the masks' edge pixels
    return lowest > m_nYOffset - 112 + kMargin || highest < m_nYOffset - 2624 - kMargin;
}

int SheetLayout::FirstPointOf(int group) const
{
    return kRowsPerPage * (m_nPage - 1) + kRowsPerGroup * group;
}
