#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

#include "ScreenMetrics.h"
#include "document/DrawingUnits.h"

// The drawing coordinates of the editor view at one zoom factor: one logical
// unit is 0.1 mm of the display, y points up, and the window origin puts the
// top-left corner of the scrollable area at logical
// (-trunc(m_dFeedScale * 100 * z), trunc(z * 500)). Pattern units map to
// logical units by the scales below; logical units map to pixels by the
// screen's size the way the platform's metric mapping mode does (rounded to
// the nearest pixel). "Client" positions are pixels in the view's client area
// with the view scrolled by `scroll` pixels.
class ViewGeometry {
public:
    // Logical units per width step and per length step at zoom 1, and their halves.
    static constexpr double m_dWidthScale = units::kLogicalPerWidthStep;
    static constexpr double m_dFeedScale = units::kLogicalPerLengthStep;
    static constexpr double m_dWidthHalf = 225.0 / 22.0;
    static constexpr double m_dFeedHalf = 50.0 / 6.0;
    // Logical units added to every horizontal position.
    static constexpr int m_nFeedOffset = 15;

    ViewGeometry(double zoom, const ScreenMetrics& screen);

    double Zoom() const { return m_dZoom; }
    // trunc(z * 10), the zoom in tenths.
    int Tenths() const;

    // --- Pattern units and logical units ---------------------------------
    int LogicalX(int length) const;
    int LogicalY(int width) const;
    QPoint ToLogical(int length, int width) const { return {LogicalX(length), LogicalY(width)}; }
    // Nearest width step and length step; half-way rounds away from zero.
    int WidthFromLogical(double y) const;
    int LengthFromLogical(double x) const;

    // --- The scrollable area ------------------------------------------------
    QPoint WindowOrigin() const;
    QSize TotalLogicalSize() const;
    QSize TotalPixelSize() const;
    // Scroll amounts of a page click and of an arrow click, in pixels.
    QSize PagePixelSize() const;
    QSize LinePixelSize() const;

    // --- Logical units and pixels ----------------------------------------------
    QPoint ToClient(QPoint logical, QPoint scroll) const;
    QPoint FromClient(QPoint client, QPoint scroll) const;
    // The pixels of the logical rectangle between two corners, normalised, with
    // the right and bottom edges excluded as the platform's rectangles have them.
    QRect ToClientRect(QPoint corner1, QPoint corner2, QPoint scroll) const;
    // The square of half size `half` logical units around a logical position.
    QRect SquareToClient(QPoint centre, int half, QPoint scroll) const;
    // A vertical logical distance in pixels (font heights).
    int HeightToPixels(int logical) const;
    // The scroll position in logical units, as the scrolling view reports it
    // (y negative downwards, no window origin).
    QPoint ScrollPositionLogical(QPoint scroll) const;

    // --- Horizontal position that survives a zoom change -----------------------
    // Horizontal scroll position in pixels for an anchor in millimetres of the
    // zoom-1 drawing, and back (to the nearest 10 mm).
    int ScrollForAnchor(int anchorMm) const;
    int AnchorForScroll(int scrollX) const;

    // --- Vertical position that survives a zoom change -------------------------
    // The width position at the middle of a client area of that height, in
    // logical units of the zoom-1 drawing (y up), and the vertical scroll
    // position in pixels that puts it there again.
    int MiddleForScroll(int scrollY, int clientHeight) const;
    int ScrollForMiddle(int middle, int clientHeight) const;

    // --- Drawing sizes ------------------------------------------------------------
    // The grid's right bound R for a client area of the given size.
    int GridRight(QSize client, QPoint scroll) const;
    int MarkerHalfSize() const;      // discs and squares of the points
    int ClearHalfSize() const;       // white squares around both ends of a segment
    int HighlightHalfSize() const;   // highlight marks
    int NumberFontHeight() const;    // point numbers, logical units
    int LabelFontHeight() const;     // grid labels, logical units

private:
    int ToPixelsX(int logical) const;
    int ToPixelsY(int logical) const;
    int FromPixelsX(int pixels) const;
    int FromPixelsY(int pixels) const;

    double m_dZoom;
    ScreenMetrics m_screen;
};
