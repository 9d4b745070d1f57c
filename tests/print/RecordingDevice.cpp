/*
 * A paint device that draws nothing and keeps a list of what was painted, for tests to compare.
 * QPainter asks metric for size and resolution, reports changed pen, brush, font or transform to
 * updateState, and then calls a draw method, which appends one Drawn per shape. The draw methods
 * take their style from the state kept there and convert positions with Sheet, so resolution and
 * state must be right before a shape arrives.
 */
#include "RecordingDevice.h"

#include <QPainterPath>
#include <QTextItem>
#include <cmath>

namespace {

// 254 units to the inch of 25.4 mm make one unit a tenth of a millimetre.
constexpr double kUnitsPerInch = 254.0;

// Sheet positions are whole units; the way to device pixels and back leaves
// rounding dust that would spoil exact comparisons.
double Settled(double value)
{
    // Three decimals stay: 99.9999997 becomes 100.
    return std::round(value * 1000) / 1000;
}

}  // namespace

void RecordingEngine::updateState(const QPaintEngineState& state)
{
    // Only the parts flagged as dirty are taken over; the others keep the value of an earlier
    // call.
    if (state.state() & DirtyTransform)
        m_transform = state.transform();
    if (state.state() & DirtyPen)
        m_pen = state.pen();
    if (state.state() & DirtyBrush)
        m_brush = state.brush();
    if (state.state() & DirtyFont)
        m_font = state.font();
}

// Painter coordinates to device pixels to sheet units.
QPointF RecordingEngine::Sheet(QPointF painter) const
{
    const QPointF device = m_transform.map(painter);
    // Device y grows downwards and sheet y upwards, hence the minus. At 600 dpi the pixel (600,
    // 300) becomes (254, -127).
    return {Settled(device.x() * kUnitsPerInch / m_dDpi), Settled(-device.y() * kUnitsPerInch / m_dDpi)};
}

Drawn RecordingEngine::Styled(Drawn::Kind kind) const
{
    Drawn item;
    item.kind = kind;
    // Without a pen or brush the item keeps the defaults of Drawn, so a test can tell an unstyled
    // shape from a coloured one.
    if (m_pen.style() != Qt::NoPen) {
        item.pen = m_pen.color();
        // Scaled by the horizontal factor alone, which fits transforms without rotation.
        item.penWidth = Settled(m_pen.widthF() * m_transform.m11() * kUnitsPerInch / m_dDpi);
    }
    if (m_brush.style() != Qt::NoBrush)
        item.brush = m_brush.color();
    return item;
}

void RecordingEngine::Box(Drawn& item, const QRectF& rect) const
{
    // Expects a normalized rectangle. As y is negated, top is then the larger number and bottom
    // the smaller.
    const QPointF topLeft = Sheet(rect.topLeft());
    const QPointF bottomRight = Sheet(rect.bottomRight());
    item.left = topLeft.x();
    item.top = topLeft.y();
    item.right = bottomRight.x();
    item.bottom = bottomRight.y();
}

void RecordingEngine::drawLines(const QLineF* lines, int count)
{
    for (int i = 0; i < count; ++i) {
        Drawn item = Styled(Drawn::Kind::Line);
        item.line = QLineF(Sheet(lines[i].p1()), Sheet(lines[i].p2()));
        drawn.push_back(item);
    }
}

void RecordingEngine::drawRects(const QRectF* rects, int count)
{
    for (int i = 0; i < count; ++i) {
        Drawn item = Styled(Drawn::Kind::Rect);
        Box(item, rects[i].normalized());
        drawn.push_back(item);
    }
}

void RecordingEngine::drawEllipse(const QRectF& rect)
{
    Drawn item = Styled(Drawn::Kind::Ellipse);
    Box(item, rect.normalized());
    drawn.push_back(item);
}

void RecordingEngine::drawTextItem(const QPointF& p, const QTextItem& text)
{
    Drawn item = Styled(Drawn::Kind::Text);
    // Text is painted with the pen; a brush left over from an earlier shape would only disturb
    // comparisons.
    item.brush = QColor();
    // p is the left end of the baseline, so the box reaches up by the ascent and down by the
    // descent.
    Box(item, QRectF(p.x(), p.y() - text.ascent(), text.width(), text.ascent() + text.descent()));
    item.baseline = Sheet(p).y();
    item.text = text.text();
    item.font = text.font();
    drawn.push_back(item);
}

void RecordingEngine::drawPath(const QPainterPath&)
{
    // Recorded without its geometry, so that an unexpected path still shows up in the list.
    // Polygons and pixmaps are treated alike.
    drawn.push_back(Styled(Drawn::Kind::Other));
}

void RecordingEngine::drawPolygon(const QPointF*, int, PolygonDrawMode)
{
    drawn.push_back(Styled(Drawn::Kind::Other));
}

void RecordingEngine::drawPixmap(const QRectF&, const QPixmap&, const QRectF&)
{
    drawn.push_back(Styled(Drawn::Kind::Other));
}

// The engine gets the same resolution that metric reports; if the two differed, Sheet would scale
// positions wrongly.
RecordingDevice::RecordingDevice(double widthMm, double heightMm, double dpi)
    : m_dWidthMm(widthMm), m_dHeightMm(heightMm), m_dDpi(dpi), m_pEngine(std::make_unique<RecordingEngine>(dpi))
{
}

int RecordingDevice::metric(PaintDeviceMetric metric) const
{
    switch (metric) {
    // Millimetres to inches to pixels, rounded: 210 mm at 600 dpi is 4960.6, so 4961. The sizes in
    // millimetres below drop their fraction instead.
    case PdmWidth: return static_cast<int>(std::lround(m_dWidthMm / 25.4 * m_dDpi));
    case PdmHeight: return static_cast<int>(std::lround(m_dHeightMm / 25.4 * m_dDpi));
    case PdmWidthMM: return static_cast<int>(m_dWidthMm);
    case PdmHeightMM: return static_cast<int>(m_dHeightMm);
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY: return static_cast<int>(m_dDpi);
    case PdmNumColors: return 0x7fffffff;
    case PdmDepth: return 32;
    case PdmDevicePixelRatio: return 1;
    // Qt reads this ratio as a fixed-point number, so the scale factor itself stands for 1.
    case PdmDevicePixelRatioScaled: return static_cast<int>(devicePixelRatioFScale());
    default: return 0;
    }
}
