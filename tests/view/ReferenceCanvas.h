#pragma once

#include "view/ViewCanvas.h"

class QPainter;

// The view's canvas in its plainest form, for comparison: every primitive
// drawn on its own with QPainter, lines pixel by pixel from their definition,
// no caches and no shortcuts. Everything lands `offset` pixels further right
// and down, so that a margin around the client area keeps QPainter's clipping
// (which moves the outline of a clipped ellipse) out of the comparison.
class ReferenceCanvas : public ViewCanvas {
public:
    ReferenceCanvas(QPainter& painter, QPoint offset);

    void StaticLayer(const StaticLayerKey& key, const std::function<void()>& draw) override;
    void Fill(const QRect& rect, QRgb color) override;
    void Line(QPoint from, QPoint to, const CanvasPen& pen) override;
    void Rectangle(const QRect& rect, QRgb pen, QRgb brush) override;
    void Ellipse(const QRect& rect, QRgb pen, QRgb brush) override;
    void Text(QPoint topLeft, const QString& text, const CanvasFont& font) override;
    void Picture(const QImage& image, QPoint topLeft) override;
    // Far beyond any client area: the view leaves nothing out.
    QRect SeenArea(QSize) const override;

private:
    QPainter& m_painter;
    QPoint m_offset;
};
