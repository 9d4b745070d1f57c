#include "BackdropPicture.h"

#include <QImageReader>
#include <QPainter>
#include <algorithm>

namespace {

bool IsBackdropFormat(const QByteArray& format)
{
    return format == "bmp" || format == "jpeg" || format == "gif" || format == "png";
}

bool IsWithinBounds(qint64 width, qint64 height)
{
    return width <= BackdropPicture::kMaxSide && height <= BackdropPicture::kMaxSide &&
           width * height <= BackdropPicture::kMaxPixels;
}

// The size a picture is read at: its own, or halved until it is within the
// bounds. A JPEG decoder scales by halves itself, so it never holds more
// than the halved picture.
QSize WithinBounds(QSize size)
{
    qint64 width = size.width();
    qint64 height = size.height();
    while (!IsWithinBounds(width, height)) {
        width = std::max<qint64>(1, width / 2);
        height = std::max<qint64>(1, height / 2);
    }
    return {static_cast<int>(width), static_cast<int>(height)};
}

// Opaque 32-bit pixels; what is transparent shows the white of the view.
QImage TrueColour(const QImage& image)
{
    if (!image.hasAlphaChannel())
        return image.convertToFormat(QImage::Format_RGB32);
    QImage flat(image.size(), QImage::Format_RGB32);
    if (flat.isNull())
        return flat;
    flat.fill(Qt::white);
    QPainter painter(&flat);
    painter.drawImage(0, 0, image);
    return flat;
}

template <class Transform>
void TransformPixels(QImage& image, Transform transform)
{
    // Row by row, in the order the pixels lie in memory; every pixel is
    // changed on its own, so the order does not show in the result.
    for (int y = 0; y < image.height(); ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            row[x] = transform(row[x]);
    }
}

std::uint64_t NextSerial()
{
    static std::uint64_t serial = 0;
    return ++serial;
}

}  // namespace

QImage BackdropPicture::Read(const QString& path)
{
    // Process-wide in Qt; every picture the editor reads is bounded the same way.
    QImageReader::setAllocationLimit(kAllocationLimitMb);
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    // A photo taken upright shows upright, as in every other viewer.
    reader.setAutoTransform(true);
    if (!IsBackdropFormat(reader.format()))
        return {};
    // The size comes from the header: a picture that does not tell it, or
    // that is too large for a decoder that cannot scale, is not decoded at all.
    const QSize size = reader.size();
    if (!size.isValid() || size.isEmpty())
        return {};
    const QSize bounded = WithinBounds(size);
    if (bounded != size) {
        if (!reader.supportsOption(QImageIOHandler::ScaledSize))
            return {};
        reader.setScaledSize(bounded);
    }
    QImage image = reader.read();
    if (image.isNull())
        return {};
    // A name like "photo@2x.png" gives the image a device pixel ratio; the
    // backdrop counts its pixels as they are.
    image.setDevicePixelRatio(1.0);
    return TrueColour(image);
}

BackdropPicture::BackdropPicture(QImage pixels) : m_image(std::move(pixels)), m_nSerial(NextSerial()) {}

void BackdropPicture::PixelsChanged()
{
    m_nSerial = NextSerial();
}

void BackdropPicture::MakePale()
{
    TransformPixels(m_image, [](QRgb p) { return 0xff808080u | ((p >> 1) & 0x007f7f7fu); });
    PixelsChanged();
}

void BackdropPicture::UndoPale()
{
    TransformPixels(m_image, [](QRgb p) { return 0xff000000u | ((p << 1) & 0x00fefefeu); });
    PixelsChanged();
}

BackdropPicture::Placed BackdropPicture::Stretched(const QRect& target, QSize client)
{
    const QRect visible = target & QRect(QPoint(0, 0), client);
    if (visible.isEmpty() || m_image.isNull())
        return {};
    const bool whole = qint64(target.width()) * target.height() <= kMaxWholeScaledPixels;
    const QRect part = whole ? QRect() : visible.translated(-target.topLeft());
    if (m_stretched.isNull() || m_nStretchedSerial != m_nSerial || m_stretchedTarget != target.size() ||
        m_stretchedVisible != part) {
        if (whole)
            StretchWhole(target.size());
        else
            StretchVisible(target, part);
        m_nStretchedSerial = m_nSerial;
        m_stretchedTarget = target.size();
        m_stretchedVisible = part;
    }
    if (m_stretched.isNull())
        return {};
    return {&m_stretched, target.topLeft() + m_stretchedAt};
}

// Qt's smooth scaling averages the source pixels under each target pixel when
// it scales down, as the platform's halftone stretching does.
void BackdropPicture::StretchWhole(QSize size)
{
    m_stretched = m_image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                      .convertToFormat(QImage::Format_RGB32);
    m_stretchedAt = QPoint(0, 0);
}

// A picture stretched far larger than the screen (strongly enlarged or
// zoomed) would not fit in memory whole; only the part on the screen is
// made, interpolated between the source pixels.
void BackdropPicture::StretchVisible(const QRect& target, const QRect& part)
{
    m_stretched = QImage(part.size(), QImage::Format_RGB32);
    m_stretchedAt = part.topLeft();
    if (m_stretched.isNull())
        return;
    QPainter painter(&m_stretched);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(QRectF(QPointF(-part.topLeft()), QSizeF(target.size())), m_image);
}
