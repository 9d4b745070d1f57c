#include "ViewCursors.h"

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QRectF>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <cmath>

#include "platform/ResourceModule.h"
#include "platform/SvgImage.h"

namespace {

// Cursor images are drawn for a 32-pixel cursor, the size the platforms use
// at normal scaling.
constexpr int kCursorSize = 32;

// A coordinate or length in the drawing's own units: a plain number or one in
// pixels. Any other unit gives 0, which leaves a canvas without a size.
double Length(QStringView text)
{
    text = text.trimmed();
    if (text.endsWith(u"px"))
        text.chop(2);
    return text.toDouble();
}

// The drawing's canvas in its own units: the root's viewBox, or its width and
// height from the origin when it has none.
QRectF Canvas(const QXmlStreamAttributes& root)
{
    static const QRegularExpression separators(QStringLiteral("[\\s,]+"));
    const QStringList box = root.value(QLatin1String("viewBox")).toString().split(separators, Qt::SkipEmptyParts);
    if (box.size() == 4)
        return QRectF(box[0].toDouble(), box[1].toDouble(), box[2].toDouble(), box[3].toDouble());
    return QRectF(0, 0, Length(root.value(QLatin1String("width"))), Length(root.value(QLatin1String("height"))));
}

// The centre of the element of id "hotspot" (a circle, an ellipse or a
// rectangle) in the cursor's own (device-independent) pixels; (0,0) when there
// is none. Read from the text, so that a cursor is drawn without the SVG
// library linked; transforms are not followed, the images place the element
// directly on the canvas.
QPoint HotSpot(const QByteArray& svg)
{
    QXmlStreamReader xml(svg);
    QRectF canvas;
    bool root = true;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QXmlStreamAttributes attributes = xml.attributes();
        if (root) {
            root = false;
            canvas = Canvas(attributes);
            if (canvas.isEmpty())
                return {};
            continue;
        }
        if (attributes.value(QLatin1String("id")) != u"hotspot")
            continue;
        const auto number = [&attributes](const char* name) { return Length(attributes.value(QLatin1String(name))); };
        const QPointF centre = xml.name() == u"rect"
                                   ? QPointF(number("x") + number("width") / 2, number("y") + number("height") / 2)
                                   : QPointF(number("cx"), number("cy"));
        // The canvas is stretched over the whole cursor; a pixel is the one
        // the centre falls in.
        return QPoint(static_cast<int>((centre.x() - canvas.x()) * kCursorSize / canvas.width()),
                      static_cast<int>((centre.y() - canvas.y()) * kCursorSize / canvas.height()));
    }
    return {};
}

}  // namespace

namespace viewcursors {

// Drawn by Qt's SVG image plugin, which Qt loads when the first cursor is
// shown: the program does not link the SVG library, which would be loaded at
// every start.
QCursor Load(const ResourceModule& resources, int id)
{
    const QByteArray svg = resources.LoadResource(ResourceType::Cursor, id);
    const qreal ratio = qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
    const int pixels = static_cast<int>(std::lround(kCursorSize * ratio));
    const QImage image = svg_image::Draw(svg, QSize(pixels, pixels));
    if (image.isNull())
        return QCursor(Qt::ArrowCursor);

    QPixmap pixmap = QPixmap::fromImage(image);
    pixmap.setDevicePixelRatio(ratio);
    const QPoint hotSpot = HotSpot(svg);
    return QCursor(pixmap, hotSpot.x(), hotSpot.y());
}

}  // namespace viewcursors
