#include "SvgImage.h"

#include <QBuffer>
#include <QImageReader>

namespace svg_image {

QSize DefaultSize(const QByteArray& svg)
{
    QBuffer buffer;
    buffer.setData(svg);
    return QImageReader(&buffer, "svg").size();
}

QImage Draw(const QByteArray& svg, QSize size)
{
    // A reader reads its device once: each drawing has one of its own, over
    // the same bytes (shared, not copied).
    QBuffer buffer;
    buffer.setData(svg);
    QImageReader reader(&buffer, "svg");
    reader.setScaledSize(size);
    return reader.read();
}

}  // namespace svg_image
