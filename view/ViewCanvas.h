#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QRgb>
#include <QSize>
#include <QString>
#include <cstdint>
#include <functional>

#include "ScreenMetrics.h"

struct CanvasPen {
    QRgb color = 0;
    // Three pixels on, three off; the gaps are filled white like the text background.
    bool dotted = false;
};

struct CanvasFont {
    int cellPixels = 0;   // ascent + descent
    bool bold = false;
    QRgb color = 0;
};

// The backdrop as the static layer draws it: its rectangle in client pixels,
// whether its frame and its picture are drawn, and which pixels it has.
struct BackdropLayerKey {
    QRect rect;
    bool frame = false;
    bool picture = false;
    std::uint64_t serial = 0;

    bool operator==(const BackdropLayerKey&) const = default;
};

// What the static layer of a drawing pass (background, backdrop, grid,
// labels) depends on. A canvas may keep the layer and skip drawing it while
// the key is the same.
struct StaticLayerKey {
    QSize client;
    QPoint scroll;
    double zoom = 0;
    ScreenMetrics screen;
    QRgb background = 0;
    bool hasDocument = false;
    bool showGrid = false;
    BackdropLayerKey backdrop;

    bool operator==(const StaticLayerKey&) const = default;
};

// How many decimal digits a point number (not negative) has.
inline int DecimalDigits(int number)
{
    int digits = 1;
    for (; number >= 10; number /= 10)
        ++digits;
    return digits;
}

// The drawing surface of the editor view, in client pixels, with the
// semantics of the platform's one-pixel drawing: rectangles exclude their right
// and bottom edges, lines are one pixel wide and leave out their end pixel
// (the pixel of the larger coordinate along the line's major axis), outlines
// lie inside the rectangle, and text is written with its top-left corner at the
// position over an opaque white cell.
class ViewCanvas {
public:
    virtual ~ViewCanvas() = default;

    // Draws the layer with draw() unless the canvas still has it for this key;
    // either way the layer is on the canvas afterwards, under everything drawn later.
    virtual void StaticLayer(const StaticLayerKey& key, const std::function<void()>& draw) = 0;

    virtual void Fill(const QRect& rect, QRgb color) = 0;
    virtual void Line(QPoint from, QPoint to, const CanvasPen& pen) = 0;
    virtual void Rectangle(const QRect& rect, QRgb pen, QRgb brush) = 0;
    virtual void Ellipse(const QRect& rect, QRgb pen, QRgb brush) = 0;
    virtual void Text(QPoint topLeft, const QString& text, const CanvasFont& font) = 0;
    // An opaque picture (32-bit, Format_RGB32) copied over what lies below,
    // its top-left corner at topLeft. It must stay unchanged until the pass ends.
    virtual void Picture(const QImage& image, QPoint topLeft) = 0;

    // A point's number as text (the same pixels as Text of its decimal digits).
    virtual void Number(QPoint topLeft, int number, const CanvasFont& font)
    {
        Text(topLeft, QString::number(number), font);
    }

    // Whether Ellipse(rect, pen, brush) changes no pixel outside bounds; false
    // when the canvas cannot tell.
    virtual bool EllipseStaysIn(const QRect& /*rect*/, QRgb /*pen*/, QRgb /*brush*/, const QRect& /*bounds*/)
    {
        return false;
    }

    // The client pixels whose drawing counts, for a client area of `size`:
    // the view leaves out what cannot reach them. A canvas that must show
    // every primitive (the plain drawing the tests compare with) answers more.
    virtual QRect SeenArea(QSize size) const { return {QPoint(0, 0), size}; }
};
