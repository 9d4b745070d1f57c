// fabrino-prerender-icons: draws the editor's SVG icons at the sizes its
// windows show them, at build time, as DeferredSvgIconEngine would draw them
// when the editor runs; the editor then reads these pictures instead.
//
//   fabrino-prerender-icons OUTPUT-FOLDER SIZES NAME=SOURCE.svg...
//
// SIZES is a comma-separated list of pixel sizes; every icon goes to
// OUTPUT-FOLDER/<folder of NAME>/<size>/<file name of NAME>.argb: the pixels
// alone, row by row, each a 32-bit word 0xAARRGGBB (premultiplied) stored
// least significant byte first, the form QPixmap keeps on little-endian
// machines, so that the editor copies them instead of decoding a picture
// file. Only square drawings are drawn (the engine fits a drawing into the
// size it is asked for).
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QtEndian>
#include <QSvgRenderer>
#include <cstdio>

namespace {

// As DeferredSvgIconEngine::pixmap draws the normal form.
QImage Draw(QSvgRenderer& svg, int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    svg.render(&painter);
    painter.end();
    return image;
}

bool WritePixels(const QImage& drawn, const QString& path)
{
    QByteArray pixels;
    pixels.reserve(qsizetype(drawn.width()) * drawn.height() * 4);
    for (int y = 0; y < drawn.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(drawn.constScanLine(y));
        for (int x = 0; x < drawn.width(); ++x) {
            char word[4];
            qToLittleEndian<quint32>(line[x], word);
            pixels.append(word, 4);
        }
    }
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(pixels) == pixels.size() && file.flush();
}

bool Prerender(const QString& output, const QList<int>& sizes, const QString& name, const QString& source)
{
    QSvgRenderer svg(source);
    const QSize drawing = svg.defaultSize();
    if (!svg.isValid() || drawing.width() != drawing.height()) {
        std::fprintf(stderr, "fabrino-prerender-icons: %s is no square SVG drawing\n", qPrintable(source));
        return false;
    }
    const QFileInfo info(name);
    for (int size : sizes) {
        const QString folder = QStringLiteral("%1/%2/%3").arg(output, info.path()).arg(size);
        const QString path = QStringLiteral("%1/%2.argb").arg(folder, info.completeBaseName());
        if (!QDir().mkpath(folder) || !WritePixels(Draw(svg, size), path)) {
            std::fprintf(stderr, "fabrino-prerender-icons: cannot write %s\n", qPrintable(path));
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    // Drawing needs no screen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    const QStringList arguments = QGuiApplication::arguments();
    if (arguments.size() < 4) {
        std::fputs("usage: fabrino-prerender-icons OUTPUT-FOLDER SIZES NAME=SOURCE.svg...\n", stderr);
        return 2;
    }
    QList<int> sizes;
    for (const QString& size : arguments[2].split(QLatin1Char(',')))
        sizes.push_back(size.toInt());
    for (const QString& icon : arguments.mid(3)) {
        const qsizetype equals = icon.indexOf(QLatin1Char('='));
        if (equals <= 0 || !Prerender(arguments[1], sizes, icon.left(equals), icon.mid(equals + 1)))
            return 1;
    }
    return 0;
}
