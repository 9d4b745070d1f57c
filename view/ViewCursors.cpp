/*
 * Renders a resource's SVG into a transparent image at the display's pixel density and wraps it as
 * a cursor. The hot spot is read from the same SVG, and an invalid drawing falls back to the
 * standard arrow before any painting.
 */
#include "ViewCursors.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>
#include <cmath>

#include "platform/ResourceModule.h"

namespace {

// Cursor images are drawn for a 32-pixel cursor, the size the platforms use
// at normal scaling.
constexpr int kCursorSize = 32;

}  // namespace

namespace viewcursors {

QCursor Load(const ResourceModule& resources, int id)
{
    QSvgRenderer renderer(resources.LoadResource(ResourceType::Cursor, id));
    if (!renderer.isValid())
        return QCursor(Qt::ArrowCursor);

    const qreal ratio = qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
    // At a ratio of 1.5 the image is 48 pixels wide; giving the pixmap that ratio keeps the cursor
    // at 32 device-independent pixels.
    const int pixels = static_cast<int>(std::lround(kCursorSize * ratio));
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    painter.end();
    QPixmap pixmap = QPixmap::fromImage(image);
    pixmap.setDevicePixelRatio(ratio);

    // The hot spot in the cursor's own (device-independent) pixels.
    QPoint hotSpot(0, 0);
    if (renderer.elementExists(QStringLiteral("hotspot"))) {
        const QRectF box = renderer.boundsOnElement(QStringLiteral("hotspot"));
        // A centre at 16 on a canvas 64 wide lands at 16 * 32 / 64 = 8.
        const QSizeF canvas = renderer.viewBoxF().size();
        if (!canvas.isEmpty())
            hotSpot = QPoint(static_cast<int>(box.center().x() * kCursorSize / canvas.width()),
                             static_cast<int>(box.center().y() * kCursorSize / canvas.height()));
    }
    return QCursor(pixmap, hotSpot.x(), hotSpot.y());
}

}  // namespace viewcursors
