#include "ReferenceCanvas.h"

#include <QFontMetrics>
#include <QPainter>

#include "view/ViewFont.h"

namespace {

QPen OnePixelPen(QRgb color)
{
    QPen pen{QColor::fromRgb(color)};
    pen.setWidth(1);
    pen.setCosmetic(true);
    pen.setCapStyle(Qt::FlatCap);
    return pen;
}

// A rectangle of the canvas (right and bottom edges excluded) as QPainter
// outlines it: from x to x + width inclusive.
QRect OutlineRect(const QRect& rect)
{
    return QRect(rect.x(), rect.y(), rect.width() - 1, rect.height() - 1);
}

}  // namespace

ReferenceCanvas::ReferenceCanvas(QPainter& painter) : m_painter(painter)
{
    m_painter.setRenderHint(QPainter::Antialiasing, false);
    m_painter.setBackgroundMode(Qt::OpaqueMode);
    m_painter.setBackground(Qt::white);
}

void ReferenceCanvas::StaticLayer(const StaticLayerKey&, const std::function<void()>& draw)
{
    draw();
}

void ReferenceCanvas::Fill(const QRect& rect, QRgb color)
{
    m_painter.fillRect(rect, QColor::fromRgb(color));
}

void ReferenceCanvas::Line(QPoint from, QPoint to, const CanvasPen& pen)
{
    QPen qpen = OnePixelPen(pen.color);
    if (pen.dotted)
        qpen.setDashPattern({3, 3});
    m_painter.setPen(qpen);
    m_painter.drawLine(from, to);
}

void ReferenceCanvas::Rectangle(const QRect& rect, QRgb pen, QRgb brush)
{
    if (rect.isEmpty())
        return;
    m_painter.setPen(OnePixelPen(pen));
    m_painter.setBrush(QColor::fromRgb(brush));
    m_painter.drawRect(OutlineRect(rect));
}

void ReferenceCanvas::Ellipse(const QRect& rect, QRgb pen, QRgb brush)
{
    if (rect.isEmpty())
        return;
    m_painter.setPen(OnePixelPen(pen));
    m_painter.setBrush(QColor::fromRgb(brush));
    m_painter.drawEllipse(OutlineRect(rect));
}

void ReferenceCanvas::Text(QPoint topLeft, const QString& text, const CanvasFont& font)
{
    const QFont qfont = ViewFont(font.cellPixels, font.bold);
    m_painter.setFont(qfont);
    m_painter.setPen(QColor::fromRgb(font.color));
    m_painter.drawText(topLeft + QPoint(0, QFontMetrics(qfont).ascent()), text);
}
