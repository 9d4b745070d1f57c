#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <vector>

// Picture files made in the tests: encoded by Qt's own writers (BMP, JPEG,
// PNG), by a small GIF writer of our own (Qt writes no GIF), and headers that
// declare a size the data does not have.
namespace picturefiles {

QByteArray Encoded(const QImage& image, const char* format, int quality = -1);
// A GIF of up to 256 colours: every frame must have the first frame's size
// and the colours of `palette` (which the file holds as its global table).
QByteArray Gif(const std::vector<QImage>& frames, const QVector<QRgb>& palette);
// A GIF whose screen is width x height pixels, holding one 1-pixel frame.
QByteArray GifDeclaring(int width, int height);
// A PNG that declares width x height pixels of 8-bit grey and holds the
// compressed data of a single pixel.
QByteArray PngDeclaring(int width, int height);
// A 24-bit BMP header that declares width x height pixels, with a few bytes of data.
QByteArray BmpDeclaring(int width, int height);

// Writes bytes to a file named `name` in folder; returns its path.
QString Write(const QString& folder, const QString& name, const QByteArray& bytes);

}  // namespace picturefiles
