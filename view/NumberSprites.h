#pragma once

#include <QRgb>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include "PixelSprite.h"

struct CanvasFont;

// The point numbers of the view put together from pieces of their digits: a
// long pattern shows more numbers than a cache of whole texts can keep, and
// drawing each text anew costs a hundred times more than copying pieces.
//
// In the editor's face every digit has the same width and no pair of digits
// is kerned, so each digit of a number of n digits lies at the same place in
// every such number. The white text cell of a number is then cut into strips
// of columns: those that one place alone can reach come from that digit drawn
// at its place over white, those that two neighbouring places can reach from
// the two digits drawn together. Every strip is cut from the face drawn by
// QPainter, and the first number of each length is checked against the whole
// text drawn by QPainter, so the pixels stay those of drawing the text.
//
// The pieces are few and small, so they stay in the processor's cache while
// a dense pattern draws thousands of numbers; whole numbers kept as sprites
// of their own would not.
class NumberSprites {
public:
    struct Composition {
        std::vector<const PixelSprite*> pieces;   // over the text's white cell, at its top-left corner
    };

    NumberSprites();
    ~NumberSprites();
    NumberSprites(const NumberSprites&) = delete;
    NumberSprites& operator=(const NumberSprites&) = delete;

    // Forgets every piece; the pieces of earlier compositions are gone then.
    void Clear();
    size_t FaceCount() const { return m_faces.size(); }

    // The pieces of a number at one device pixel per pixel; false when they
    // would not give the pixels of the text: a digit that reaches out of the
    // cell (QPainter blends it with what lies below), or a face whose digits
    // differ in width or are kerned. The pieces stay valid until Clear.
    bool Compose(int number, const CanvasFont& font, Composition& composition);

private:
    class Face;

    std::map<std::tuple<int, bool, QRgb>, std::unique_ptr<Face>> m_faces;
    std::vector<int> m_digits;   // of the number being composed
};
