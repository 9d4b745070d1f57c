#include "ViewFont.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QStringList>
#include <cmath>

namespace {

constexpr int kReferencePixels = 1000;

QFont FontOfPixelSize(int pixels, bool bold)
{
    QFont font(ViewFontFamily());
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(std::max(pixels, 1));
    font.setWeight(bold ? QFont::Bold : QFont::Normal);
    return font;
}

double MeasuredCellRatio(bool bold)
{
    const QFontMetricsF metrics(FontOfPixelSize(kReferencePixels, bold));
    const double ratio = (metrics.ascent() + metrics.descent()) / kReferencePixels;
    return ratio > 0 ? ratio : 1.0;
}

// Cell height per pixel of em size. Each weight is measured when it is first
// needed: measuring loads the font at the reference size.
double CellRatio(bool bold)
{
    if (bold) {
        static const double heavy = MeasuredCellRatio(true);
        return heavy;
    }
    static const double regular = MeasuredCellRatio(false);
    return regular;
}

}  // namespace

QString ViewFontFamily()
{
    // The installed families are looked up as they are: asking the database
    // whether it has each one resolves the name as an alias first, a font
    // configuration match apiece at start-up.
    static const QString family = [] {
        const QStringList installed = QFontDatabase::families();
        for (const char* candidate : {"Arial", "Liberation Sans", "DejaVu Sans"}) {
            if (installed.contains(QString::fromLatin1(candidate), Qt::CaseInsensitive))
                return QString::fromLatin1(candidate);
        }
        return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    }();
    return family;
}

QFont ViewFont(int cellPixels, bool bold)
{
    return FontOfPixelSize(static_cast<int>(std::lround(cellPixels / CellRatio(bold))), bold);
}
