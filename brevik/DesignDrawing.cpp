/*
 * Paints a design into a new pixmap: it finds the design's extent along the feed, derives one
 * scale from it, then draws the line through the points and the marker squares over that line. The
 * feed starts at the left margin whatever the lowest y is, while x is measured from the middle of
 * the height.
 */
#include "DesignDrawing.h"

#include <QPainter>
#include <QPolygonF>
#include <algorithm>

#include "DesignSummary.h"

namespace {

constexpr double kWidthStepMm = 0.2;
constexpr double kLengthStepMm = 1.0 / 6.0;
constexpr double kSwingMm = 22 * kWidthStepMm;   // either side of the centre line
constexpr double kMargin = 3.0;

struct MarkerColours {
    QColor pen;
    QColor brush;
};

MarkerColours ColoursOf(int marker)
{
    switch (marker) {
    case 1: return {QColor(0, 128, 0), QColor(255, 255, 0)};
    case 2: return {QColor(64, 64, 64), QColor(200, 200, 200)};
    default: return {QColor(0, 128, 0), QColor(0, 255, 0)};
    }
}

}  // namespace

QPixmap DrawDesign(const DesignSummary& design, QSize size, qreal devicePixelRatio)
{
    // The pixmap holds physical pixels; once the ratio is set, the painting below counts in
    // device-independent ones.
    QPixmap pixmap(size * devicePixelRatio);
    pixmap.setDevicePixelRatio(devicePixelRatio);
    pixmap.fill(Qt::white);
    if (design.points.empty())
        return pixmap;

    const auto [lowest, highest] = std::minmax_element(design.points.begin(), design.points.end(),
                                                       [](const DesignPoint& a, const DesignPoint& b) { return a.y < b.y; });
    const double lengthMm = (highest->y - lowest->y) * kLengthStepMm;
    const double across = (size.height() - 2 * kMargin) / (2 * kSwingMm);
    // With a height of 32, across is 26 / 8.8, about 2.95 pixels per mm. At a width of 120, a
    // design of 360 steps (60 mm) gives along = 1.9, which wins. Without any length, across avoids
    // dividing by zero.
    const double along = lengthMm > 0 ? (size.width() - 2 * kMargin) / lengthMm : across;
    const double scale = std::min(across, along);
    const double centre = size.height() / 2.0;
    auto at = [&](const DesignPoint& point) {
        // Pixel rows count downwards, so x is subtracted to put positive values above the centre
        // line.
        return QPointF(kMargin + (point.y - lowest->y) * kLengthStepMm * scale, centre - point.x * kWidthStepMm * scale);
    };

    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QPolygonF line;
    line.reserve(static_cast<qsizetype>(design.points.size()));
    for (const DesignPoint& point : design.points)
        line << at(point);
    painter.setPen(QPen(QColor(0, 0, 255), 1.0));
    painter.drawPolyline(line);
    for (const DesignPoint& point : design.points) {
        if (point.marker < 1 || point.marker > 3)
            continue;
        const MarkerColours colours = ColoursOf(point.marker);
        painter.setPen(colours.pen);
        painter.setBrush(colours.brush);
        painter.drawRect(QRectF(at(point) - QPointF(2.5, 2.5), QSizeF(5, 5)));
    }
    return pixmap;
}
