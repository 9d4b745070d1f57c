#pragma once

#include "view/ViewCanvas.h"

class QPainter;

// The view's canvas in its plainest form: every primitive straight onto a
// QPainter, no caches and no shortcuts. The view's own canvas must produce the
// same pixels.
class ReferenceCanvas : public ViewCanvas {
public:
    explicit ReferenceCanvas(QPainter& painter);

    void StaticLayer(const StaticLayerKey& key, const std::function<void()>& draw) override;
    void Fill(const QRect& rect, QRgb color) override;
    void Line(QPoint from, QPoint to, const CanvasPen& pen) override;
    void Rectangle(const QRect& rect, QRgb pen, QRgb brush) override;
    void Ellipse(const QRect& rect, QRgb pen, QRgb brush) override;
    void Text(QPoint topLeft, const QString& text, const CanvasFont& font) override;

private:
    QPainter& m_painter;
};
