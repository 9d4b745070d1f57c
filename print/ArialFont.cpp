#include "ArialFont.h"

#include <QFontDatabase>
#include <QRawFont>
#include <QStringList>
#include <cmath>
#include <initializer_list>

namespace {

constexpr int kReferencePixels = 1000;

QFont FontOfPixelSize(int pixels, bool bold)
{
    QFont font(ArialFamily());
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(std::max(pixels, 1));
    font.setWeight(bold ? QFont::Bold : QFont::Normal);
    return font;
}

// Arial's cell height per pixel of em size (2288 / 2048 font units), only to
// choose the size at which a face is first measured.
constexpr double kArialCellRatio = 2288.0 / 2048.0;

// The cell per pixel of em size at the reference size, measured on the face
// at the size that a text of cellPixels most likely needs: that loads the
// face once for the text and the measure both, and the face scaled to the
// reference size (QRawFont::setPixelSize) gives the very metrics that loading
// it at that size would.
double MeasuredCellRatio(bool bold, int cellPixels)
{
    QRawFont face = QRawFont::fromFont(FontOfPixelSize(static_cast<int>(std::lround(cellPixels / kArialCellRatio)), bold));
    face.setPixelSize(kReferencePixels);
    const double ratio = (face.ascent() + face.descent()) / kReferencePixels;
    return ratio > 0 ? ratio : 1.0;
}

// Cell height per pixel of em size. Each weight is measured when it is first
// needed, at the size of that first text.
double CellRatio(bool bold, int cellPixels)
{
    if (bold) {
        static const double heavy = MeasuredCellRatio(true, cellPixels);
        return heavy;
    }
    static const double regular = MeasuredCellRatio(false, cellPixels);
    return regular;
}

// The first of the candidates that is installed, or an empty text. The
// installed families are looked up as they are: asking the database whether
// it has each one resolves the name as an alias first, a font configuration
// match apiece at start-up.
QString FirstInstalled(std::initializer_list<const char*> candidates)
{
    const QStringList installed = QFontDatabase::families();
    for (const char* candidate : candidates) {
        if (installed.contains(QString::fromLatin1(candidate), Qt::CaseInsensitive))
            return QString::fromLatin1(candidate);
    }
    return {};
}

}  // namespace

QString ArialFamily()
{
    static const QString family = [] {
        const QString installed = FirstInstalled({"Arial", "Liberation Sans", "DejaVu Sans"});
        return installed.isEmpty() ? QFontDatabase::systemFont(QFontDatabase::GeneralFont).family() : installed;
    }();
    return family;
}

// Debian's Noto face first, then those of other systems (Windows, macOS).
QString JapaneseFamily()
{
    static const QString family = FirstInstalled({"Noto Sans CJK JP", "Noto Sans JP", "Source Han Sans JP",
                                                   "IPAGothic", "Yu Gothic", "MS Gothic", "Hiragino Sans"});
    return family;
}

QFont ArialFont(int cellPixels, bool bold)
{
    return FontOfPixelSize(static_cast<int>(std::lround(cellPixels / CellRatio(bold, cellPixels))), bold);
}
