#pragma once

#include <QPoint>
#include <QRgb>
#include <QString>
#include <vector>

class ViewGeometry;

// The millimetre grid behind the pattern, in logical units, in drawing order.
// `right` is the grid's right bound R (ViewGeometry::GridRight).
struct GridLine {
    QPoint from;
    QPoint to;
    QRgb color = 0;
};

struct GridLabel {
    QPoint topLeft;
    QString text;
};

inline constexpr QRgb kGridLabelColor = 0xff6464ff;   // RGB(100, 100, 255)

// Width lines (black at whole millimetres), then length lines (darker at whole millimetres).
std::vector<GridLine> GridLines(const ViewGeometry& geometry, int right);
// Width labels at the left edge of the visible area (scrollLogical: the scroll
// position in logical units), then the length labels along the top and the bottom.
std::vector<GridLabel> GridLabels(const ViewGeometry& geometry, QPoint scrollLogical, int right);
