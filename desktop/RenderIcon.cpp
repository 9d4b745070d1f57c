// fabrino-render-icon: draws an SVG icon as the PNG files of an icon theme, at
// build time, so the sizes never drift from the drawing.
//
//   fabrino-render-icon SOURCE.svg THEME-FOLDER CONTEXT NAME SIZE...
//
// writes THEME-FOLDER/<size>x<size>/CONTEXT/NAME.png for every SIZE.
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cstdio>

namespace {

bool Render(QSvgRenderer& svg, int size, const QString& path)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    svg.render(&painter, QRectF(0, 0, size, size));
    painter.end();
    return QDir().mkpath(QFileInfo(path).absolutePath()) && image.save(path, "PNG");
}

}  // namespace

int main(int argc, char** argv)
{
    // Drawing needs no screen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    const QStringList arguments = QGuiApplication::arguments();
    if (arguments.size() < 6) {
        std::fputs("usage: fabrino-render-icon SOURCE.svg THEME-FOLDER CONTEXT NAME SIZE...\n", stderr);
        return 2;
    }
    QSvgRenderer svg(arguments[1]);
    if (!svg.isValid()) {
        std::fprintf(stderr, "fabrino-render-icon: %s is no SVG drawing\n", qPrintable(arguments[1]));
        return 1;
    }
    for (const QString& sizeText : arguments.mid(5)) {
        const int size = sizeText.toInt();
        const QString path = QStringLiteral("%1/%2x%2/%3/%4.png").arg(arguments[2]).arg(size).arg(arguments[3], arguments[4]);
        if (size <= 0 || !Render(svg, size, path)) {
            std::fprintf(stderr, "fabrino-render-icon: cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
