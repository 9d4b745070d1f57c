#pragma once

#include <QByteArray>
#include <QIcon>
#include <QIconEngine>
#include <QPixmap>
#include <QString>
#include <map>
#include <optional>
#include <tuple>

// An SVG icon that reads its file when it is first drawn or measured, once
// for all its sizes and modes. A window builds many icons at start-up that it
// shows only later (the other ribbon tabs, menus, the quick access choices);
// Qt's own SVG icons parse the file when they are made. The pixels are those
// of QIcon(path): the file drawn at the size that fits, and the style's
// disabled, active or selected form of it. Each pixmap made (a size in a
// mode) is kept, so a drawing is parsed again only for a pixmap not made yet.
//
// The sizes the windows show (kPrerenderedSizes) are drawn at build time as
// well: for "<folder>/<name>.svg", "<folder>/<size>/<name>.rgba"
// (platform/CMakeLists.txt), the pixels alone, each a 32-bit word 0xAARRGGBB
// (premultiplied) least significant byte first. Where those are, they are
// copied instead and the drawing is not parsed at all for them.
//
// Other sizes are drawn by Qt's SVG image plugin (QImageReader, format
// "svg"), which Qt loads only when the first of them is drawn: the program
// does not link the SVG library, which would be loaded at every start.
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
    // Reads the file once: false when it is no SVG document.
    bool Read();
    QString PrerenderedPath(int size) const;
    // The pictures drawn at build time are there (the drawing is square then).
    // Asked with the side about to be drawn, it looks that one up and keeps
    // its pixmap, rather than look up a picture of its own first.
    bool IsPrerendered(int sideAsked = 0);
    QPixmap Prerendered(int side) const;
    // The normal form at the fitted size, made once.
    QPixmap Normal(const QSize& fitted);
    QPixmap Drawn(const QSize& fitted);

    // Width, height and mode of a pixmap made.
    using PixmapKey = std::tuple<int, int, int>;

    QString m_strPath;
    std::optional<bool> m_bPrerendered;
    bool m_bRead = false;
    // The file's bytes (empty when it is no SVG document) and its own size.
    QByteArray m_svg;
    QSize m_defaultSize;
    std::map<PixmapKey, QPixmap> m_pixmaps;
};
