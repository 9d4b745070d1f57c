#pragma once

#include <QRect>
#include <QSize>

class QFont;

// The dialog base units of a font, the way dialog templates measure: one
// horizontal dialog unit is a quarter of the font's average character width,
// one vertical unit an eighth of its character height.
struct DialogUnits {
    int averageCharWidth = 1;
    int charHeight = 1;

    // The average width is taken over the 52 Latin letters and rounded, as the
    // dialog manager does, so layouts keep their proportions across fonts.
    static DialogUnits Of(const QFont& font);

    int ToPixelsX(int units) const;
    int ToPixelsY(int units) const;
    // Position and size are converted separately, each rounded to the nearest pixel.
    QRect ToPixels(const QRect& units) const;
    QSize ToPixels(const QSize& units) const;
};

// a * b / c rounded to the nearest whole number, halves away from zero.
int MulDiv(int a, int b, int c);
