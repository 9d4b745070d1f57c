#include "NumberSprites.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <array>
#include <cmath>

#include "ViewCanvas.h"
#include "print/ArialFont.h"

namespace {

constexpr QRgb kWhite = 0xffffffff;
constexpr int kDigits = 10;
// A column of the frame that no digit reaches, that one position reaches
// (its number), or that two neighbours k and k + 1 reach (kPairColumns + k).
constexpr int kNoPosition = -1;
constexpr int kPairColumns = 1000;

// The pixels whose alpha passes `test`, bounded; empty when there are none.
template <class Test>
QRect BoundsWhere(const QImage& image, Test test)
{
    int left = image.width(), top = image.height(), right = -1, bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (!test(qAlpha(row[x])))
                continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

// The decimal digits of a number, the most significant first.
void DigitsOf(int number, std::vector<int>& digits)
{
    digits.clear();
    do {
        digits.push_back(number % 10);
        number /= 10;
    } while (number > 0);
    std::reverse(digits.begin(), digits.end());
}

QString TextOf(std::initializer_list<int> digits)
{
    QString text;
    for (int digit : digits)
        text += QChar(u'0' + digit);
    return text;
}

// A number's pieces drawn together into one sprite.
PixelSprite Joined(const NumberSprites::Composition& composition)
{
    QRect bounds;
    for (const PixelSprite* piece : composition.pieces)
        bounds |= QRect(piece->offset, piece->image.size());
    QImage image(bounds.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(0);
    QPainter painter(&image);
    for (const PixelSprite* piece : composition.pieces)
        painter.drawImage(piece->offset - bounds.topLeft(), piece->image);
    painter.end();
    return PixelSprite::From(image, bounds.topLeft(), 1.0);
}

}  // namespace

// One face (size, weight, colour): its digits drawn at each place, and the
// pieces of the numbers of each length. Coordinates are those of a frame
// around the text whose top-left corner lies at (margin, margin).
class NumberSprites::Face {
public:
    explicit Face(const CanvasFont& font);

    bool Compose(const std::vector<int>& digits, Composition& composition);

private:
    struct Glyph {
        QRect footprint;     // the pixels the digit reaches at its place
        QImage overWhite;    // those pixels with the digit drawn over white (null when none)
    };
    struct Length {
        bool usable = false;
        QRect cell;
        std::vector<int> columns;   // who reaches each column of the frame
        std::vector<int> strips;    // the piece that draws each column of the cell
        std::vector<std::array<bool, kDigits>> fits;   // by position: the digit stays inside the cell
        std::vector<std::unique_ptr<PixelSprite>> singles;   // position * 10 + digit
        std::vector<std::unique_ptr<PixelSprite>> pairs;     // (position * 10 + first) * 10 + second
    };

    int FrameWidth(int digits) const;
    QImage Frame(int digits, QRgb fill) const;
    void Draw(QImage& image, const QString& text, int position, bool cell, QColor pen) const;
    const Glyph& GlyphAt(int position, int digit);
    Length* LengthOf(int digits);
    bool MakeLength(int digits, Length& length);
    bool AddReach(std::vector<int>& columns, QRect footprint, int position) const;
    bool CutIntoStrips(Length& length) const;
    const PixelSprite& Single(Length& length, int position, int digit);
    const PixelSprite& Pair(Length& length, int position, int first, int second);
    PixelSprite Piece(const QImage& overWhite, QPoint origin, const Length& length, int strip) const;
    bool ComposeFrom(Length& length, const std::vector<int>& digits, Composition& composition);
    bool ComposesLikeText(int digits, Length& length);

    QFont m_font;
    QColor m_color;
    int m_nMargin;
    int m_nAscent;
    int m_nFrameHeight;
    qreal m_dAdvance;
    bool m_bUniform = true;
    std::vector<std::array<std::unique_ptr<Glyph>, kDigits>> m_glyphs;   // by position
    std::vector<std::unique_ptr<Length>> m_lengths;                       // by number of digits - 1
};

NumberSprites::Face::Face(const CanvasFont& font)
    : m_font(ArialFont(font.cellPixels, font.bold)), m_color(QColor::fromRgb(font.color)),
      m_nMargin(font.cellPixels / 2 + 2)
{
    const QFontMetrics metrics(m_font);
    const QFontMetricsF exact(m_font);
    m_nAscent = metrics.ascent();
    m_nFrameHeight = metrics.ascent() + metrics.descent() + 2 * m_nMargin;
    m_dAdvance = exact.horizontalAdvance(QLatin1Char('0'));
    for (int first = 0; first < kDigits && m_bUniform; ++first) {
        const QChar digit(u'0' + first);
        m_bUniform = exact.horizontalAdvance(digit) == m_dAdvance;
        for (int second = 0; second < kDigits && m_bUniform; ++second)
            m_bUniform = exact.horizontalAdvance(TextOf({first, second})) == 2 * m_dAdvance;
    }
}

int NumberSprites::Face::FrameWidth(int digits) const
{
    return 2 * m_nMargin + static_cast<int>(std::ceil(digits * m_dAdvance)) + 1;
}

QImage NumberSprites::Face::Frame(int digits, QRgb fill) const
{
    QImage image(FrameWidth(digits), m_nFrameHeight, QImage::Format_ARGB32_Premultiplied);
    image.fill(fill);
    return image;
}

// The text drawn where it lies in a number: from the pen position of the
// given place, as QPainter lays the whole number out.
void NumberSprites::Face::Draw(QImage& image, const QString& text, int position, bool cell, QColor pen) const
{
    QPainter painter(&image);
    painter.setFont(m_font);
    painter.setPen(pen);
    if (cell) {
        painter.setBackgroundMode(Qt::OpaqueMode);
        painter.setBackground(Qt::white);
    }
    painter.drawText(QPointF(m_nMargin + position * m_dAdvance, m_nMargin + m_nAscent), text);
}

const NumberSprites::Face::Glyph& NumberSprites::Face::GlyphAt(int position, int digit)
{
    if (m_glyphs.size() <= static_cast<size_t>(position))
        m_glyphs.resize(static_cast<size_t>(position) + 1);
    std::unique_ptr<Glyph>& glyph = m_glyphs[static_cast<size_t>(position)][static_cast<size_t>(digit)];
    if (glyph)
        return *glyph;
    glyph = std::make_unique<Glyph>();
    const QString text = TextOf({digit});
    QImage coverage = Frame(position + 1, 0);
    Draw(coverage, text, position, false, m_color);
    glyph->footprint = BoundsWhere(coverage, [](int alpha) { return alpha > 0; });
    if (!glyph->footprint.isEmpty()) {
        QImage overWhite = Frame(position + 1, kWhite);
        Draw(overWhite, text, position, false, m_color);
        glyph->overWhite = overWhite.copy(glyph->footprint);
    }
    return *glyph;
}

NumberSprites::Face::Length* NumberSprites::Face::LengthOf(int digits)
{
    if (m_lengths.size() < static_cast<size_t>(digits))
        m_lengths.resize(static_cast<size_t>(digits));
    std::unique_ptr<Length>& length = m_lengths[static_cast<size_t>(digits) - 1];
    if (!length) {
        length = std::make_unique<Length>();
        length->usable = m_bUniform && MakeLength(digits, *length) && ComposesLikeText(digits, *length);
    }
    return length.get();
}

// The cell as QPainter fills it behind a number of this length, and who
// reaches each column: a column that three places, or two that are not
// neighbours, reach could not be cut from one drawing.
bool NumberSprites::Face::MakeLength(int digits, Length& length)
{
    QImage cell = Frame(digits, 0);
    Draw(cell, QString(digits, QLatin1Char('0')), 0, true, QColor(0, 0, 0, 0));
    length.cell = BoundsWhere(cell, [](int alpha) { return alpha == 255; });
    if (length.cell.isEmpty() || BoundsWhere(cell, [](int alpha) { return alpha > 0 && alpha < 255; }).isValid())
        return false;
    length.columns.assign(static_cast<size_t>(FrameWidth(digits)), kNoPosition);
    length.fits.resize(static_cast<size_t>(digits));
    for (int position = 0; position < digits; ++position) {
        for (int digit = 0; digit < kDigits; ++digit) {
            const QRect footprint = GlyphAt(position, digit).footprint;
            if (!AddReach(length.columns, footprint, position))
                return false;
            length.fits[static_cast<size_t>(position)][static_cast<size_t>(digit)] =
                footprint.isEmpty() || length.cell.contains(footprint);
        }
    }
    length.singles.resize(static_cast<size_t>(digits) * kDigits);
    length.pairs.resize(static_cast<size_t>(digits) * kDigits * kDigits);
    return CutIntoStrips(length);
}

// Every column of the cell goes to one piece: the one whose digits reach it,
// else the piece on its left (the first one for the columns before it). The
// pieces then cover the cell once, white where no digit reaches.
bool NumberSprites::Face::CutIntoStrips(Length& length) const
{
    length.strips.assign(static_cast<size_t>(length.cell.width()), kNoPosition);
    int owner = kNoPosition;
    for (int x = length.cell.left(); x <= length.cell.right(); ++x) {
        if (x < static_cast<int>(length.columns.size()) && length.columns[static_cast<size_t>(x)] != kNoPosition)
            owner = length.columns[static_cast<size_t>(x)];
        length.strips[static_cast<size_t>(x - length.cell.left())] = owner;
    }
    const auto first = std::find_if(length.strips.begin(), length.strips.end(), [](int strip) { return strip != kNoPosition; });
    if (first == length.strips.end())
        return false;
    std::fill(length.strips.begin(), first, *first);
    return true;
}

bool NumberSprites::Face::AddReach(std::vector<int>& columns, QRect footprint, int position) const
{
    if (footprint.isEmpty())
        return true;
    if (footprint.left() < 0 || footprint.right() >= static_cast<int>(columns.size()))
        return false;
    for (int x = footprint.left(); x <= footprint.right(); ++x) {
        int& owner = columns[static_cast<size_t>(x)];
        if (owner == kNoPosition || owner == position)
            owner = position;
        else if (owner == position - 1)
            owner = kPairColumns + position - 1;
        else if (owner != kPairColumns + position - 1)
            return false;
    }
    return true;
}

// The cell's pixels in the columns of one piece, taken from a drawing over
// white whose top-left corner lies at `origin` of the frame (white beyond it).
PixelSprite NumberSprites::Face::Piece(const QImage& overWhite, QPoint origin, const Length& length, int strip) const
{
    const QRect cell = length.cell;
    QImage piece(cell.size(), QImage::Format_ARGB32_Premultiplied);
    piece.fill(0);
    for (int y = 0; y < cell.height(); ++y) {
        QRgb* to = reinterpret_cast<QRgb*>(piece.scanLine(y));
        const int drawnRow = cell.top() + y - origin.y();
        const QRgb* from = drawnRow >= 0 && drawnRow < overWhite.height()
                               ? reinterpret_cast<const QRgb*>(overWhite.constScanLine(drawnRow))
                               : nullptr;
        for (int x = 0; x < cell.width(); ++x) {
            if (length.strips[static_cast<size_t>(x)] != strip)
                continue;
            const int drawnColumn = cell.left() + x - origin.x();
            to[x] = from && drawnColumn >= 0 && drawnColumn < overWhite.width() ? from[drawnColumn] : kWhite;
        }
    }
    return PixelSprite::From(piece, cell.topLeft() - QPoint(m_nMargin, m_nMargin), 1.0);
}

const PixelSprite& NumberSprites::Face::Single(Length& length, int position, int digit)
{
    std::unique_ptr<PixelSprite>& single = length.singles[static_cast<size_t>(position * kDigits + digit)];
    if (!single) {
        const Glyph& glyph = GlyphAt(position, digit);
        single = std::make_unique<PixelSprite>(Piece(glyph.overWhite, glyph.footprint.topLeft(), length, position));
    }
    return *single;
}

const PixelSprite& NumberSprites::Face::Pair(Length& length, int position, int first, int second)
{
    std::unique_ptr<PixelSprite>& pair = length.pairs[static_cast<size_t>((position * kDigits + first) * kDigits + second)];
    if (!pair) {
        QImage overWhite = Frame(position + 2, kWhite);
        Draw(overWhite, TextOf({first, second}), position, false, m_color);
        pair = std::make_unique<PixelSprite>(Piece(overWhite, QPoint(0, 0), length, kPairColumns + position));
    }
    return *pair;
}

bool NumberSprites::Face::Compose(const std::vector<int>& digits, Composition& composition)
{
    Length* length = LengthOf(static_cast<int>(digits.size()));
    return length->usable && ComposeFrom(*length, digits, composition);
}

bool NumberSprites::Face::ComposeFrom(Length& length, const std::vector<int>& digits, Composition& composition)
{
    const size_t count = digits.size();
    for (size_t position = 0; position < count; ++position) {
        if (!length.fits[position][static_cast<size_t>(digits[position])])
            return false;
    }
    composition.pieces.clear();
    for (size_t position = 0; position < count; ++position) {
        const int place = static_cast<int>(position);
        const PixelSprite& single = Single(length, place, digits[position]);
        if (!single.runs.empty())
            composition.pieces.push_back(&single);
        if (position + 1 < count) {
            const PixelSprite& pair = Pair(length, place, digits[position], digits[position + 1]);
            if (!pair.runs.empty())
                composition.pieces.push_back(&pair);
        }
    }
    return true;
}

// A number of this length put together from its pieces, against the same
// number drawn as text; only then are the pieces used. The sample takes at
// each place the first digit (in an order that varies by place) that stays in
// the cell; without one no number of this length is put together anyway.
bool NumberSprites::Face::ComposesLikeText(int digits, Length& length)
{
    std::vector<int> sample;
    QString text;
    for (int position = 0; position < digits; ++position) {
        const auto& fits = length.fits[static_cast<size_t>(position)];
        int digit = -1;
        for (int turn = 0; turn < kDigits && digit < 0; ++turn) {
            const int candidate = (3 + 7 * position + turn) % kDigits;
            if (fits[static_cast<size_t>(candidate)])
                digit = candidate;
        }
        if (digit < 0)
            return true;
        sample.push_back(digit);
        text += QChar(u'0' + digit);
    }
    QImage drawn = Frame(digits, 0);
    Draw(drawn, text, 0, true, m_color);

    Composition composition;
    ComposeFrom(length, sample, composition);
    const PixelSprite joined = Joined(composition);
    QImage composed = Frame(digits, 0);
    QPainter painter(&composed);
    painter.drawImage(QPoint(m_nMargin, m_nMargin) + joined.offset, joined.image);
    painter.end();
    return composed == drawn;
}

NumberSprites::NumberSprites() = default;
NumberSprites::~NumberSprites() = default;

void NumberSprites::Clear()
{
    m_faces.clear();
}

bool NumberSprites::Compose(int number, const CanvasFont& font, Composition& composition)
{
    if (number < 0 || font.cellPixels <= 0)
        return false;
    std::unique_ptr<Face>& face = m_faces[{font.cellPixels, font.bold, font.color}];
    if (!face)
        face = std::make_unique<Face>(font);
    DigitsOf(number, m_digits);
    return face->Compose(m_digits, composition);
}
