/*
 * Draws a view's primitives by one of three routes: recorded into a banded pass, written straight
 * to pixels, or handed to QPainter. Begin picks the route from whether the painter's surface can
 * be written directly, and End replays what was recorded. Discs, texts and numbers become sprites
 * that outlive a pass, as does the static layer's image. Recorded ops point at those sprites, so
 * the sprite caches are emptied only in Begin. A primitive that falls back to QPainter while
 * recording calls Flush first, to keep the drawing order.
 */
#include "CachingCanvas.h"

#include <QFontMetrics>
#include <QHash>
#include <QPaintEngine>
#include <QPainter>
#include <cstring>

#include "LinePixels.h"
#include "print/ArialFont.h"

namespace {

// Enough for the labels and the texts of several zooms; beyond it the texts
// of earlier zooms are dropped. The point numbers are put together from
// digits (NumberSprites), a few faces for each zoom.
constexpr size_t kMaxTextSprites = 4096;
constexpr size_t kMaxNumberFaces = 16;
// QPainter's small ellipses may reach a pixel beyond their rectangle.
constexpr int kEllipseMargin = 2;
constexpr QRgb kWhite = 0xffffffff;

QPen OnePixelPen(QRgb color)
{
    QPen pen{QColor::fromRgb(color)};
    pen.setWidth(1);
    pen.setCosmetic(true);
    pen.setCapStyle(Qt::FlatCap);
    return pen;
}

// Room around a text for glyphs that reach beyond their cell.
int TextMargin(const CanvasFont& font)
{
    return font.cellPixels / 2 + 2;
}

// A generous box around a text of `characters` characters at topLeft, so that
// texts far outside are left before anything is made for them.
QRect RoughTextBox(QPoint topLeft, int characters, const CanvasFont& font)
{
    // Counts each character as a full cell wide: four characters of a 10-pixel cell give a margin
    // of 7 and a box of 54 by 24.
    const int margin = TextMargin(font);
    return {topLeft - QPoint(margin, margin),
            QSize(characters * font.cellPixels + 2 * margin, font.cellPixels + 2 * margin)};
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
    // The device the pixels land on: a widget's painting may be redirected to
    // an image or pixmap of another resolution.
    const QPaintDevice* device = painter.paintEngine() ? painter.paintEngine()->paintDevice() : painter.device();
    m_dRatio = device ? device->devicePixelRatioF() : 1.0;
    const bool newRatio = m_dSpriteRatio != m_dRatio;
    // Sprites hold pixels for one ratio, so a change makes them useless. The size limit is tested
    // only here, between passes: a pass may exceed it, but dropping sprites in mid-pass would
    // leave recorded ops with dangling pointers.
    if (newRatio || m_texts.size() >= kMaxTextSprites) {
        m_ellipses.clear();
        m_texts.clear();
        m_dSpriteRatio = m_dRatio;
    }
    if (newRatio || m_numbers.FaceCount() >= kMaxNumberFaces)
        m_numbers.Clear();
    m_targetSurface = PixelSurface::Of(painter, size);
    DrawOn(&painter, m_targetSurface, m_targetSurface.IsValid());
}

void CachingCanvas::End()
{
    // Has to come first: the replay needs m_surface and m_bRecording, which are reset below.
    Flush();
    m_pTarget = nullptr;
    m_pPainter = nullptr;
    m_targetSurface = PixelSurface();
    m_surface = PixelSurface();
    m_bRecording = false;
}

void CachingCanvas::DrawOn(QPainter* painter, const PixelSurface& surface, bool record)
{
    m_pPainter = painter;
    m_surface = surface;
    m_bRecording = record;
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setBackgroundMode(Qt::TransparentMode);
}

// Before anything is drawn through QPainter, the recorded pixels must be there.
void CachingCanvas::Flush()
{
    // Does nothing while the static layer's image is being drawn, because recording is off then;
    // ops recorded earlier wait for the target.
    if (m_bRecording && !m_banded.IsEmpty())
        m_banded.Replay(m_surface);
}

QImage CachingCanvas::NewImage(QSize size) const
{
    // The pixels start out uninitialised, so callers must fill the image or cover it completely.
    // At ratio 1.5 a size of 100 by 50 gives 150 by 75 device pixels, while painters on it still
    // use client coordinates.
    QImage image(size * m_dRatio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(m_dRatio);
    return image;
}

void CachingCanvas::StaticLayer(const StaticLayerKey& key, const std::function<void()>& draw)
{
    const QSize pixels = m_bounds.size() * m_dRatio;
    const bool sameImage = m_layer.size() == pixels && m_layer.devicePixelRatio() == m_dRatio;
    // With passes keyed A, A, B, A the second A builds the image, B invalidates it and draws
    // directly, and the last A is drawn directly again, since the key before it was B.
    if (!m_bHasLayer || !(key == m_layerKey) || !sameImage) {
        // A layer is kept from the second pass that draws it on: the first
        // one (the window's first paint, each step of a scroll or a zoom)
        // goes straight onto the target, with no image of the client's size.
        const bool again = m_bHasLastKey && key == m_lastKey && m_dLastRatio == m_dRatio;
        m_bHasLayer = false;
        m_lastKey = key;
        m_bHasLastKey = true;
        m_dLastRatio = m_dRatio;
        if (!again) {
            draw();
            return;
        }
        if (!sameImage)
            m_layer = NewImage(m_bounds.size());
        const bool recording = m_bRecording;
        QPainter layerPainter(&m_layer);
        // Recording stays off here: the ops already in m_banded belong to the target, and a Flush
        // inside draw would otherwise replay them onto the layer.
        DrawOn(&layerPainter, PixelSurface::Of(layerPainter, m_bounds.size()), false);
        draw();
        // The painter must be finished before its image is read below, and the canvas must point
        // back at the target before layerPainter goes out of scope.
        layerPainter.end();
        DrawOn(m_pTarget, m_targetSurface, recording);
        FindRepeatedLayerRows();
        m_layerKey = key;
        m_bHasLayer = true;
    }
    // The layer is opaque everywhere: copying it is the same as drawing it over.
    if (m_bRecording) {
        m_banded.Layer(m_layer, m_layerRowSource);
        return;
    }
    m_pPainter->setCompositionMode(QPainter::CompositionMode_Source);
    m_pPainter->drawImage(QPoint(0, 0), m_layer);
    m_pPainter->setCompositionMode(QPainter::CompositionMode_SourceOver);
}

void CachingCanvas::FindRepeatedLayerRows()
{
    // Comparing with just the row above is enough, because a repeated row takes over the source
    // already found for that one: rows a a a b b give 0 0 0 3 3. The layer's format has 4 bytes
    // per pixel.
    const int rows = m_layer.height();
    const qsizetype rowBytes = qsizetype(m_layer.width()) * 4;
    m_layerRowSource.assign(static_cast<size_t>(rows), 0);
    for (int y = 1; y < rows; ++y) {
        const bool repeated = std::memcmp(m_layer.constScanLine(y), m_layer.constScanLine(y - 1), rowBytes) == 0;
        m_layerRowSource[static_cast<size_t>(y)] = repeated ? m_layerRowSource[static_cast<size_t>(y - 1)] : y;
    }
}

void CachingCanvas::Fill(const QRect& rect, QRgb color)
{
    // Ops get only the visible part. An empty rectangle ends here, which Line relies on when its
    // first pixel closes a run that is still empty.
    const QRect visible = rect & m_bounds;
    if (visible.isEmpty())
        return;
    if (m_bRecording)
        m_banded.Fill(visible, color);
    else if (m_surface.IsValid())
        m_surface.Fill(visible, color, m_bounds);
    else
        m_pPainter->fillRect(visible, QColor::fromRgb(color));
}

void CachingCanvas::Line(QPoint from, QPoint to, const CanvasPen& pen)
{
    LinePixels pixels(from, to);
    pixels.Clip(m_bounds);
    if (pixels.IsEmpty())
        return;
    if (m_bRecording) {
        m_banded.Line(pixels, QRect(from, to).normalized(), pen.color, pen.dotted);
        return;
    }
    if (m_surface.IsValid()) {
        m_surface.Line(pixels, pen.color, pen.dotted);
        return;
    }
    // Through QPainter, as runs of pixels in a row or a column that share a colour.
    QRect run;
    QRgb runColor = 0;
    pixels.ForEach([&](int x, int y, int i) {
        // The gaps are painted white, not left open. A dotted row of 7 pixels from x = 0 becomes
        // three fills: 0 to 2 in the pen's colour, 3 to 5 white, 6 in the pen's colour.
        const QRgb color = !pen.dotted || IsDotOn(i) ? pen.color : kWhite;
        const bool inRow = run.height() == 1 && y == run.y() && (x == run.right() + 1 || x == run.left() - 1);
        const bool inColumn = run.width() == 1 && x == run.x() && (y == run.bottom() + 1 || y == run.top() - 1);
        if (!run.isEmpty() && color == runColor && (inRow || inColumn)) {
            run = run.united(QRect(x, y, 1, 1));
            return;
        }
        Fill(run, runColor);
        run = QRect(x, y, 1, 1);
        runColor = color;
    });
    Fill(run, runColor);
}

void CachingCanvas::Rectangle(const QRect& rect, QRgb pen, QRgb brush)
{
    if (rect.isEmpty() || !rect.intersects(m_bounds))
        return;
    // The frame is what the second fill leaves uncovered: a rectangle of 5 by 4 gets a brush area
    // of 3 by 2 inside a one-pixel border.
    Fill(rect, pen);
    Fill(rect.adjusted(1, 1, -1, -1), brush);
}

void CachingCanvas::DrawSprite(const PixelSprite& sprite, QPoint at)
{
    if (m_bRecording)
        m_banded.Sprite(sprite, at);
    else if (m_surface.IsValid())
        m_surface.Sprite(sprite, at, m_bounds);
    else if (!sprite.image.isNull())
        m_pPainter->drawImage(at + sprite.offset, sprite.image);
}

const PixelSprite& CachingCanvas::EllipseSprite(QSize size, QRgb pen, QRgb brush)
{
    // Position isn't part of the key, so equal discs share one sprite. Map nodes don't move on
    // insertion, so the returned reference stays good as more are added.
    const EllipseKey key{size.width(), size.height(), pen, brush};
    auto found = m_ellipses.find(key);
    if (found != m_ellipses.end())
        return found->second;
    QImage image = NewImage(size + QSize(2 * kEllipseMargin, 2 * kEllipseMargin));
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setPen(OnePixelPen(pen));
    painter.setBrush(QColor::fromRgb(brush));
    // A one-pixel outline reaches one pixel past the rectangle's size, hence the minus one. A 9 by
    // 9 disc is drawn as 8 by 8 at (2, 2) in a 13 by 13 image, and the offset of -2 makes up for
    // the margin.
    painter.drawEllipse(QRect(kEllipseMargin, kEllipseMargin, size.width() - 1, size.height() - 1));
    painter.end();
    const QPoint offset(-kEllipseMargin, -kEllipseMargin);
    return m_ellipses.emplace(key, PixelSprite::From(image, offset, m_dRatio)).first->second;
}

void CachingCanvas::Ellipse(const QRect& rect, QRgb pen, QRgb brush)
{
    const QRect reach = rect.adjusted(-kEllipseMargin, -kEllipseMargin, kEllipseMargin, kEllipseMargin);
    if (rect.isEmpty() || !reach.intersects(m_bounds))
        return;
    const PixelSprite& sprite = EllipseSprite(rect.size(), pen, brush);
    if (sprite.usable) {
        DrawSprite(sprite, rect.topLeft());
        return;
    }
    Flush();
    m_pPainter->setPen(OnePixelPen(pen));
    m_pPainter->setBrush(QColor::fromRgb(brush));
    m_pPainter->drawEllipse(QRect(rect.x(), rect.y(), rect.width() - 1, rect.height() - 1));
}

void CachingCanvas::Picture(const QImage& image, QPoint topLeft)
{
    if (image.isNull() || !QRect(topLeft, image.size()).intersects(m_bounds))
        return;
    // Only 32-bit pixels without alpha at ratio 1 take the direct routes. While recording, just
    // the image's address is kept, so it must live unchanged until the next Flush or End.
    const bool plainPixels = image.format() == QImage::Format_RGB32 && image.devicePixelRatio() == 1;
    if (plainPixels && m_bRecording) {
        m_banded.Picture(image, topLeft);
        return;
    }
    if (plainPixels && m_surface.IsValid()) {
        m_surface.Picture(image, topLeft, m_bounds);
        return;
    }
    Flush();
    m_pPainter->setCompositionMode(QPainter::CompositionMode_Source);
    m_pPainter->drawImage(topLeft, image);
    m_pPainter->setCompositionMode(QPainter::CompositionMode_SourceOver);
}

// A disc drawn as a sprite reaches exactly the sprite's pixels.
bool CachingCanvas::EllipseStaysIn(const QRect& rect, QRgb pen, QRgb brush, const QRect& bounds)
{
    // Ellipse draws nothing for an empty rectangle. Below, a sprite that isn't usable gives false,
    // because QPainter then draws the disc and its reach isn't known here. The sprite made for
    // this test is reused by Ellipse.
    if (rect.isEmpty())
        return true;
    const PixelSprite& sprite = EllipseSprite(rect.size(), pen, brush);
    return sprite.usable && bounds.contains(QRect(rect.topLeft() + sprite.offset, sprite.image.size()));
}

const PixelSprite& CachingCanvas::TextSprite(const QString& text, const CanvasFont& font)
{
    const TextKey key{text, font.cellPixels, font.bold, font.color};
    auto found = m_texts.find(key);
    if (found != m_texts.end())
        return found->second;
    const QFont qfont = ArialFont(font.cellPixels, font.bold);
    const QFontMetrics metrics(qfont);
    const int margin = TextMargin(font);
    QImage image = NewImage(QSize(metrics.horizontalAdvance(text) + 2 * margin,
                                  metrics.ascent() + metrics.descent() + 2 * margin));
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setFont(qfont);
    painter.setPen(QColor::fromRgb(font.color));
    // The text's cell gets a white ground while the margin stays transparent. drawText takes the
    // baseline, hence the ascent; the offset of -margin puts the cell's corner at the position
    // asked for.
    painter.setBackgroundMode(Qt::OpaqueMode);
    painter.setBackground(Qt::white);
    painter.drawText(QPoint(margin, margin + metrics.ascent()), text);
    painter.end();
    return m_texts.emplace(key, PixelSprite::From(image, QPoint(-margin, -margin), m_dRatio)).first->second;
}

void CachingCanvas::Text(QPoint topLeft, const QString& text, const CanvasFont& font)
{
    if (!RoughTextBox(topLeft, static_cast<int>(text.size()), font).intersects(m_bounds))
        return;
    const PixelSprite& sprite = TextSprite(text, font);
    if (sprite.usable) {
        DrawSprite(sprite, topLeft);
        return;
    }
    Flush();
    const QFont qfont = ArialFont(font.cellPixels, font.bold);
    m_pPainter->setFont(qfont);
    m_pPainter->setPen(QColor::fromRgb(font.color));
    m_pPainter->setBackgroundMode(Qt::OpaqueMode);
    m_pPainter->setBackground(Qt::white);
    m_pPainter->drawText(topLeft + QPoint(0, QFontMetrics(qfont).ascent()), text);
    m_pPainter->setBackgroundMode(Qt::TransparentMode);
}

// Put together from pieces of digits where that gives the text's pixels.
void CachingCanvas::Number(QPoint topLeft, int number, const CanvasFont& font)
{
    if (!RoughTextBox(topLeft, DecimalDigits(number), font).intersects(m_bounds))
        return;
    // m_composition is reused for each number. That suits recording, since m_banded copies the
    // piece pointers, but the pieces themselves are needed until the replay.
    if (m_dRatio != 1 || !m_numbers.Compose(number, font, m_composition)) {
        Text(topLeft, QString::number(number), font);
        return;
    }
    if (m_bRecording) {
        m_banded.Sprites(m_composition.pieces.data(), static_cast<int>(m_composition.pieces.size()), topLeft);
        return;
    }
    for (const PixelSprite* piece : m_composition.pieces)
        DrawSprite(*piece, topLeft);
}
