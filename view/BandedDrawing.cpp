/*
 * Records drawing calls as small ops, then replays them onto a surface in bands of 32 rows. The
 * recording methods append an op and, for every kind but fills, put its data in a side vector that
 * the op refers to by index. Replay first sorts op indices into the bands they touch, then draws
 * band after band through Draw, and last empties the ops and the side vectors together. Within a
 * band the indices ascend, so later ops still cover earlier ones.
 */
#include "BandedDrawing.h"

#include <algorithm>

#include "LinePixels.h"
#include "PixelSprite.h"
#include "PixelSurface.h"

namespace {

// 32 rows of a 1920-pixel client area are 240 KiB: a band and the small
// images drawn into it fit the second-level cache.
constexpr int kBandRows = 32;

}  // namespace

void BandedDrawing::Fill(const QRect& rect, QRgb color)
{
    m_ops.push_back({Kind::Fill, false, color, rect, {}, 0, 0});
}

void BandedDrawing::Line(const LinePixels& line, const QRect& bounds, QRgb color, bool dotted)
{
    m_ops.push_back({Kind::Line, dotted, color, bounds, {}, static_cast<int>(m_lines.size()), 0});
    m_lines.push_back(line);
}

void BandedDrawing::Sprite(const PixelSprite& sprite, QPoint at)
{
    const PixelSprite* const one = &sprite;
    Sprites(&one, 1, at);
}

void BandedDrawing::Sprites(const PixelSprite* const* sprites, int count, QPoint at)
{
    QRect bounds;
    for (int i = 0; i < count; ++i) {
        const QRect sprite(at + sprites[i]->offset, sprites[i]->size);
        // Empty sprites don't widen the bounds, though their pointers are recorded with the rest.
        // If all are empty, bounds stays empty and Replay drops the op.
        if (sprite.isEmpty())
            continue;
        bounds = bounds.isEmpty() ? sprite
                                  : QRect(QPoint(std::min(bounds.left(), sprite.left()), std::min(bounds.top(), sprite.top())),
                                          QPoint(std::max(bounds.right(), sprite.right()), std::max(bounds.bottom(), sprite.bottom())));
    }
    m_ops.push_back({Kind::Sprites, false, 0, bounds, at, static_cast<int>(m_sprites.size()), count});
    m_sprites.insert(m_sprites.end(), sprites, sprites + count);
}

void BandedDrawing::Layer(const QImage& layer, const std::vector<int>& rowSource)
{
    const QRect bounds(QPoint(0, 0), layer.size());
    m_ops.push_back({Kind::Layer, false, 0, bounds, {}, static_cast<int>(m_layers.size()), 0});
    m_layers.push_back({&layer, &rowSource});
}

void BandedDrawing::Picture(const QImage& picture, QPoint topLeft)
{
    const QRect bounds(topLeft, picture.size());
    m_ops.push_back({Kind::Picture, false, 0, bounds, topLeft, static_cast<int>(m_pictures.size()), 0});
    m_pictures.push_back(&picture);
}

void BandedDrawing::Replay(PixelSurface& surface)
{
    const QRect all = surface.Bounds();
    const size_t bands = static_cast<size_t>((all.height() + kBandRows - 1) / kBandRows);
    // Grown but not shrunk, so the inner vectors keep their memory from pass to pass; a smaller
    // surface uses the first ones. A height of 100 needs (100 + 31) / 32 = 4 bands.
    if (m_bands.size() < bands)
        m_bands.resize(bands);
    for (size_t b = 0; b < bands; ++b)
        m_bands[b].clear();
    for (size_t i = 0; i < m_ops.size(); ++i) {
        const QRect& bounds = m_ops[i].bounds;
        const int top = std::max(bounds.top(), 0);
        const int bottom = std::min(bounds.bottom(), all.bottom());
        if (bounds.isEmpty() || top > bottom || bounds.right() < 0 || bounds.left() > all.right())
            continue;
        // An op on rows 30 to 70 goes into bands 0, 1 and 2. The clamping above keeps the indices
        // within the bands in use.
        for (int b = top / kBandRows; b <= bottom / kBandRows; ++b)
            m_bands[static_cast<size_t>(b)].push_back(static_cast<int>(i));
    }
    for (size_t b = 0; b < bands; ++b) {
        const int top = static_cast<int>(b) * kBandRows;
        // The last band may be shorter: at height 100 it starts at row 96 and has 4 rows.
        const QRect band(0, top, all.width(), std::min(kBandRows, all.height() - top));
        for (int i : m_bands[b])
            Draw(m_ops[static_cast<size_t>(i)], surface, band);
    }
    m_ops.clear();
    m_lines.clear();
    m_sprites.clear();
    m_layers.clear();
    m_pictures.clear();
}

void BandedDrawing::Draw(const Op& op, PixelSurface& surface, const QRect& band) const
{
    switch (op.kind) {
    case Kind::Fill:
        surface.Fill(op.bounds, op.color, band);
        break;
    case Kind::Line: {
        // Clipping narrows a line for good, so each band works on its own copy. Pixel numbers
        // survive the clip, which keeps the dots in step across bands.
        LinePixels line = m_lines[static_cast<size_t>(op.first)];
        line.ClipRows(band.top(), band.bottom());
        surface.Line(line, op.color, op.dotted);
        break;
    }
    case Kind::Sprites:
        for (int i = op.first; i < op.first + op.count; ++i)
            surface.Sprite(*m_sprites[static_cast<size_t>(i)], op.at, band);
        break;
    case Kind::Layer: {
        const LayerCopy& copy = m_layers[static_cast<size_t>(op.first)];
        surface.CopyRows(*copy.layer, *copy.rowSource, band);
        break;
    }
    case Kind::Picture:
        surface.Picture(*m_pictures[static_cast<size_t>(op.first)], op.at, band);
        break;
    }
}
