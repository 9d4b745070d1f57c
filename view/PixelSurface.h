#pragma once

#include <QRect>
#include <QRgb>
#include <vector>

class LinePixels;
class QImage;
class QPainter;
struct PixelSprite;

// The 32-bit pixels under a client area, written directly. Each drawing
// function keeps to clip (which lies inside the client area).
class PixelSurface {
public:
    PixelSurface() = default;
    PixelSurface(uchar* origin, qsizetype stride, QSize size) : m_pOrigin(origin), m_nStride(stride), m_size(size) {}

    // The pixels a painter draws for a client area of `size`, when writing
    // them directly is the same as QPainter drawing them: a 32-bit raster
    // image at a whole-pixel offset and at one device pixel per client pixel,
    // with the client area inside the image and inside any clip. Otherwise an
    // invalid surface.
    static PixelSurface Of(QPainter& painter, QSize size);

    bool IsValid() const { return m_pOrigin != nullptr; }
    QRect Bounds() const { return QRect(QPoint(0, 0), m_size); }

    void Fill(const QRect& rect, QRgb color, const QRect& clip);
    // line must already be clipped to clip.
    void Line(const LinePixels& line, QRgb color, bool dotted);
    void Sprite(const PixelSprite& sprite, QPoint at, const QRect& clip);
    // Rows of an opaque layer of the client area's size; rowSource[y] is the
    // layer row that holds row y.
    void CopyRows(const QImage& layer, const std::vector<int>& rowSource, const QRect& clip);
    // An opaque 32-bit picture with its top-left corner at topLeft.
    void Picture(const QImage& picture, QPoint topLeft, const QRect& clip);

private:
    QRgb* Row(int y) const { return reinterpret_cast<QRgb*>(m_pOrigin + y * m_nStride); }

    uchar* m_pOrigin = nullptr;
    qsizetype m_nStride = 0;
    QSize m_size;
};
