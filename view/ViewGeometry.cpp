/*
 * Converts between pattern steps, logical units and client pixels, using the zoom and screen
 * metrics given at construction, which no method changes. Pattern positions become zoomed logical
 * units, then pixels measured from the window origin with the scroll taken off; client positions
 * run the same path backwards. Scroll anchors have the zoom divided out, so one taken at one zoom
 * gives the matching scroll position at another.
 */
#include "ViewGeometry.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// a * b / c rounded to the nearest integer, half-way away from zero, the way
// the platform scales between logical units and pixels. In doubles: the
// product is exact, and a quotient that is not exactly half-way lies at least
// 1 / c away from it, far more than the division's rounding error.
int MulDiv(int a, int b, int c)
{
    if (c == 0)
        return 0;
    return static_cast<int>(std::round(static_cast<double>(a) * b / c));
}

// Cuts towards zero, so -2.7 becomes -2 and positions on both sides of zero shrink alike.
int Trunc(double v)
{
    return static_cast<int>(v);
}

}  // namespace

ViewGeometry::ViewGeometry(double zoom, const ScreenMetrics& screen) : m_dZoom(zoom), m_screen(screen) {}

int ViewGeometry::Tenths() const
{
    return Trunc(m_dZoom * 10);
}

int ViewGeometry::LogicalX(int length) const
{
    // The offset joins after scaling, so it stays 15 at every zoom and LengthFromLogical must take
    // it off before dividing.
    return Trunc(length * m_dFeedScale * m_dZoom) + m_nFeedOffset;
}

int ViewGeometry::LogicalY(int width) const
{
    return Trunc(width * m_dWidthScale * m_dZoom);
}

int ViewGeometry::WidthFromLogical(double y) const
{
    const double v = y / m_dZoom;
    // Adding half a step away from zero before the cut rounds to the nearest step. Zero takes the
    // lower branch, where minus half a step still cuts to 0.
    if (v > 0)
        return Trunc((v + m_dWidthHalf) / m_dWidthScale);
    return Trunc((v - m_dWidthHalf) / m_dWidthScale);
}

int ViewGeometry::LengthFromLogical(double x) const
{
    const double v = (x - m_nFeedOffset) / m_dZoom;
    if (v > 0)
        return Trunc((v + m_dFeedHalf) / m_dFeedScale);
    return Trunc((v - m_dFeedHalf) / m_dFeedScale);
}

QPoint ViewGeometry::WindowOrigin() const
{
    return {-Trunc(m_dFeedScale * 100 * m_dZoom), Trunc(m_dZoom * 500)};
}

QSize ViewGeometry::TotalLogicalSize() const
{
    return {Trunc(m_dZoom * 326.1 * 100), Trunc(m_dZoom * 10 * 100)};
}

QSize ViewGeometry::TotalPixelSize() const
{
    const QSize total = TotalLogicalSize();
    return {ToPixelsX(total.width()), ToPixelsY(total.height())};
}

QSize ViewGeometry::PagePixelSize() const
{
    return {ToPixelsX(100), ToPixelsY(20)};
}

QSize ViewGeometry::LinePixelSize() const
{
    return {ToPixelsX(50), ToPixelsY(20)};
}

int ViewGeometry::ToPixelsX(int logical) const
{
    return MulDiv(logical, m_screen.horzResPx, m_screen.horzSizeMm * 10);
}

int ViewGeometry::ToPixelsY(int logical) const
{
    return MulDiv(logical, m_screen.vertResPx, m_screen.vertSizeMm * 10);
}

int ViewGeometry::FromPixelsX(int pixels) const
{
    return MulDiv(pixels, m_screen.horzSizeMm * 10, m_screen.horzResPx);
}

int ViewGeometry::FromPixelsY(int pixels) const
{
    return MulDiv(pixels, m_screen.vertSizeMm * 10, m_screen.vertResPx);
}

QPoint ViewGeometry::ToClient(QPoint logical, QPoint scroll) const
{
    const QPoint origin = WindowOrigin();
    // The scroll is subtracted after rounding to pixels, so scrolling shifts a shape without
    // changing its size.
    return {ToPixelsX(logical.x() - origin.x()) - scroll.x(), ToPixelsY(origin.y() - logical.y()) - scroll.y()};
}

QPoint ViewGeometry::FromClient(QPoint client, QPoint scroll) const
{
    const QPoint origin = WindowOrigin();
    return {FromPixelsX(client.x() + scroll.x()) + origin.x(), origin.y() - FromPixelsY(client.y() + scroll.y())};
}

QRect ViewGeometry::ToClientRect(QPoint corner1, QPoint corner2, QPoint scroll) const
{
    const QPoint a = ToClient(corner1, scroll);
    const QPoint b = ToClient(corner2, scroll);
    const int left = std::min(a.x(), b.x());
    const int top = std::min(a.y(), b.y());
    return {left, top, std::max(a.x(), b.x()) - left, std::max(a.y(), b.y()) - top};
}

QRect ViewGeometry::SquareToClient(QPoint centre, int half, QPoint scroll) const
{
    return ToClientRect(centre - QPoint(half, half), centre + QPoint(half, half), scroll);
}

int ViewGeometry::HeightToPixels(int logical) const
{
    return ToPixelsY(logical);
}

QPoint ViewGeometry::ScrollPositionLogical(QPoint scroll) const
{
    return {FromPixelsX(scroll.x()), -FromPixelsY(scroll.y())};
}

int ViewGeometry::ScrollForAnchor(int anchorMm) const
{
    // With 1000 pixels over 250 mm at zoom 1 this is 400, and an anchor of 161 scrolls to 644;
    // AnchorForScroll turns 644 back into 160.
    const int pixelsPer100Mm = Trunc(m_dZoom * 100) * m_screen.horzResPx / m_screen.horzSizeMm;
    return anchorMm * pixelsPer100Mm / 100;
}

int ViewGeometry::AnchorForScroll(int scrollX) const
{
    // 64 bits: far right at zoom 5 the product passes the range of an int.
    const long long hundredthsMm = static_cast<long long>(scrollX) * m_screen.horzSizeMm * 100 / m_screen.horzResPx;
    const int zoom100 = Trunc(m_dZoom * 100);
    // A zoom below 0.01 cuts to 0 and would be the divisor below.
    if (zoom100 <= 0)
        return 0;
    return static_cast<int>((hundredthsMm / zoom100 + 5) / 10 * 10);
}

int ViewGeometry::MiddleForScroll(int scrollY, int clientHeight) const
{
    const int logical = WindowOrigin().y() - FromPixelsY(scrollY + clientHeight / 2);
    return static_cast<int>(std::lround(logical / m_dZoom));
}

int ViewGeometry::ScrollForMiddle(int middle, int clientHeight) const
{
    return ToPixelsY(WindowOrigin().y() - Trunc(middle * m_dZoom)) - clientHeight / 2;
}

int ViewGeometry::GridRight(QSize client, QPoint scroll) const
{
    int right = FromClient(QPoint(client.width(), client.height()), scroll).x();
    // From zoom 1 up the edge is multiplied by the zoom once more: 2000 at zoom 2 gives 4000. A
    // negative edge ends as 0.
    if (m_dZoom >= 1)
        right = Trunc(right * m_dZoom);
    return std::max(right, 0);
}

int ViewGeometry::MarkerHalfSize() const
{
    // Grows with the zoom up to the cap: 12 at zoom 1.5, but 15 at zoom 2, where 8 * 2 would be
    // 16.
    return std::min(Trunc(m_dZoom * 8), 15);
}

int ViewGeometry::ClearHalfSize() const
{
    return std::min(Trunc(m_dZoom * 12), 22);
}

int ViewGeometry::HighlightHalfSize() const
{
    return std::min(Trunc(m_dZoom * 10), 20);
}

int ViewGeometry::NumberFontHeight() const
{
    // The fixed 25 makes the height grow more slowly than the zoom: 40 at zoom 1, 55 at zoom 2.
    return (15 * Tenths() + 250) / 10;
}

int ViewGeometry::LabelFontHeight() const
{
    return Trunc(m_dZoom * 30);
}
