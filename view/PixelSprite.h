#pragma once

#include <QImage>
#include <QPoint>
#include <vector>

// A primitive drawn once into an image, kept to copy it again: usable when
// every pixel of the image is fully opaque or fully transparent, so that
// copying its opaque pixels is the same as drawing the primitive.
struct PixelSprite {
    struct Run {
        int y;
        int x;
        int length;
    };

    // image: the primitive drawn on a transparent image whose top-left corner
    // lies at `offset` from the primitive's position. ratio: its device pixel ratio.
    static PixelSprite From(const QImage& image, QPoint offset, qreal ratio);

    QImage image;            // cropped to the opaque pixels
    QPoint offset;           // of the image from the primitive's position
    // The image's pixels and extent, read once: a dense pattern copies some
    // hundred thousand sprites a repaint, and asking the image each time
    // costs more than copying their pixels.
    const QRgb* pixels = nullptr;
    qsizetype stride = 0;    // in pixels, from one row to the next
    QSize size;
    std::vector<Run> runs;   // the opaque pixels, row by row
    bool usable = false;
    bool solid = false;      // every pixel of the image is opaque: one run per row
};
