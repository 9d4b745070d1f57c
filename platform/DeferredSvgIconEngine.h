#pragma once

#include <QIcon>
#include <QIconEngine>
#include <QPixmap>
#include <QString>
#include <map>
#include <memory>
#include <optional>
#include <tuple>

class QSvgRenderer;

// An SVG icon that reads its file when it is first drawn or measured, and
// parses it once for all its sizes and modes. A window builds many icons at
// start-up that it shows only later (the other ribbon tabs, menus, the quick
// access choices); Qt's own SVG icons parse the file when they are made and
// again for every size they draw. The pixels are those of QIcon(path): the
// file drawn at the size that fits, and the style's disabled, active or
// selected form of it.
//
// The sizes the windows show (kPrerenderedSizes) are drawn at build time as
// well: for "<folder>/<name>.svg", "<folder>/<size>/<name>.rgba"
// (platform/CMakeLists.txt), the pixels alone, four bytes each (red, green, blue, alpha, premultiplied). Where those
// are, they are copied instead and the drawing is not parsed at all for them.
class DeferredSvgIconEngine final : public QIconEngine {
public:
    static constexpr int kPrerenderedSizes[] = {16, 32, 64};

    static QIcon Icon(const QString& path);

    explicit DeferredSvgIconEngine(QString path);
    ~DeferredSvgIconEngine() override;

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override;
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override;
    QString key() const override;
    QIconEngine* clone() const override;
    bool isNull() override;

private:
    // The parsed file, or null when it is no SVG document.
    QSvgRenderer* Renderer();
    QString PrerenderedPath(int size) const;
    // The pictures drawn at build time are there (the drawing is square then).
    bool IsPrerendered();
    QPixmap Prerendered(int side) const;
    QPixmap Drawn(const QSize& fitted);

    // Width, height and mode of a pixmap made.
    using PixmapKey = std::tuple<int, int, int>;

    QString m_strPath;
    std::optional<bool> m_bPrerendered;
    bool m_bRead = false;
    std::shared_ptr<QSvgRenderer> m_pRenderer;
    std::map<PixmapKey, QPixmap> m_pixmaps;
};
