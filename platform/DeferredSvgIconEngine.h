#pragma once

#include <QHash>
#include <QIcon>
#include <QIconEngine>
#include <QPixmap>
#include <QString>
#include <memory>

class QSvgRenderer;

// An SVG icon that reads its file when it is first drawn or measured, and
// parses it once for all its sizes and modes. A window builds many icons at
// start-up that it shows only later (the other ribbon tabs, menus, the quick
// access choices); Qt's own SVG icons parse the file when they are made and
// again for every size they draw. The pixels are those of QIcon(path): the
// file drawn at the size that fits, and the style's disabled, active or
// selected form of it.
class DeferredSvgIconEngine final : public QIconEngine {
public:
    static QIcon Icon(const QString& path);

    explicit DeferredSvgIconEngine(QString path);
    ~DeferredSvgIconEngine() override;

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override;
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QString key() const override;
    QIconEngine* clone() const override;
    bool isNull() override;

private:
    // The parsed file, or null when it is no SVG document.
    QSvgRenderer* Renderer();

    QString m_strPath;
    bool m_bRead = false;
    std::shared_ptr<QSvgRenderer> m_pRenderer;
    QHash<QString, QPixmap> m_pixmaps;
};
