#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <cstdint>

// The backdrop picture of the editor view: a true-colour copy of a BMP,
// JPEG, GIF or PNG file (so that making it pale is exact on every pixel,
// palette pictures included), and its stretched copy for the screen, kept
// until the rectangle it fills or the pixels change.
class BackdropPicture {
public:
    // Bounds of what is read: a picture more than kMaxSide pixels on a side
    // or of more than kMaxPixels pixels (128 MiB in memory) is halved while
    // it is read until it fits, when its decoder can scale (JPEG, PNG), and
    // otherwise not read. No decoder may allocate more than
    // kAllocationLimitMb for one image.
    static constexpr int kMaxSide = 16384;
    static constexpr qint64 kMaxPixels = 32LL * 1024 * 1024;
    static constexpr int kAllocationLimitMb = 256;
    // The stretched copy is made whole up to this size; a larger one only
    // for the part inside the client area.
    static constexpr qint64 kMaxWholeScaledPixels = 16LL * 1024 * 1024;

    // The first picture of the file, told by its content (not its name), as
    // 32-bit opaque pixels; transparency lies over white. A null image when
    // the file is missing, unreadable, of another format, damaged beyond its
    // first picture's size, or over the bounds above without a decoder that
    // scales.
    static QImage Read(const QString& path);

    // pixels: a picture from Read (not null).
    explicit BackdropPicture(QImage pixels);

    QSize Size() const { return m_image.size(); }
    const QImage& Image() const { return m_image; }
    // Changes with every change of the pixels, and differs between pictures.
    std::uint64_t Serial() const { return m_nSerial; }

    // Each of red, green and blue becomes c / 2 + 128: half the contrast, toward white.
    void MakePale();
    // Each becomes (c - 128) * 2 modulo 256: a paled picture comes back with
    // the lowest bit of every value cleared.
    void UndoPale();

    // The picture stretched over `target` (client pixels) with area
    // averaging, as far as it is needed for a client area of `client`
    // pixels: its pixels and where their top-left corner lies. A null image
    // when nothing of it shows. The copy stays valid until the next call.
    struct Placed {
        const QImage* image = nullptr;
        QPoint topLeft;
    };
    Placed Stretched(const QRect& target, QSize client);

private:
    void PixelsChanged();
    void StretchWhole(QSize size);
    void StretchVisible(const QRect& target, const QRect& visible);

    QImage m_image;
    std::uint64_t m_nSerial;

    // The stretched copy and what it was made for.
    QImage m_stretched;
    QPoint m_stretchedAt;             // relative to the target's top-left corner
    std::uint64_t m_nStretchedSerial = 0;
    QSize m_stretchedTarget;
    QRect m_stretchedVisible;         // relative to the target; empty when made whole
};
