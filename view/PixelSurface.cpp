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

// Most runs are a few pixels: a plain loop beats a call to memcpy there.
void CopyPixels(QRgb* target, const QRgb* source, int length)
{
    if (length >= 16) {
        std::memcpy(target, source, size_t(length) * 4);
        return;
    }
    for (int k = 0; k < length; ++k)
        target[k] = source[k];
}

bool IsWhole(qreal v)
{
    return v == std::floor(v);
}

}  // namespace

PixelSurface PixelSurface::Of(QPainter& painter, QSize size)
{
    QPaintEngine* engine = painter.paintEngine();
    if (!engine || engine->type() != QPaintEngine::Raster || painter.hasClipping())
        return {};
    QPaintDevice* device = engine->paintDevice();
    if (!device || device->devType() != QInternal::Image || device->devicePixelRatioF() != 1)
        return {};
    auto* image = static_cast<QImage*>(device);
    if (image->format() != QImage::Format_ARGB32_Premultiplied && image->format() != QImage::Format_RGB32)
        return {};
    const QTransform transform = painter.deviceTransform();
    if (transform.type() > QTransform::TxTranslate || !IsWhole(transform.dx()) || !IsWhole(transform.dy()))
        return {};
    const QRect area(QPoint(static_cast<int>(transform.dx()), static_cast<int>(transform.dy())), size);
    if (!image->rect().contains(area))
        return {};
    const QRegion clip = engine->systemClip();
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
        line.ForEachOffset(rowStride, [&](long long offset, int i) { pixels[offset] = IsDotOn(i) ? color : kWhite; });
        return;
    }
    line.ForEachOffset(rowStride, [&](long long offset, int) { pixels[offset] = color; });
}

void PixelSurface::Sprite(const PixelSprite& sprite, QPoint at, const QRect& clip)
{
    if (sprite.image.isNull())
        return;
    const QPoint topLeft = at + sprite.offset;
    const QRect visible = QRect(topLeft, sprite.image.size()) & clip;
    if (visible.isEmpty())
        return;
    const uchar* const bits = sprite.image.constBits();
    const qsizetype bytesPerLine = sprite.image.bytesPerLine();
    if (sprite.solid) {
        const int length = visible.width();
        for (int y = visible.top(); y <= visible.bottom(); ++y) {
            const QRgb* source = reinterpret_cast<const QRgb*>(bits + (y - topLeft.y()) * bytesPerLine) + (visible.left() - topLeft.x());
            CopyPixels(Row(y) + visible.left(), source, length);
        }
        return;
    }
    for (const PixelSprite::Run& run : sprite.runs) {
        const int y = topLeft.y() + run.y;
        if (y < visible.top() || y > visible.bottom())
            continue;
        const int left = std::max(topLeft.x() + run.x, visible.left());
        const int right = std::min(topLeft.x() + run.x + run.length, visible.right() + 1);
        if (left >= right)
            continue;
        const QRgb* source = reinterpret_cast<const QRgb*>(bits + run.y * bytesPerLine) + (left - topLeft.x());
        CopyPixels(Row(y) + left, source, right - left);
    }
}

void PixelSurface::CopyRows(const QImage& layer, const std::vector<int>& rowSource, const QRect& clip)
{
    const QRect visible = clip & Bounds();
    const size_t bytes = size_t(visible.width()) * 4;
    for (int y = visible.top(); y <= visible.bottom(); ++y) {
        const QRgb* source = reinterpret_cast<const QRgb*>(layer.constScanLine(rowSource[static_cast<size_t>(y)]));
        std::memcpy(Row(y) + visible.left(), source + visible.left(), bytes);
    }
}

void PixelSurface::Picture(const QImage& picture, QPoint topLeft, const QRect& clip)
{
    const QRect visible = QRect(topLeft, picture.size()) & clip & Bounds();
    if (visible.isEmpty())
        return;
    const size_t bytes = size_t(visible.width()) * 4;
    for (int y = visible.top(); y <= visible.bottom(); ++y) {
        const QRgb* source = reinterpret_cast<const QRgb*>(picture.constScanLine(y - topLeft.y()));
        std::memcpy(Row(y) + visible.left(), source + (visible.left() - topLeft.x()), bytes);
    }
}
