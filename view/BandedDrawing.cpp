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
    m_ops.push_back({Kind::Fill, false, color, rect, {}, {}, nullptr, nullptr, nullptr});
}

void BandedDrawing::Line(QPoint from, QPoint to, QRgb color, bool dotted)
{
    const QRect bounds = QRect(from, to).normalized();
    m_ops.push_back({Kind::Line, dotted, color, bounds, from, to, nullptr, nullptr, nullptr});
}

void BandedDrawing::Sprite(const PixelSprite& sprite, QPoint at)
{
    const QRect bounds(at + sprite.offset, sprite.image.size());
    m_ops.push_back({Kind::Sprite, false, 0, bounds, at, {}, &sprite, nullptr, nullptr});
}

void BandedDrawing::Layer(const QImage& layer, const std::vector<int>& rowSource)
{
    const QRect bounds(QPoint(0, 0), layer.size());
    m_ops.push_back({Kind::Layer, false, 0, bounds, {}, {}, nullptr, &layer, &rowSource});
}

void BandedDrawing::Replay(PixelSurface& surface)
{
    const QRect all = surface.Bounds();
    const size_t bands = static_cast<size_t>((all.height() + kBandRows - 1) / kBandRows);
    if (m_bands.size() < bands)
        m_bands.resize(bands);
    for (size_t b = 0; b < bands; ++b)
        m_bands[b].clear();
    for (size_t i = 0; i < m_ops.size(); ++i) {
        const QRect visible = m_ops[i].bounds & all;
        if (visible.isEmpty())
            continue;
        for (int b = visible.top() / kBandRows; b <= visible.bottom() / kBandRows; ++b)
            m_bands[static_cast<size_t>(b)].push_back(static_cast<int>(i));
    }
    for (size_t b = 0; b < bands; ++b) {
        const int top = static_cast<int>(b) * kBandRows;
        const QRect band(0, top, all.width(), std::min(kBandRows, all.height() - top));
        for (int i : m_bands[b])
            Draw(m_ops[static_cast<size_t>(i)], surface, band);
    }
    m_ops.clear();
}

void BandedDrawing::Draw(const Op& op, PixelSurface& surface, const QRect& band) const
{
    switch (op.kind) {
    case Kind::Fill:
        surface.Fill(op.bounds, op.color, band);
        break;
    case Kind::Line: {
        LinePixels line(op.from, op.to);
        line.Clip(band);
        surface.Line(line, op.color, op.dotted);
        break;
    }
    case Kind::Sprite:
        surface.Sprite(*op.sprite, op.from, band);
        break;
    case Kind::Layer:
        surface.CopyRows(*op.layer, *op.rowSource, band);
        break;
    }
}
