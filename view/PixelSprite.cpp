/*
 * Turns a drawn image into a sprite that can be copied without blending. From scans the alpha for
 * the visible bounds and for partly transparent pixels, and returns early with an unusable sprite
 * if it finds any or if the ratio is not 1. Otherwise it crops the image, moves the offset to
 * match and records the opaque runs of each row, which PixelSurface::Sprite copies.
 */
#include "PixelSprite.h"

#include <algorithm>

namespace {

// The smallest rectangle holding the image's visible pixels, and whether every
// pixel is fully opaque or fully transparent.
QRect VisibleBounds(const QImage& image, bool& binary)
{
    binary = true;
    const int width = image.width();
    const int height = image.height();
    int left = width, top = height, right = -1, bottom = -1;
    for (int y = 0; y < height; ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            const int alpha = qAlpha(row[x]);
            if (alpha == 0)
                continue;
            binary = binary && alpha == 255;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

}  // namespace

PixelSprite PixelSprite::From(const QImage& image, QPoint offset, qreal ratio)
{
    PixelSprite sprite;
    bool binary = false;
    const QRect visible = VisibleBounds(image, binary);
    // Only whole client pixels can be copied one by one.
    sprite.usable = binary && ratio == 1;
    if (!sprite.usable)
        return sprite;
    // With nothing visible the sprite is still usable, with a null image and no runs; the empty
    // rectangle starts at (0, 0), so the offset stays unchanged.
    sprite.image = visible.isEmpty() ? QImage() : image.copy(visible);
    sprite.offset = offset + visible.topLeft();
    sprite.size = sprite.image.size();
    if (!sprite.image.isNull()) {
        // Points into the sprite's own image, so it holds only as long as that buffer.
        sprite.pixels = reinterpret_cast<const QRgb*>(sprite.image.constBits());
        sprite.stride = sprite.image.bytesPerLine() / 4;
    }
    const int width = sprite.size.width();
    for (int y = 0; y < sprite.size.height(); ++y) {
        const QRgb* row = sprite.pixels + y * sprite.stride;
        for (int x = 0; x < width;) {
            if (!qAlpha(row[x])) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < width && qAlpha(row[x]))
                ++x;
            sprite.runs.push_back({y, start, x - start});
        }
    }
    // A row three pixels wide with a gap in the middle gives two runs of length 1 and fails here.
    sprite.solid = !sprite.image.isNull() && sprite.runs.size() == static_cast<size_t>(sprite.size.height()) &&
                   std::all_of(sprite.runs.begin(), sprite.runs.end(), [&](const Run& run) { return run.length == width; });
    return sprite;
}
