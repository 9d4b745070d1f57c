/*
 * Splits a text into runs of one face each and measures them, so that a caller can place them side
 * by side. Runs answers from a cache and calls LayOut for a new text; LayOut picks the face for
 * each character through IsLatin.
 */
#include "SheetFont.h"

#include <QStringList>

#include "ArialFont.h"

namespace {

// The texts of a few pages; beyond that the layouts start again.
constexpr qsizetype kMostLaidOut = 4096;

}  // namespace

SheetFont::SheetFont(int cellHeight, const QPaintDevice* device)
    : m_latin(ArialFont(cellHeight, false)), m_latinMetrics(m_latin, device)
{
    const QString japanese = JapaneseFamily();
    if (japanese.isEmpty())
        return;
    m_latinFace = QRawFont::fromFont(m_latin);
    m_japanese = m_latin;
    m_japanese->setFamilies(QStringList{japanese});
    m_japaneseMetrics.emplace(*m_japanese, device);
}

bool SheetFont::IsLatin(char32_t character) const
{
    // The order matters: m_latinFace is loaded only when there is a Japanese face, so !m_japanese
    // must be tested first.
    return character < 0x80 || !m_japanese || m_latinFace.supportsCharacter(character);
}

std::vector<SheetFont::Run> SheetFont::Runs(const QString& text) const
{
    const auto found = m_laidOut.constFind(text);
    if (found != m_laidOut.cend())
        return *found;
    if (m_laidOut.size() >= kMostLaidOut)
        m_laidOut.clear();
    // Returned by value, so a later clear of the cache cannot invalidate the caller's runs.
    return *m_laidOut.insert(text, LayOut(text));
}

std::vector<SheetFont::Run> SheetFont::LayOut(const QString& text) const
{
    std::vector<Run> runs;
    qsizetype start = 0;
    bool latin = true;
    // Skips an empty stretch, as when a text begins with a Japanese character and close(0) is
    // called.
    const auto close = [&](qsizetype end) {
        if (end == start)
            return;
        const QString part = text.mid(start, end - start);
        const QFontMetricsF& metrics = latin ? m_latinMetrics : *m_japaneseMetrics;
        runs.push_back(Run{part, latin ? &m_latin : &*m_japanese, metrics.horizontalAdvance(part)});
        start = end;
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t character = text[i].unicode();
        // A surrogate pair is tested as one character and never split between runs.
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            character = QChar::surrogateToUcs4(text[i], text[i + 1]);
        const bool isLatin = IsLatin(character);
        if (isLatin != latin) {
            close(i);
            latin = isLatin;
        }
        if (character > 0xffff)
            ++i;
    }
    close(text.size());
    return runs;
}

double SheetFont::Advance(const std::vector<Run>& runs)
{
    double advance = 0;
    for (const Run& run : runs)
        advance += run.advance;
    return advance;
}
