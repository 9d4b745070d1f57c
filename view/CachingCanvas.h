#pragma once

#include <QImage>
#include <map>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "BandedDrawing.h"
#include "NumberSprites.h"
#include "PixelSprite.h"
#include "PixelSurface.h"
#include "ViewCanvas.h"

class QPainter;

// The editor view's canvas on a QPainter. Between passes it keeps the static
// layer as an image (from the second pass with the same key on, redrawn only
// when the key changes), the discs and texts it has drawn as sprites and the
// point numbers as pieces of digits. When the painter draws on a raster image at
// whole pixels (the usual case for a window on a screen at 100 % and for
// images), it records the pass and writes the pixels itself, band by band;
// otherwise it goes through QPainter. Primitives outside the client area are
// skipped. None of it changes a pixel against drawing every primitive the plain way.
class CachingCanvas : public ViewCanvas {
public:
    CachingCanvas();
    ~CachingCanvas() override;
    CachingCanvas(const CachingCanvas&) = delete;
    CachingCanvas& operator=(const CachingCanvas&) = delete;

    // Draws on painter, whose device is `size` (device-independent pixels), until End().
    void Begin(QPainter& painter, QSize size);
    void End();

    void StaticLayer(const StaticLayerKey& key, const std::function<void()>& draw) override;
    void Fill(const QRect& rect, QRgb color) override;
    void Line(QPoint from, QPoint to, const CanvasPen& pen) override;
    void Rectangle(const QRect& rect, QRgb pen, QRgb brush) override;
    void Ellipse(const QRect& rect, QRgb pen, QRgb brush) override;
    bool EllipseStaysIn(const QRect& rect, QRgb pen, QRgb brush, const QRect& bounds) override;
    void Text(QPoint topLeft, const QString& text, const CanvasFont& font) override;
    void Picture(const QImage& image, QPoint topLeft) override;
    void Number(QPoint topLeft, int number, const CanvasFont& font) override;

private:
    using EllipseKey = std::tuple<int, int, QRgb, QRgb>;
    using TextKey = std::tuple<QString, int, bool, QRgb>;
    struct TextKeyHash {
        size_t operator()(const TextKey& key) const;
    };

    void DrawOn(QPainter* painter, const PixelSurface& surface, bool record);
    void Flush();
    void DrawSprite(const PixelSprite& sprite, QPoint at);
    void FindRepeatedLayerRows();
    QImage NewImage(QSize size) const;
    const PixelSprite& EllipseSprite(QSize size, QRgb pen, QRgb brush);
    const PixelSprite& TextSprite(const QString& text, const CanvasFont& font);

    QPainter* m_pTarget = nullptr;
    PixelSurface m_targetSurface;
    QPainter* m_pPainter = nullptr;   // the target, or the static layer's painter while it is drawn
    PixelSurface m_surface;           // of m_pPainter's device, when it can be written directly
    bool m_bRecording = false;        // primitives go to m_banded
    BandedDrawing m_banded;
    QRect m_bounds;
    qreal m_dRatio = 1;               // device pixels per client pixel

    QImage m_layer;
    // For each row of the layer, the first row of its run of identical rows:
    // copying from that one row keeps the source in the cache.
    std::vector<int> m_layerRowSource;
    StaticLayerKey m_layerKey;
    bool m_bHasLayer = false;
    StaticLayerKey m_lastKey;         // of the last pass, kept in m_layer or not
    bool m_bHasLastKey = false;
    qreal m_dLastRatio = 1;

    qreal m_dSpriteRatio = 1;
    std::map<EllipseKey, PixelSprite> m_ellipses;
    std::unordered_map<TextKey, PixelSprite, TextKeyHash> m_texts;
    NumberSprites m_numbers;
    NumberSprites::Composition m_composition;   // of the number being drawn
};
