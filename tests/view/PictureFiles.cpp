/*
 * Assembles picture files in byte arrays, mostly field by field, so that a header can declare a
 * size its data does not have. The Put helpers fix the byte order: little-endian for GIF and BMP,
 * big-endian for PNG. A GIF is built strictly in sequence: header with the global palette, one
 * block per frame, then the trailer byte. PNG chunks all pass through one function that adds their
 * length and checksum. Encoded alone leaves the format to Qt, and Write puts a finished array on
 * disk.
 */
#include "PictureFiles.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageWriter>

#include "document/Crc32.h"

namespace picturefiles {

namespace {

void PutLittle16(QByteArray& bytes, int value)
{
    bytes.append(char(value & 0xff));
    bytes.append(char((value >> 8) & 0xff));
}

void PutLittle32(QByteArray& bytes, quint32 value)
{
    for (int shift = 0; shift < 32; shift += 8)
        bytes.append(char((value >> shift) & 0xff));
}

void PutBig32(QByteArray& bytes, quint32 value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes.append(char((value >> shift) & 0xff));
}

// The LZW data of a GIF frame with 8-bit codes kept at 9 bits: a clear code
// before every few pixels keeps the decoder's table from growing.
QByteArray GifPixelData(const QImage& frame)
{
    constexpr int kClear = 256;
    constexpr int kEnd = 257;
    constexpr int kRun = 128;
    QByteArray packed;
    quint32 buffer = 0;
    int bits = 0;
    // Packs codes lowest bit first. At most 7 bits are left over from the previous call, so adding
    // 9 never needs more than 16 of the buffer's 32.
    auto put = [&](int code) {
        buffer |= quint32(code) << bits;
        bits += 9;
        while (bits >= 8) {
            packed.append(char(buffer & 0xff));
            buffer >>= 8;
            bits -= 8;
        }
    };
    int run = 0;
    for (int y = 0; y < frame.height(); ++y) {
        for (int x = 0; x < frame.width(); ++x) {
            // The clear code goes out before pixels 0, 128, 256 and so on. A decoder's table
            // starts at 258 and gains at most one entry per pixel code, so it stays below 512,
            // where codes would widen to 10 bits.
            if (run++ % kRun == 0)
                put(kClear);
            put(frame.pixelIndex(x, y));
        }
    }
    put(kEnd);
    if (bits > 0)
        packed.append(char(buffer & 0xff));

    QByteArray data;
    data.append(char(8));   // minimum code size
    // The data is cut into sub-blocks of at most 255 bytes, each led by its length: 600 bytes
    // become 255, 255 and 90. The zero length after the loop ends the list.
    for (qsizetype at = 0; at < packed.size(); at += 255) {
        const qsizetype length = std::min<qsizetype>(255, packed.size() - at);
        data.append(char(length));
        data.append(packed.mid(at, length));
    }
    data.append(char(0));
    return data;
}

QByteArray GifHeader(int width, int height, const QVector<QRgb>& palette)
{
    QByteArray bytes("GIF89a");
    PutLittle16(bytes, width);
    PutLittle16(bytes, height);
    bytes.append(char(0xf7));   // a global table of 256 colours
    bytes.append(char(0));      // background colour
    bytes.append(char(0));      // aspect
    for (int i = 0; i < 256; ++i) {
        // A shorter palette is padded with black, because the flags above promise 256 entries.
        const QRgb c = i < palette.size() ? palette[i] : 0;
        bytes.append(char(qRed(c)));
        bytes.append(char(qGreen(c)));
        bytes.append(char(qBlue(c)));
    }
    return bytes;
}

void AppendGifFrame(QByteArray& bytes, const QImage& frame)
{
    // A control block with a delay, so readers see an animation.
    bytes.append("\x21\xf9\x04\x00\x0a\x00\x00\x00", 8);
    bytes.append(char(0x2c));
    PutLittle16(bytes, 0);
    PutLittle16(bytes, 0);
    PutLittle16(bytes, frame.width());
    PutLittle16(bytes, frame.height());
    bytes.append(char(0));
    bytes.append(GifPixelData(frame));
}

void AppendPngChunk(QByteArray& bytes, const char* type, const QByteArray& data)
{
    PutBig32(bytes, quint32(data.size()));
    // The checksum covers type and data together, while the length written above counts the data
    // alone.
    const QByteArray typed = QByteArray(type) + data;
    bytes.append(typed);
    PutBig32(bytes, Crc32(typed.constData(), size_t(typed.size())));
}

}  // namespace

QByteArray Encoded(const QImage& image, const char* format, int quality)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setQuality(quality);
    writer.write(image);
    return bytes;
}

// Needs at least one frame, since the screen size is taken from the first.
QByteArray Gif(const std::vector<QImage>& frames, const QVector<QRgb>& palette)
{
    QByteArray bytes = GifHeader(frames.front().width(), frames.front().height(), palette);
    for (const QImage& frame : frames)
        AppendGifFrame(bytes, frame);
    bytes.append(char(0x3b));
    return bytes;
}

QByteArray GifDeclaring(int width, int height)
{
    QByteArray bytes = GifHeader(width, height, {qRgb(0, 0, 0)});
    QImage pixel(1, 1, QImage::Format_Indexed8);
    pixel.setColorTable({qRgb(0, 0, 0)});
    pixel.fill(0);
    AppendGifFrame(bytes, pixel);
    bytes.append(char(0x3b));
    return bytes;
}

QByteArray PngDeclaring(int width, int height)
{
    QByteArray bytes("\x89PNG\r\n\x1a\n", 8);
    QByteArray header;
    PutBig32(header, quint32(width));
    PutBig32(header, quint32(height));
    header.append("\x08\x00\x00\x00\x00", 5);   // 8-bit grey, no interlace
    AppendPngChunk(bytes, "IHDR", header);
    // zlib: one stored block of two bytes (filter 0, grey 0).
    AppendPngChunk(bytes, "IDAT", QByteArray("\x78\x01\x01\x02\x00\xfd\xff\x00\x00\x00\x02\x00\x01", 13));
    AppendPngChunk(bytes, "IEND", {});
    return bytes;
}

QByteArray BmpDeclaring(int width, int height)
{
    QByteArray bytes("BM");
    // The headers take 14 + 40 = 54 bytes and the data at the end 16. This total of 70 stays the
    // same whatever width and height declare.
    PutLittle32(bytes, 54 + 16);   // file size as the header claims
    PutLittle32(bytes, 0);
    PutLittle32(bytes, 54);        // pixel data offset
    PutLittle32(bytes, 40);        // info header size
    PutLittle32(bytes, quint32(width));
    PutLittle32(bytes, quint32(height));
    PutLittle16(bytes, 1);         // planes
    PutLittle16(bytes, 24);        // bits per pixel
    PutLittle32(bytes, 0);         // no compression
    for (int i = 0; i < 5; ++i)
        PutLittle32(bytes, 0);
    bytes.append(QByteArray(16, '\x7f'));
    return bytes;
}

QString Write(const QString& folder, const QString& name, const QByteArray& bytes)
{
    const QString path = QDir(folder).filePath(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
    return path;
}

}  // namespace picturefiles
