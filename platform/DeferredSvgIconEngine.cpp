#include "DeferredSvgIconEngine.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QResource>
#include <QStyle>
#include <QStyleOption>
#include <QtEndian>
#include <algorithm>
#include <iterator>
#include <utility>

#include "SvgImage.h"

QIcon DeferredSvgIconEngine::Icon(const QString& path)
{
    return QIcon(new DeferredSvgIconEngine(path));
}

DeferredSvgIconEngine::DeferredSvgIconEngine(QString path) : m_strPath(std::move(path)) {}

DeferredSvgIconEngine::~DeferredSvgIconEngine() = default;

// The plugin parses the document to tell its size, and gives none when it
// cannot parse it.
bool DeferredSvgIconEngine::Read()
{
    if (!m_bRead) {
        m_bRead = true;
        QFile file(m_strPath);
        if (file.open(QIODevice::ReadOnly))
            m_svg = file.readAll();
        m_defaultSize = svg_image::DefaultSize(m_svg);
        if (!m_defaultSize.isValid())
            m_svg.clear();
    }
    return !m_svg.isEmpty();
}

// Cut from the path as text: a QFileInfo of a resource path would look the
// file up in the resources, once more for every icon at start-up.
QString DeferredSvgIconEngine::PrerenderedPath(int size) const
{
    const qsizetype slash = m_strPath.lastIndexOf(QLatin1Char('/'));
    QStringView name = QStringView(m_strPath).mid(slash + 1);
    if (const qsizetype dot = name.lastIndexOf(QLatin1Char('.')); dot >= 0)
        name = name.left(dot);
    QString path = slash >= 0 ? m_strPath.left(slash) : QStringLiteral(".");
    path += QLatin1Char('/') + QString::number(size) + QLatin1Char('/');
    path += name;
    path += QLatin1String(".argb");
    return path;
}

namespace {

bool IsPrerenderedSize(QSize size)
{
    const auto& sizes = DeferredSvgIconEngine::kPrerenderedSizes;
    return size.width() == size.height() && std::find(std::begin(sizes), std::end(sizes), size.width()) != std::end(sizes);
}

}  // namespace

// The build draws every size at once, so one of them tells of all.
bool DeferredSvgIconEngine::IsPrerendered(int sideAsked)
{
    if (m_bPrerendered)
        return *m_bPrerendered;
    if (!IsPrerenderedSize(QSize(sideAsked, sideAsked))) {
        m_bPrerendered = QResource(PrerenderedPath(kPrerenderedSizes[0])).isValid();
        return *m_bPrerendered;
    }
    const QPixmap copied = Prerendered(sideAsked);
    m_bPrerendered = !copied.isNull();
    if (*m_bPrerendered)
        m_pixmaps.emplace(PixmapKey{sideAsked, sideAsked, int(QIcon::Normal)}, copied);
    return *m_bPrerendered;
}

bool DeferredSvgIconEngine::isNull()
{
    return !IsPrerendered() && !Read();
}

QList<QSize> DeferredSvgIconEngine::availableSizes(QIcon::Mode, QIcon::State)
{
    QList<QSize> sizes;
    if (IsPrerendered()) {
        for (int size : kPrerenderedSizes)
            sizes.push_back(QSize(size, size));
    }
    return sizes;
}

// The document's own size, scaled down or up to fit; empty when it has none.
QSize DeferredSvgIconEngine::actualSize(const QSize& size, QIcon::Mode, QIcon::State)
{
    const int side = std::min(size.width(), size.height());
    if (IsPrerendered(side))
        return side > 0 ? QSize(side, side) : QSize();
    if (!Read())
        return {};
    QSize fitted = m_defaultSize;
    if (!fitted.isNull())
        fitted.scale(size, Qt::KeepAspectRatio);
    return fitted.isEmpty() ? QSize() : fitted;
}

QPixmap DeferredSvgIconEngine::pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state)
{
    const QSize fitted = actualSize(size, mode, state);
    if (fitted.isEmpty())
        return {};
    if (mode == QIcon::Normal)
        return Normal(fitted);
    const PixmapKey key{fitted.width(), fitted.height(), int(mode)};
    if (const auto it = m_pixmaps.find(key); it != m_pixmaps.end())
        return it->second;
    // The file holds the normal form only; the others are the style's, as
    // QIcon makes them for the application's palette.
    QPixmap drawn = Normal(fitted);
    QStyleOption option(0);
    option.palette = QGuiApplication::palette();
    const QPixmap generated = QApplication::style()->generatedIconPixmap(mode, drawn, &option);
    if (!generated.isNull())
        drawn = generated;
    m_pixmaps.emplace(key, drawn);
    return drawn;
}

QPixmap DeferredSvgIconEngine::Normal(const QSize& fitted)
{
    const PixmapKey key{fitted.width(), fitted.height(), int(QIcon::Normal)};
    if (const auto it = m_pixmaps.find(key); it != m_pixmaps.end())
        return it->second;
    return m_pixmaps.emplace(key, Drawn(fitted)).first->second;
}

// The pixels drawn at build time for a side of `side`, taken as they are:
// decoding a picture file apiece costs more than the rest of drawing an icon.
// Null when the resource is not of that size.
QPixmap DeferredSvgIconEngine::Prerendered(int side) const
{
    // Uncompressed resources come as the program's own bytes, not a copy.
    const QByteArray pixels = QResource(PrerenderedPath(side)).uncompressedData();
    const qsizetype row = qsizetype(side) * 4;
    if (pixels.size() != row * side)
        return {};
    QImage copied = QImage(reinterpret_cast<const uchar*>(pixels.constData()), side, side, row,
                           QImage::Format_ARGB32_Premultiplied)
                        .copy();
#if Q_BYTE_ORDER == Q_BIG_ENDIAN
    for (int y = 0; y < side; ++y) {
        auto* line = reinterpret_cast<quint32*>(copied.scanLine(y));
        for (int x = 0; x < side; ++x)
            line[x] = qFromLittleEndian(line[x]);
    }
#endif
    // A copy, so that the pixmap owns its pixels and keeps no reference to
    // the resources.
    return QPixmap::fromImage(std::move(copied));
}

// The normal form: the pixels drawn at build time, or the drawing.
QPixmap DeferredSvgIconEngine::Drawn(const QSize& fitted)
{
    if (IsPrerenderedSize(fitted) && IsPrerendered()) {
        const QPixmap copied = Prerendered(fitted.width());
        if (!copied.isNull())
            return copied;
    }
    if (Read()) {
        const QImage image = svg_image::Draw(m_svg, fitted);
        if (image.size() == fitted)
            return QPixmap::fromImage(image);
    }
    QPixmap drawn(fitted);
    drawn.fill(Qt::transparent);
    return drawn;
}

// QIcon::paint has already fitted and aligned the rectangle through
// actualSize; it is filled with the pixmap of its size in device pixels.
void DeferredSvgIconEngine::paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state)
{
    QSize size = rect.size();
    if (const QPaintDevice* device = painter->device())
        size *= device->devicePixelRatio();
    painter->drawPixmap(rect, pixmap(size, mode, state));
}

QString DeferredSvgIconEngine::key() const
{
    return QStringLiteral("svg");
}

QIconEngine* DeferredSvgIconEngine::clone() const
{
    auto* copy = new DeferredSvgIconEngine(m_strPath);
    copy->m_bPrerendered = m_bPrerendered;
    copy->m_bRead = m_bRead;
    copy->m_svg = m_svg;
    copy->m_defaultSize = m_defaultSize;
    copy->m_pixmaps = m_pixmaps;
    return copy;
}
