#include "DeferredSvgIconEngine.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QSvgRenderer>
#include <utility>

QIcon DeferredSvgIconEngine::Icon(const QString& path)
{
    return QIcon(new DeferredSvgIconEngine(path));
}

DeferredSvgIconEngine::DeferredSvgIconEngine(QString path) : m_strPath(std::move(path)) {}

DeferredSvgIconEngine::~DeferredSvgIconEngine() = default;

QSvgRenderer* DeferredSvgIconEngine::Renderer()
{
    if (!m_bRead) {
        m_bRead = true;
        auto renderer = std::make_shared<QSvgRenderer>(m_strPath);
        if (renderer->isValid())
            m_pRenderer = std::move(renderer);
    }
    return m_pRenderer.get();
}

bool DeferredSvgIconEngine::isNull()
{
    return !Renderer();
}

// The document's own size, scaled down or up to fit; empty when it has none.
QSize DeferredSvgIconEngine::actualSize(const QSize& size, QIcon::Mode, QIcon::State)
{
    QSvgRenderer* renderer = Renderer();
    if (!renderer)
        return {};
    QSize fitted = renderer->defaultSize();
    if (!fitted.isNull())
        fitted.scale(size, Qt::KeepAspectRatio);
    return fitted.isEmpty() ? QSize() : fitted;
}

QPixmap DeferredSvgIconEngine::pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state)
{
    const QSize fitted = actualSize(size, mode, state);
    if (fitted.isEmpty())
        return {};
    const QString key = QStringLiteral("%1x%2 %3").arg(fitted.width()).arg(fitted.height()).arg(int(mode));
    if (const auto it = m_pixmaps.constFind(key); it != m_pixmaps.constEnd())
        return *it;
    QPixmap drawn(fitted);
    drawn.fill(Qt::transparent);
    QPainter painter(&drawn);
    Renderer()->render(&painter);
    painter.end();
    // The file holds the normal form only; the others are the style's, as
    // QIcon makes them for the application's palette.
    if (mode != QIcon::Normal) {
        QStyleOption option(0);
        option.palette = QGuiApplication::palette();
        const QPixmap generated = QApplication::style()->generatedIconPixmap(mode, drawn, &option);
        if (!generated.isNull())
            drawn = generated;
    }
    m_pixmaps.insert(key, drawn);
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
    copy->m_bRead = m_bRead;
    copy->m_pRenderer = m_pRenderer;
    copy->m_pixmaps = m_pixmaps;
    return copy;
}
