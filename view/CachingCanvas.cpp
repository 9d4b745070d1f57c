#include "CachingCanvas.h"

#include <QFontMetrics>
#include <QHash>
#include <QPainter>
#include <QPaintDevice>
#include <algorithm>
#include <cstdlib>

#include "ViewFont.h"

namespace {

// Enough for every number of a large pattern at two colours and the labels;
// beyond it the texts of earlier zooms are dropped.
constexpr size_t kMaxTextSprites = 4096;

QPen CosmeticPen(QRgb color)
{
    QPen pen{QColor::fromRgb(color)};
    pen.setWidth(1);
    pen.setCosmetic(true);
    pen.setCapStyle(Qt::FlatCap);
    return pen;
}

QPen LinePen(const CanvasPen& pen)
{
    QPen qpen = CosmeticPen(pen.color);
    if (pen.dotted)
        qpen.setDashPattern({3, 3});
    return qpen;
}

QRect LineBounds(QPoint from, QPoint to)
{
    return QRect(from, to).normalized();
}

}  // namespace

size_t CachingCanvas::TextKeyHash::operator()(const TextKey& key) const
{
    return qHashMulti(0, std::get<0>(key), std::get<1>(key), std::get<2>(key), std::get<3>(key));
}

CachingCanvas::CachingCanvas() = default;
CachingCanvas::~CachingCanvas() = default;

void CachingCanvas::Begin(QPainter& painter, QSize size)
{
    m_pTarget = &painter;
    m_bounds = QRect(QPoint(0, 0), size);
    m_dRatio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    DropSpritesOnRatioChange();
    UsePainter(&painter);
}

void CachingCanvas::End()
{
    m_pTarget = nullptr;
    m_pPainter = nullptr;
}

void CachingCanvas::UsePainter(QPainter* painter)
{
    m_pPainter = painter;
    m_bPenSet = false;
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setBackgroundMode(Qt::OpaqueMode);
    painter->setBackground(Qt::white);
}

void CachingCanvas::DropSpritesOnRatioChange()
{
    if (m_dSpriteRatio == m_dRatio)
        return;
    m_ellipses.clear();
    m_texts.clear();
    m_dSpriteRatio = m_dRatio;
}

QImage CachingCanvas::NewImage(QSize size) const
{
    QImage image(size * m_dRatio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(m_dRatio);
    return image;
}

void CachingCanvas::StaticLayer(const StaticLayerKey& key, const std::function<void()>& draw)
{
    const QSize pixels = m_bounds.size() * m_dRatio;
    if (!m_bHasLayer || !(key == m_layerKey) || m_layer.size() != pixels ||
        m_layer.devicePixelRatio() != m_dRatio) {
        if (m_layer.size() != pixels || m_layer.devicePixelRatio() != m_dRatio)
            m_layer = NewImage(m_bounds.size());
        QPainter layerPainter(&m_layer);
        UsePainter(&layerPainter);
        draw();
        UsePainter(m_pTarget);
        m_layerKey = key;
        m_bHasLayer = true;
    }
    // The layer is opaque everywhere: copying it is the same as drawing it over.
    m_pTarget->setCompositionMode(QPainter::CompositionMode_Source);
    m_pTarget->drawImage(QPoint(0, 0), m_layer);
    m_pTarget->setCompositionMode(QPainter::CompositionMode_SourceOver);
}

void CachingCanvas::Fill(const QRect& rect, QRgb color)
{
    const QRect visible = rect & m_bounds;
    if (!visible.isEmpty())
        m_pPainter->fillRect(visible, QColor::fromRgb(color));
}

void CachingCanvas::SetLinePen(const CanvasPen& pen)
{
    const QPen qpen = LinePen(pen);
    if (m_bPenSet && qpen == m_pen)
        return;
    m_pen = qpen;
    m_pPainter->setPen(m_pen);
    m_bPenSet = true;
}

void CachingCanvas::Line(QPoint from, QPoint to, const CanvasPen& pen)
{
    if (!LineBounds(from, to).intersects(m_bounds))
        return;
    // A one-pixel line along an axis covers the pixels from the smaller
    // coordinate up to, not including, the larger one.
    if (!pen.dotted && from != to && (from.x() == to.x() || from.y() == to.y())) {
        const QPoint start(std::min(from.x(), to.x()), std::min(from.y(), to.y()));
        const QSize size(from.y() == to.y() ? std::abs(to.x() - from.x()) : 1,
                         from.x() == to.x() ? std::abs(to.y() - from.y()) : 1);
        Fill(QRect(start, size), pen.color);
        return;
    }
    SetLinePen(pen);
    m_pPainter->drawLine(from, to);
}

void CachingCanvas::Rectangle(const QRect& rect, QRgb pen, QRgb brush)
{
    if (rect.isEmpty() || !rect.intersects(m_bounds))
        return;
    Fill(rect, pen);
    Fill(rect.adjusted(1, 1, -1, -1), brush);
}

const QImage& CachingCanvas::EllipseSprite(QSize size, QRgb pen, QRgb brush)
{
    const EllipseKey key{size.width(), size.height(), pen, brush};
    auto found = m_ellipses.find(key);
    if (found != m_ellipses.end())
        return found->second;
    QImage sprite = NewImage(size);
    sprite.fill(Qt::transparent);
    QPainter painter(&sprite);
    painter.setPen(CosmeticPen(pen));
    painter.setBrush(QColor::fromRgb(brush));
    painter.drawEllipse(QRect(0, 0, size.width() - 1, size.height() - 1));
    return m_ellipses.emplace(key, std::move(sprite)).first->second;
}

void CachingCanvas::Ellipse(const QRect& rect, QRgb pen, QRgb brush)
{
    if (rect.isEmpty() || !rect.intersects(m_bounds))
        return;
    m_pPainter->drawImage(rect.topLeft(), EllipseSprite(rect.size(), pen, brush));
}

const CachingCanvas::TextSprite& CachingCanvas::TextSpriteOf(const QString& text, const CanvasFont& font)
{
    const TextKey key{text, font.cellPixels, font.bold, font.color};
    auto found = m_texts.find(key);
    if (found != m_texts.end())
        return found->second;
    if (m_texts.size() >= kMaxTextSprites)
        m_texts.clear();

    const QFont qfont = ViewFont(font.cellPixels, font.bold);
    const QFontMetrics metrics(qfont);
    // Room for glyphs that reach beyond their cell.
    const int margin = font.cellPixels / 2 + 2;
    TextSprite sprite;
    sprite.offset = QPoint(-margin, -margin);
    sprite.image = NewImage(QSize(metrics.horizontalAdvance(text) + 2 * margin,
                                  metrics.ascent() + metrics.descent() + 2 * margin));
    sprite.image.fill(Qt::transparent);
    QPainter painter(&sprite.image);
    painter.setFont(qfont);
    painter.setPen(QColor::fromRgb(font.color));
    painter.setBackgroundMode(Qt::OpaqueMode);
    painter.setBackground(Qt::white);
    painter.drawText(QPoint(margin, margin + metrics.ascent()), text);
    painter.end();
    return m_texts.emplace(key, std::move(sprite)).first->second;
}

void CachingCanvas::Text(QPoint topLeft, const QString& text, const CanvasFont& font)
{
    // A generous box first, so texts far outside never get an image.
    const int margin = font.cellPixels / 2 + 2;
    const QRect rough(topLeft - QPoint(margin, margin),
                      QSize(static_cast<int>(text.size()) * font.cellPixels + 2 * margin, font.cellPixels + 2 * margin));
    if (!rough.intersects(m_bounds))
        return;
    const TextSprite& sprite = TextSpriteOf(text, font);
    m_pPainter->drawImage(topLeft + sprite.offset, sprite.image);
}
