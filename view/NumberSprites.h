#pragma once

#include <QRgb>
#include <map>
#include <memory>
#include <tuple>
#include <unordered_map>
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
// The numbers drawn are kept whole as well, as many as a full-size pattern
// shows; one sprite copies faster than its strips.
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
    // Before each drawing pass; the pieces of the last one stay valid.
    void BeginPass();
    // How many numbers are kept whole; 0 puts every number together anew.
    void KeepWholeNumbers(size_t count) { m_nMaxWhole = count; }

    // The pieces of a number at one device pixel per pixel; false when they
    // would not give the pixels of the text: a digit that reaches out of the
    // cell (QPainter blends it with what lies below), or a face whose digits
    // differ in width or are kerned. The pieces stay valid until Clear.
    bool Compose(int number, const CanvasFont& font, Composition& composition);

private:
    class Face;
    struct WholeKey {
        const Face* face;
        int number;
        bool operator==(const WholeKey&) const = default;
    };
    struct WholeKeyHash {
        size_t operator()(const WholeKey& key) const;
    };
    struct WholeNumber {
        PixelSprite sprite;
        int lastPass = 0;
    };

    std::map<std::tuple<int, bool, QRgb>, std::unique_ptr<Face>> m_faces;
    std::unordered_map<WholeKey, WholeNumber, WholeKeyHash> m_whole;
    size_t m_nMaxWhole;
    int m_nPass = 0;
    std::vector<int> m_digits;   // of the number being composed
};
