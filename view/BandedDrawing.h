#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QRgb>
#include <cstdint>
#include <vector>

#include "LinePixels.h"

class PixelSurface;
struct PixelSprite;

// A drawing pass recorded, then written onto a pixel surface one band of rows
// at a time, each band with everything that falls into it in the recorded
// order. The band being written stays in the processor's cache; writing the
// whole client area primitive by primitive would fetch most rows several times.
// The result is the same pixels.
class BandedDrawing {
public:
    void Fill(const QRect& rect, QRgb color);
    // line: already clipped to the client area.
    void Line(const LinePixels& line, const QRect& bounds, QRgb color, bool dotted);
    // The sprites, the layer and the picture must stay alive and unchanged until Replay.
    void Sprite(const PixelSprite& sprite, QPoint at);
    // Several sprites at the same position, drawn in order.
    void Sprites(const PixelSprite* const* sprites, int count, QPoint at);
    void Layer(const QImage& layer, const std::vector<int>& rowSource);
    void Picture(const QImage& picture, QPoint topLeft);

    bool IsEmpty() const { return m_ops.empty(); }
    // Writes everything recorded onto surface and forgets it.
    void Replay(PixelSurface& surface);

private:
    enum class Kind : uint8_t { Fill, Line, Sprites, Layer, Picture };
    // Kept small: a long pattern records hundreds of thousands of them. The
    // lines, the sprites, the layers and the pictures lie beside the ops.
    struct Op {
        Kind kind;
        bool dotted = false;
        QRgb color = 0;
        QRect bounds;
        QPoint at;
        int first = 0;   // the op's line, first sprite, layer or picture
        int count = 0;   // sprites
    };
    struct LayerCopy {
        const QImage* layer;
        const std::vector<int>* rowSource;
    };

    void Draw(const Op& op, PixelSurface& surface, const QRect& band) const;

    std::vector<Op> m_ops;
    std::vector<LinePixels> m_lines;
    std::vector<const PixelSprite*> m_sprites;
    std::vector<LayerCopy> m_layers;
    std::vector<const QImage*> m_pictures;
    std::vector<std::vector<int>> m_bands;   // indices of the ops that reach each band
};
