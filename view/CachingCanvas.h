#pragma once

#include <QImage>
#include <QPen>
#include <map>
#include <tuple>
#include <unordered_map>

#include "ViewCanvas.h"

class QPainter;

// The editor view's canvas on a QPainter. Between passes it keeps the static
// layer as an image (redrawn only when its key changes) and small images of
// the discs and texts it has drawn; one-pixel axis-aligned lines become
// rectangles, and primitives outside the client area are skipped. None of it
// changes a pixel against drawing every primitive with QPainter directly.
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
    void Text(QPoint topLeft, const QString& text, const CanvasFont& font) override;

private:
    struct TextSprite {
        QImage image;
        QPoint offset;   // of the image's top-left corner from the text's
    };
    using EllipseKey = std::tuple<int, int, QRgb, QRgb>;
    using TextKey = std::tuple<QString, int, bool, QRgb>;
    struct TextKeyHash {
        size_t operator()(const TextKey& key) const;
    };

    void UsePainter(QPainter* painter);
    void SetLinePen(const CanvasPen& pen);
    QImage NewImage(QSize size) const;
    const QImage& EllipseSprite(QSize size, QRgb pen, QRgb brush);
    const TextSprite& TextSpriteOf(const QString& text, const CanvasFont& font);
    void DropSpritesOnRatioChange();

    QPainter* m_pTarget = nullptr;
    QPainter* m_pPainter = nullptr;   // the target, or the static layer's painter while it is drawn
    QRect m_bounds;
    qreal m_dRatio = 1;               // device pixels per client pixel
    QPen m_pen;
    bool m_bPenSet = false;

    QImage m_layer;
    StaticLayerKey m_layerKey;
    bool m_bHasLayer = false;

    qreal m_dSpriteRatio = 1;
    std::map<EllipseKey, QImage> m_ellipses;
    std::unordered_map<TextKey, TextSprite, TextKeyHash> m_texts;
};
