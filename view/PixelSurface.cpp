/*
 * Writes fills, lines, sprites and images straight into the QImage under a QPainter, replacing
 * pixels without blending. Of decides whether that is possible and otherwise returns an invalid
 * surface; Fill, Line and Sprite do not test for one, so callers check IsValid first. Coordinates
 * are those of the client area, whose first pixel is the origin. The surface holds a bare pointer
 * into the image and must not outlive its buffer.
 */
#include "PixelSurface.h"

#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstring>

#include "LinePixels.h"
#include "PixelSprite.h"

namespace {

constexpr QRgb kWhite = 0xffffffff;

// Most runs are a few pixels (a number's pieces are strips some three
// pixels wide): two moves that may overlap, of the first and of the last
// pixels, copy them without a loop or a call to memcpy.
inline void CopyPixels(QRgb* target, const QRgb* source, int length)
{
    if (length >= 16) {
        std::memcpy(target, source, size_t(length) * 4);
    } else if (length >= 4) {
        // Stops short of the last four pixels, which the move below copies: for length 9 the loop
        // copies 0 to 7 and the last move 5 to 8.
        for (int k = 0; k + 4 < length; k += 4)
            std::memcpy(target + k, source + k, 4 * sizeof(QRgb));
        std::memcpy(target + length - 4, source + length - 4, 4 * sizeof(QRgb));
    } else if (length >= 2) {
        std::memcpy(target, source, 2 * sizeof(QRgb));
        std::memcpy(target + length - 2, source + length - 2, 2 * sizeof(QRgb));
    } else if (length == 1) {
        *target = *source;
    }
}

bool IsWhole(qreal v)
{
    return v == std::floor(v);
}

}  // namespace

PixelSurface PixelSurface::Of(QPainter& painter, QSize size)
{
    QPaintEngine* engine = painter.paintEngine();
    // Direct writes would ignore the painter's own clipping, so a painter with any is refused.
    if (!engine || engine->type() != QPaintEngine::Raster || painter.hasClipping())
        return {};
    QPaintDevice* device = engine->paintDevice();
    if (!device || device->devType() != QInternal::Image || device->devicePixelRatioF() != 1)
        return {};
    auto* image = static_cast<QImage*>(device);
    // Both formats take four bytes a pixel and store an opaque colour alike, so the same QRgb can
    // be written to either.
    if (image->format() != QImage::Format_ARGB32_Premultiplied && image->format() != QImage::Format_RGB32)
        return {};
    const QTransform transform = painter.deviceTransform();
    // An offset of (10, 20) passes and puts the origin 20 rows and 40 bytes into the image; 10.5
    // would need blending and is refused.
    if (transform.type() > QTransform::TxTranslate || !IsWhole(transform.dx()) || !IsWhole(transform.dy()))
        return {};
    const QRect area(QPoint(static_cast<int>(transform.dx()), static_cast<int>(transform.dy())), size);
    if (!image->rect().contains(area))
        return {};
    const QRegion clip = engine->systemClip();
    // An empty system clip means that there is none.
    if (!clip.isEmpty() && (clip.rectCount() != 1 || !clip.boundingRect().contains(area)))
        return {};
    const qsizetype stride = image->bytesPerLine();
    return PixelSurface(image->bits() + area.y() * stride + area.x() * 4, stride, size);
}

void PixelSurface::Fill(const QRect& rect, QRgb color, const QRect& clip)
{
    const QRect visible = rect & clip;
    for (int y = visible.top(); y <= visible.bottom(); ++y)
        std::fill_n(Row(y) + visible.left(), visible.width(), color);
}

void PixelSurface::Line(const LinePixels& line, QRgb color, bool dotted)
{
    QRgb* const pixels = reinterpret_cast<QRgb*>(m_pOrigin);
    const long long rowStride = m_nStride / 4;
    if (dotted) {
        // The gaps are painted white too, so a dotted line hides what lies below it.
        line.ForEachOffset(rowStride, [&](long long offset, int i) { pixels[offset] = IsDotOn(i) ? color : kWhite; });
        return;
    }
    line.ForEachOffset(rowStride, [&](long long offset, int) { pixels[offset] = color; });
}

void PixelSurface::Sprite(const PixelSprite& sprite, QPoint at, const QRect& clip)
{
    // The visible part as half-open ranges; an empty sprite has none.
    const QPoint topLeft = at + sprite.offset;
    const int left = std::max(topLeft.x(), clip.left());
    // QRect::right() is inclusive, hence the 1: three columns from 10 with a clip ending at 11
    // give 10 to 12, so columns 10 and 11 are drawn.
    const int right = std::min(topLeft.x() + sprite.size.width(), clip.right() + 1);
    const int top = std::max(topLeft.y(), clip.top());
    const int bottom = std::min(topLeft.y() + sprite.size.height(), clip.bottom() + 1);
    if (left >= right || top >= bottom)
        return;
    if (sprite.solid) {
        const int length = right - left;
        const qsizetype rowStride = m_nStride / 4;
        const QRgb* source = sprite.pixels + (top - topLeft.y()) * sprite.stride + (left - topLeft.x());
        QRgb* target = Row(top) + left;
        for (int y = top; y < bottom; ++y, source += sprite.stride, target += rowStride)
            CopyPixels(target, source, length);
        return;
    }
    // Pixels between runs keep what the surface already shows. A run at x 2 of length 5 in a
    // sprite at 10, clipped from 14, copies three pixels from sprite column 4.
    for (const PixelSprite::Run& run : sprite.runs) {
        const int y = topLeft.y() + run.y;
        if (y < top || y >= bottom)
            continue;
        const int from = std::max(topLeft.x() + run.x, left);
        const int to = std::min(topLeft.x() + run.x + run.length, right);
        if (from < to)
            CopyPixels(Row(y) + from, sprite.pixels + run.y * sprite.stride + (from - topLeft.x()), to - from);
    }
}

void PixelSurface::CopyRows(const QImage& layer, const std::vector<int>& rowSource, const QRect& clip)
{
    // rowSource is indexed by client row and needs an entry for every visible one; columns are the
    // same in layer and surface.
    const QRect visible = clip & Bounds();
    const size_t bytes = size_t(visible.width()) * 4;
    for (int y = visible.top(); y <= visible.bottom(); ++y) {
        const QRgb* source = reinterpret_cast<const QRgb*>(layer.constScanLine(rowSource[static_cast<size_t>(y)]));
        std::memcpy(Row(y) + visible.left(), source + visible.left(), bytes);
    }
}

void PixelSurface::Picture(const QImage& picture, QPoint topLeft, const QRect& clip)
{
    // Keeps both the reads and the writes in range: with topLeft.x() at -5 and the clip starting
    // at 0, copying begins at picture column 5.
    const QRect visible = QRect(topLeft, picture.size()) & clip & Bounds();
    if (visible.isEmpty())
        return;
    const size_t bytes = size_t(visible.width()) * 4;
    for (int y = visible.top(); y <= visible.bottom(); ++y) {
        const QRgb* source = reinterpret_cast<const QRgb*>(picture.constScanLine(y - topLeft.y()));
        std::memcpy(Row(y) + visible.left(), source + (visible.left() - topLeft.x()), bytes);
    }
}
