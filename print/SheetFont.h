#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QRawFont>
#include <QString>
#include <optional>
#include <vector>

class QPaintDevice;

// A text font of the working sheet: Arial at a cell height, and for what
// Arial's stand-ins have no glyphs for (a Japanese comment, Japanese labels)
// a Japanese face at the same size. A text is laid out in runs of one face
// each on Arial's baseline, and its cell (where its white background goes) is
// Arial's whatever it holds: the Japanese face's taller cell would cover the
// lines next to a label, and Qt's own fallback gives every run its own
// ascent, which the print preview then places lower than the rest.
//
// Each text is laid out once: the sheet's labels, heads and values come
// again on every page and each time the preview draws a page. The runs
// point at this font's faces, so a font stays where it was made.
class SheetFont {
public:
    struct Run {
        QString text;
        const QFont* font;
        double advance;
    };

    SheetFont(int cellHeight, const QPaintDevice* device);
    SheetFont(const SheetFont&) = delete;
    SheetFont& operator=(const SheetFont&) = delete;

    std::vector<Run> Runs(const QString& text) const;
    static double Advance(const std::vector<Run>& runs);
    double Ascent() const { return m_latinMetrics.ascent(); }
    double CellHeight() const { return m_latinMetrics.ascent() + m_latinMetrics.descent(); }

private:
    bool IsLatin(char32_t character) const;
    std::vector<Run> LayOut(const QString& text) const;

    QFont m_latin;
    QFontMetricsF m_latinMetrics;
    QRawFont m_latinFace;   // Arial's own glyphs, without the fallbacks the metrics would count
    std::optional<QFont> m_japanese;
    std::optional<QFontMetricsF> m_japaneseMetrics;
    mutable QHash<QString, std::vector<Run>> m_laidOut;
};
