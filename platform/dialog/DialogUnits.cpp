/*
 * Converts dialog units to pixels from two measurements of a font, scaling in whole numbers
 * through MulDiv.
 */
#include "DialogUnits.h"

#include <QFont>
#include <QFontMetrics>

int MulDiv(int a, int b, int c)
{
    if (c == 0)
        return 0;
    // Half the divisor is added to the magnitude and the sign restored last: 50 * 7 / 4 is (350 +
    // 2) / 4 = 88, and -50 gives -88.
    const long long product = static_cast<long long>(a) * b;
    const long long half = (c > 0 ? c : -c) / 2;
    const bool negative = (product < 0) != (c < 0);
    const long long magnitude = ((product < 0 ? -product : product) + half) / (c > 0 ? c : -c);
    return static_cast<int>(negative ? -magnitude : magnitude);
}

DialogUnits DialogUnits::Of(const QFont& font)
{
    const QFontMetrics metrics(font);
    const int letters = metrics.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    DialogUnits units;
    // Adding one before halving rounds the average: 345 pixels give 13 per letter pair, then 14 /
    // 2 = 7.
    units.averageCharWidth = qMax(1, (letters / 26 + 1) / 2);
    units.charHeight = qMax(1, metrics.height());
    return units;
}

int DialogUnits::ToPixelsX(int units) const
{
    return MulDiv(units, averageCharWidth, 4);
}

int DialogUnits::ToPixelsY(int units) const
{
    return MulDiv(units, charHeight, 8);
}

QRect DialogUnits::ToPixels(const QRect& units) const
{
    // Edges that meet in dialog units may therefore end up a pixel apart.
    return QRect(ToPixelsX(units.x()), ToPixelsY(units.y()), ToPixelsX(units.width()), ToPixelsY(units.height()));
}

QSize DialogUnits::ToPixels(const QSize& units) const
{
    return QSize(ToPixelsX(units.width()), ToPixelsY(units.height()));
}
