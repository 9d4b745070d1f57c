/*
 * Draws the view's primitives directly with QPainter, as a plain yardstick for another canvas.
 * Lines and rectangles are reduced to Fill, which applies the offset; ellipses, text and pictures
 * add it themselves. Painter modes that one primitive changes are set back afterwards, so the
 * order of calls does not alter how later ones draw.
 */
#include "ReferenceCanvas.h"

#include <QFontMetrics>
#include <QPainter>
#include <cmath>
#include <cstdlib>

#include "print/ArialFont.h"

ReferenceCanvas::ReferenceCanvas(QPainter& painter, QPoint offset) : m_painter(painter), m_offset(offset)
{
    m_painter.setRenderHint(QPainter::Antialiasing, false);
}

// The key is ignored: the layer is drawn afresh on each call.
void ReferenceCanvas::StaticLayer(const StaticLayerKey&, const std::function<void()>& draw)
{
    draw();
}

void ReferenceCanvas::Fill(const QRect& rect, QRgb color)
{
    m_painter.fillRect(rect.translated(m_offset), QColor::fromRgb(color));
}

// One pixel per step along the longer axis, the other coordinate rounded
// half away from the start, the end pixel left out; dots three on, three off
// with white gaps.
void ReferenceCanvas::Line(QPoint from, QPoint to, const CanvasPen& pen)
{
    const int dx = to.x() - from.x();
    const int dy = to.y() - from.y();
    const bool alongX = std::abs(dx) >= std::abs(dy);
    // Equal end points give zero steps, so nothing is drawn and the division below is never
    // reached.
    const int steps = std::max(std::abs(dx), std::abs(dy));
    for (int i = 0; i < steps; ++i) {
        // From (0, 0) to (4, 2) the offsets 0, 0.5, 1 and 1.5 round to 0, 1, 1 and 2, giving the
        // pixels (0,0), (1,1), (2,1) and (3,2).
        const auto across = [&](int d) { return static_cast<int>(std::round(static_cast<double>(i) * d / steps)); };
        const int x = alongX ? from.x() + (dx < 0 ? -i : i) : from.x() + across(dx);
        const int y = alongX ? from.y() + across(dy) : from.y() + (dy < 0 ? -i : i);
        const bool on = !pen.dotted || (i % 6) < 3;
        Fill(QRect(x, y, 1, 1), on ? pen.color : qRgb(255, 255, 255));
    }
}

void ReferenceCanvas::Rectangle(const QRect& rect, QRgb pen, QRgb brush)
{
    if (rect.isEmpty())
        return;
    Fill(rect, pen);
    Fill(rect.adjusted(1, 1, -1, -1), brush);
}

void ReferenceCanvas::Ellipse(const QRect& rect, QRgb pen, QRgb brush)
{
    if (rect.isEmpty())
        return;
    QPen qpen{QColor::fromRgb(pen)};
    qpen.setWidth(1);
    qpen.setCosmetic(true);
    m_painter.setPen(qpen);
    m_painter.setBrush(QColor::fromRgb(brush));
    const QRect moved = rect.translated(m_offset);
    // A one-pixel outline reaches one pixel beyond the size passed, so a 10-pixel rectangle is
    // drawn as 9 to stay inside it.
    m_painter.drawEllipse(QRect(moved.x(), moved.y(), moved.width() - 1, moved.height() - 1));
}

void ReferenceCanvas::Text(QPoint topLeft, const QString& text, const CanvasFont& font)
{
    const QFont qfont = ArialFont(font.cellPixels, font.bold);
    m_painter.setFont(qfont);
    m_painter.setPen(QColor::fromRgb(font.color));
    m_painter.setBackgroundMode(Qt::OpaqueMode);
    m_painter.setBackground(Qt::white);
    // QPainter places text by its baseline, so the ascent is added to the top-left corner.
    m_painter.drawText(topLeft + m_offset + QPoint(0, QFontMetrics(qfont).ascent()), text);
    m_painter.setBackgroundMode(Qt::TransparentMode);
}

void ReferenceCanvas::Picture(const QImage& image, QPoint topLeft)
{
    // Copies the pixels with their alpha instead of blending them over what is there.
    m_painter.setCompositionMode(QPainter::CompositionMode_Source);
    m_painter.drawImage(topLeft + m_offset, image);
    m_painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

QRect ReferenceCanvas::SeenArea(QSize) const
{
    constexpr int kFar = 1 << 20;
    return {QPoint(-kFar, -kFar), QPoint(kFar, kFar)};
}
