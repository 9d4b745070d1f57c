#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>

// SVG documents drawn through Qt's SVG image plugin, which Qt loads when the
// first one is read: the programs do not link the SVG library, which would be
// loaded at every start. Every read parses the document anew.
namespace svg_image {

// The document's own size; invalid when it is no SVG document.
QSize DefaultSize(const QByteArray& svg);

// The document drawn over the whole of `size` on transparent; null when it
// cannot be drawn.
QImage Draw(const QByteArray& svg, QSize size);

}  // namespace svg_image
