#include "WorkingSheet.h"

#include <QFontMetricsF>
#include <QPaintEngine>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPen>
#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "SheetFont.h"
#include "document/PatternLimits.h"
#include "document/TrindelDoc.h"

namespace {

constexpr QRgb kBlack = qRgb(0, 0, 0);
constexpr QRgb kWhite = qRgb(255, 255, 255);
constexpr QRgb kGridGrey = qRgb(192, 192, 192);
constexpr QRgb kTickGrey = qRgb(128, 128, 128);
constexpr QRgb kBlue = qRgb(0, 0, 255);
constexpr QRgb kRed = qRgb(255, 0, 0);
constexpr QRgb kDarkGreen = qRgb(0, 128, 0);
constexpr QRgb kDarkGrey = qRgb(64, 64, 64);
constexpr QRgb kYellow = qRgb(255, 255, 0);
constexpr QRgb kGreen = qRgb(0, 255, 0);
constexpr QRgb kLightGrey = qRgb(210, 210, 210);
constexpr QRgb kNumberBlue = qRgb(64, 64, 255);

constexpr int kTextHeight = 32;     // labels, the table and the header
constexpr int kNumberHeight = 28;   // point numbers
constexpr int kMarkerHalf = 8;
constexpr int kClearHalf = 12;
constexpr int kSegmentWidth = 4;

constexpr int kTableLeft = 1130;
constexpr int kTableRight = 1930;
constexpr int kRowHeight = 42;
constexpr int kMaskRight = 1140;

// Sheet units per inch: one unit is 0.1 mm.
constexpr double kUnitsPerInch = 254.0;

// A text's font and colour, measured once per page.
struct TextStyle {
    TextStyle(int height, QRgb textColor, const QPaintDevice* device) : font(height, device), color(textColor) {}

    SheetFont font;
    QRgb color;
};

// A painter in sheet coordinates: 0.1 mm of paper per unit, y upwards, the
// origin at the top-left corner of the device (the page's printable area).
// Rectangles and squares are given by two corners; texts by the corner their
// alignment names, on an opaque white background. Drawing stops at the
// printable area's edges as it does on a printer; a PDF page would otherwise
// show the rest of the pattern in its margins.
//
// Texts are held back and drawn together: first the white boxes of all the
// texts held, then the texts. A PDF page sets up its graphics state afresh
// whenever a fill without an outline follows a text or the other way round,
// and doing that twice for every text was a fifth of a page's drawing. A text
// is held only while that shows the same page as drawing each text on its
// own box in turn: its box must stay clear of every text held before it (the
// boxes would otherwise cover part of those texts when drawn one by one),
// and a text of more than one face is drawn straight away, as the Japanese
// face's glyphs may reach beyond the cell. Anything else drawn, and the end
// of the page, draws the held texts first.
class SheetCanvas {
public:
    explicit SheetCanvas(QPainter& painter)
        : m_painter(painter), m_bFillsAside(painter.paintEngine()->type() == QPaintEngine::Raster)
    {
        const QPaintDevice& device = *painter.device();
        m_painter.save();
        m_painter.setClipRect(QRect(0, 0, device.width(), device.height()), Qt::IntersectClip);
        m_painter.scale(device.logicalDpiX() / kUnitsPerInch, device.logicalDpiY() / kUnitsPerInch);
        m_painter.setRenderHint(QPainter::Antialiasing, false);
    }
    ~SheetCanvas()
    {
        DrawHeldTexts();
        m_painter.restore();
    }
    SheetCanvas(const SheetCanvas&) = delete;
    SheetCanvas& operator=(const SheetCanvas&) = delete;

    // The printable area's height in sheet units, negative as y runs upwards.
    static int DrawingHeight(const QPaintDevice& device)
    {
        return -static_cast<int>(std::lround(device.height() * kUnitsPerInch / device.logicalDpiY()));
    }

    const QPaintDevice* Device() const { return m_painter.device(); }

    void Line(QPoint from, QPoint to, const QPen& pen)
    {
        DrawHeldTexts();
        m_painter.setPen(pen);
        m_painter.drawLine(At(from), At(to));
    }
    void Fill(QPoint corner1, QPoint corner2, QRgb color)
    {
        DrawHeldTexts();
        FillBox(Between(corner1, corner2), color);
    }
    void Square(QPoint centre, int half, const QPen& pen, QRgb brush)
    {
        DrawHeldTexts();
        m_painter.setPen(pen);
        UseBrush(brush);
        m_painter.drawRect(Around(centre, half));
    }
    void Disc(QPoint centre, int half, const QPen& pen, QRgb brush)
    {
        DrawHeldTexts();
        m_painter.setPen(pen);
        UseBrush(brush);
        m_painter.drawEllipse(Around(centre, half));
    }
    void Text(QPoint corner, const QString& text, const TextStyle& style, Qt::Alignment alignment)
    {
        std::vector<SheetFont::Run> runs = style.font.Runs(text);
        const double width = SheetFont::Advance(runs);
        const QPointF at(alignment & Qt::AlignRight ? corner.x() - width : corner.x(), -corner.y());
        HeldText held{QRectF(at, QSizeF(width, style.font.CellHeight())), at + QPointF(0, style.font.Ascent()),
                      std::move(runs), style.color};
        const bool oneFace = held.runs.size() <= 1;
        if (!oneFace || m_held.size() == kMostHeld || CoversAHeldText(held.box, style.font.CellHeight() / 4))
            DrawHeldTexts();
        m_held.push_back(std::move(held));
        if (!oneFace)
            DrawHeldTexts();
    }

private:
    // The held texts' fonts are copies: a style may go before its texts are drawn.
    struct HeldRun {
        QString text;
        QFont font;
        double advance;
    };
    struct HeldText {
        HeldText(QRectF cell, QPointF origin, std::vector<SheetFont::Run> textRuns, QRgb textColor)
            : box(cell), baseline(origin), color(textColor)
        {
            for (SheetFont::Run& run : textRuns)
                runs.push_back(HeldRun{std::move(run.text), *run.font, run.advance});
        }

        QRectF box;
        QPointF baseline;
        std::vector<HeldRun> runs;
        QRgb color;
    };
    // Enough to leave a few switches per page, few enough that comparing
    // each box with the held ones costs next to nothing.
    static constexpr size_t kMostHeld = 32;

    // margin: how far a text's glyphs may reach beyond its cell.
    bool CoversAHeldText(const QRectF& box, double margin) const
    {
        const QRectF reach = box.adjusted(-margin, -margin, margin, margin);
        return std::any_of(m_held.begin(), m_held.end(),
                           [&](const HeldText& held) { return reach.intersects(held.box); });
    }

    // The painter keeps a brush it is given again, so a PDF page does not
    // repeat the fill colour for each of a run of shapes in it.
    void UseBrush(QRgb color)
    {
        if (m_brush.color().rgb() != color)
            m_brush = QBrush(QColor(color));
        m_painter.setBrush(m_brush);
    }

    // An image's painter fills a rectangle aside, without its pen or brush;
    // any other sets both for the fill and back after it, which a PDF page
    // follows with a state of its own each time. There the fills go without
    // a pen, and a run of them in one colour changes nothing in between.
    void FillBox(const QRectF& box, QRgb color)
    {
        if (m_bFillsAside) {
            m_painter.fillRect(box, QColor(color));
            return;
        }
        m_painter.setPen(Qt::NoPen);
        UseBrush(color);
        m_painter.drawRect(box);
    }

    void DrawHeldTexts()
    {
        if (m_held.empty())
            return;
        // One fill per box: a PDF viewer smooths the edges of boxes that
        // touch differently when they are filled as one shape.
        for (const HeldText& held : m_held)
            FillBox(held.box, kWhite);
        for (const HeldText& held : m_held) {
            m_painter.setPen(QColor(held.color));
            QPointF at = held.baseline;
            for (const HeldRun& run : held.runs) {
                if (!m_font || !(*m_font == run.font)) {
                    m_painter.setFont(run.font);
                    m_font = run.font;
                }
                m_painter.drawText(at, run.text);
                at.rx() += run.advance;
            }
        }
        m_held.clear();
    }

    static QPointF At(QPoint sheet) { return {double(sheet.x()), double(-sheet.y())}; }
    static QRectF Between(QPoint corner1, QPoint corner2) { return QRectF(At(corner1), At(corner2)).normalized(); }
    static QRectF Around(QPoint centre, int half)
    {
        return Between(centre + QPoint(-half, half), centre + QPoint(half, -half));
    }

    QPainter& m_painter;
    bool m_bFillsAside;
    std::vector<HeldText> m_held;
    QBrush m_brush{QColor(kWhite)};
    std::optional<QFont> m_font;   // the painter's, once a text set it
};

QPen SolidPen(QRgb color, int width = 1)
{
    QPen pen{QColor(color)};
    pen.setWidth(width);
    pen.setCapStyle(Qt::RoundCap);   // wide lines end round, as the platform's geometric pens do
    pen.setJoinStyle(Qt::RoundJoin);
    return pen;
}

QString Fixed(const char* format, double value)
{
    return QString::asprintf(format, value);
}

SheetExtent ExtentOf(const CTrindelDoc& document)
{
    SheetExtent extent;
    for (const auto& point : document.Stitches()) {
        extent.minLength = std::min(extent.minLength, point->m_nY);
        extent.maxLength = std::max(extent.maxLength, point->m_nY);
    }
    extent.count = document.GetCount();
    return extent;
}

// One page being drawn: the layout, the page's fonts and the painter.
class SheetPage {
public:
    SheetPage(SheetCanvas& canvas, const SheetLayout& layout, const SheetTexts& texts, const CTrindelDoc& document,
              const TextStyle& text, const TextStyle& numbers)
        : m_canvas(canvas), m_layout(layout), m_texts(texts), m_document(document), m_text(text), m_numbers(numbers)
    {
    }

    void Draw()
    {
        const bool hasPoints = m_document.GetCount() > 0;
        DrawGrid();
        DrawLengthLabels();
        if (hasPoints) {
            DrawPattern();
            DrawPointNumbers();
        }
        DrawMasks();
        DrawTableGrid();
        if (hasPoints)
            DrawTableText();
        DrawWidthLabels();
        if (hasPoints)
            DrawHeader();
    }

private:
    int O() const { return m_layout.YOffset(); }
    void RightText(QPoint corner, const QString& text) { m_canvas.Text(corner, text, m_text, Qt::AlignRight); }
    void LeftText(QPoint corner, const QString& text) { m_canvas.Text(corner, text, m_text, Qt::AlignLeft); }

    void DrawGrid()
    {
        const QPen black = SolidPen(kBlack);
        const QPen grey = SolidPen(kGridGrey);
        const int top = m_layout.Top();
        const int bottom = top - SheetLayout::kBandDepth;
        for (int i = 0; i <= 22; ++i) {
            const QPen& pen = i % 5 == 0 ? black : grey;
            const int offset = SheetLayout::WidthLineOffset(i);
            for (const int x : {SheetLayout::kCentreX + offset, SheetLayout::kCentreX - offset})
                m_canvas.Line({x, top}, {x, bottom}, pen);
        }
        for (int k = m_layout.FirstLengthLine(); k <= SheetLayout::kLastLengthLine; ++k) {
            const int y = m_layout.LengthLineY(k);
            m_canvas.Line({1060, y}, {160, y}, k % 6 == 0 ? black : grey);
        }
        const QPen tick = SolidPen(kTickGrey);
        for (const int y : {O() - 220, O() - 2620}) {
            m_canvas.Line({90, y}, {105, y}, tick);
            m_canvas.Line({1130, y}, {1145, y}, tick);
            m_canvas.Line({1860, y}, {1845, y}, tick);
        }
    }

    void DrawLengthLabels()
    {
        for (int i = 0; i < SheetLayout::kLengthLabels; ++i)
            RightText(m_layout.LengthLabelAt(i), QString::number(m_layout.LengthLabel(i)));
    }

    // The walk of the screen drawing at zoom 1: a segment from each point to
    // the next, white squares around both ends, then both points' markers;
    // the last point is drawn over in red. Segments to points the machine
    // does not take are thin and red.
    void DrawPattern()
    {
        const QPen segment = SolidPen(kBlue, kSegmentWidth);
        const QPen beyondLimit = SolidPen(kRed);
        const StitchList& points = m_document.Stitches();
        QPoint previous;
        int previousMarker = kNoMarker;
        for (size_t n = 1; n <= points.size(); ++n) {
            const CStitch& point = *points[n - 1];
            const QPoint at = m_layout.PointAt(point.m_nX, point.m_nY);
            if (n > 1 && !m_layout.IsUnderMasks(std::max(previous.y(), at.y()) + kClearHalf,
                                     std::min(previous.y(), at.y()) - kClearHalf)) {
                m_canvas.Line(previous, at, n > size_t{limits::kMaxPoints} ? beyondLimit : segment);
                ClearAround(previous);
                ClearAround(at);
                DrawMarker(previous, previousMarker);
                DrawMarker(at, point.Marker());
            }
            previous = at;
            previousMarker = point.Marker();
        }
        if (!m_layout.IsUnderMasks(previous.y() + kMarkerHalf, previous.y() - kMarkerHalf))
            m_canvas.Disc(previous, kMarkerHalf, SolidPen(kRed), kRed);
    }

    void ClearAround(QPoint at)
    {
        m_canvas.Fill(at + QPoint(-kClearHalf, kClearHalf), at + QPoint(kClearHalf, -kClearHalf), kWhite);
    }

    void DrawMarker(QPoint at, int marker)
    {
        switch (marker) {
        case kStartMarker: m_canvas.Square(at, kMarkerHalf, SolidPen(kDarkGreen), kYellow); break;
        case kLoopMarker: m_canvas.Square(at, kMarkerHalf, SolidPen(kDarkGrey), kLightGrey); break;
        case kEndMarker: m_canvas.Square(at, kMarkerHalf, SolidPen(kDarkGreen), kGreen); break;
        case kNoMarker: m_canvas.Disc(at, kMarkerHalf, SolidPen(kBlue), kBlue); break;
        default: m_canvas.Square(at, kMarkerHalf, SolidPen(kBlue), kBlue); break;
        }
    }

    void DrawPointNumbers()
    {
        int n = 0;
        for (const auto& point : m_document.Stitches()) {
            ++n;
            const QPoint at = m_layout.NumberAt(point->m_nX, point->m_nY);
            if (!m_layout.IsUnderMasks(at.y(), at.y() - kNumberHeight))
                m_canvas.Text(at, QString::number(n), m_numbers, Qt::AlignLeft);
        }
    }

    // Whatever of the grid, the pattern and the numbers lies above or below
    // the page's band is painted over.
    void DrawMasks()
    {
        m_canvas.Fill({0, 5}, {kMaskRight, O() - 112}, kWhite);
        m_canvas.Fill({0, O() - 2624}, {kMaskRight, m_layout.DrawingHeight() - 10}, kWhite);
    }

    // A header row and 50 rows in two groups of four columns, each group
    // numbered whether or not the pattern has that many points.
    void DrawTableGrid()
    {
        const QPen black = SolidPen(kBlack);
        const QPen grey = SolidPen(kGridGrey);
        const int top = m_layout.TableTop();
        for (int j = 0; j <= 51; ++j) {
            const int y = top - kRowHeight * j;
            m_canvas.Line({kTableLeft, y}, {kTableRight, y}, j == 0 || j == 1 || j == 51 ? black : grey);
        }
        for (const int x : {1130, 1220, 1320, 1440, 1530, 1620, 1720, 1840, 1930}) {
            const bool frame = x == 1130 || x == 1530 || x == 1930;
            m_canvas.Line({x, top}, {x, top - 2142}, frame ? black : grey);
        }
        RightText({1925, top + 40}, QStringLiteral("[mm]"));
        for (const int x0 : {1302, 1702}) {
            RightText({x0 - 106, top - 5}, QStringLiteral("No."));
            RightText({x0, top - 5}, m_texts.width);
            RightText({x0 + 114, top - 5}, m_texts.length);
            RightText({x0 + 218, top - 5}, m_texts.attribute);
        }
        for (int group = 0; group < 2; ++group) {
            const int x = group == 0 ? 1196 : 1596;
            for (int row = 1; row <= SheetLayout::kRowsPerGroup; ++row) {
                const int number = m_layout.FirstRowNumberOf(group) + row - 1;
                if (number > limits::kMaxPoints)
                    break;
                RightText({x, m_layout.RowY(row)}, QString::number(number));
            }
        }
    }

    void DrawTableText()
    {
        const StitchList& points = m_document.Stitches();
        for (int group = 0; group < 2; ++group) {
            const int x = SheetLayout::TableGroupX(group);
            for (int row = 1; row <= SheetLayout::kRowsPerGroup; ++row) {
                const size_t index = static_cast<size_t>(m_layout.FirstPointOf(group) + row - 1);
                if (index >= points.size())
                    return;
                const CStitch& point = *points[index];
                const int y = m_layout.RowY(row);
                // The width is shown negated; negating the integer first keeps 0 from printing as "-0.0".
                RightText({x - 120, y}, Fixed("%4.1f", (-point.m_nX) * 0.2));
                RightText({x, y}, Fixed("%5.1f", point.m_nY * 5 / 30.0));
                RightText({x + 100, y}, AttributeText(point.Marker()));
            }
        }
    }

    QString AttributeText(int marker) const
    {
        switch (marker) {
        case kStartMarker: return m_texts.start;
        case kLoopMarker: return m_texts.loop;
        case kEndMarker: return m_texts.end;
        default: return {};
        }
    }

    // 4 at the left to -4 at the right: widths are shown negated.
    void DrawWidthLabels()
    {
        RightText({158, O() - 50}, QStringLiteral("<x10>"));
        for (int k = 4; k >= -4; --k)
            RightText({210 + 102 * (4 - k), O() - 75}, QString::number(k));
        RightText({1090, O() - 75}, QStringLiteral("mm"));
    }

    void DrawHeader()
    {
        const StxHeader& header = m_document.m_header;
        const QString title = QString::fromStdString(m_document.GetTitle());
        const QString comment = QString::fromStdString(m_document.GetComment());
        LeftText({110, O() + 10}, title + QStringLiteral("   /   ") + comment);
        LeftText({1760, O() + 10}, m_texts.page + ' ' + QString::number(m_layout.Page()));
        LeftText({1260, O() - 50}, m_texts.autoWidth + " : " + Fixed("%3.1f", header.wAutoWidth / 100.0) + " mm,  " +
                                       m_texts.autoLength + " : " + Fixed("%3.1f", header.wAutoLength / 100.0) +
                                       " mm");
        LeftText({1260, O() - 100}, m_texts.threadTension + " : " + Fixed("%3.1f", header.byThreadTension / 10.0) +
                                        ",  " + m_texts.spacing + " : " +
                                        Fixed("%4.1f", m_document.m_nSpacing * 5 / 30.0) + " mm");
        LeftText({1260, O() - 150}, SpeedText() + ",   " + NeedleText() + ",   " + FootText() + ",   " + TypeText());
    }

    QString SpeedText() const
    {
        return m_document.m_header.wMaxSpeed == 700 ? QStringLiteral("700 spm") : QStringLiteral("500 spm");
    }
    QString NeedleText() const
    {
        switch (m_document.m_header.byNeedlePosition) {
        case 1: return m_texts.needleLeft;
        case 3: return m_texts.needleRight;
        default: return m_texts.needleCenter;
        }
    }
    QString FootText() const { return m_document.m_header.byPresserFoot == 1 ? m_texts.footA : m_texts.footF; }
    // 0, the One Spot choice of the settings dialog, prints as Loop: only 17 is One Spot here.
    QString TypeText() const
    {
        switch (m_document.m_header.byStitchType) {
        case 18: return m_texts.typeMonogram;
        case 17: return m_texts.typeOneSpot;
        default: return m_texts.typeLoop;
        }
    }

    SheetCanvas& m_canvas;
    const SheetLayout& m_layout;
    const SheetTexts& m_texts;
    const CTrindelDoc& m_document;
    const TextStyle& m_text;
    const TextStyle& m_numbers;
};

}  // namespace

SheetTexts SheetTexts::Load(const std::function<QString(int)>& stringById)
{
    SheetTexts texts;
    const std::pair<QString*, int> entries[] = {
        {&texts.width, 10011},         {&texts.length, 10012},      {&texts.attribute, 10027},
        {&texts.start, 10015},         {&texts.loop, 10016},        {&texts.end, 10013},
        {&texts.page, 10017},          {&texts.autoWidth, 10018},   {&texts.autoLength, 10019},
        {&texts.threadTension, 10020}, {&texts.spacing, 10021},     {&texts.needleLeft, 10022},
        {&texts.needleRight, 10023},   {&texts.needleCenter, 10024}, {&texts.footA, 10025},
        {&texts.footF, 10026},         {&texts.typeLoop, 10001},    {&texts.typeOneSpot, 10002},
        {&texts.typeMonogram, 10003},
    };
    for (const auto& [text, id] : entries)
        *text = stringById(id);
    return texts;
}

// The labels' and the point numbers' fonts at a device's resolution.
struct WorkingSheet::Fonts {
    explicit Fonts(const QPaintDevice& device)
        : dpiX(device.logicalDpiX()),
          dpiY(device.logicalDpiY()),
          text(kTextHeight, kBlack, &device),
          numbers(kNumberHeight, kNumberBlue, &device)
    {
    }
    bool AreFor(const QPaintDevice& device) const
    {
        return device.logicalDpiX() == dpiX && device.logicalDpiY() == dpiY;
    }

    int dpiX;
    int dpiY;
    TextStyle text;
    TextStyle numbers;
};

WorkingSheet::WorkingSheet(SheetTexts texts) : m_texts(std::move(texts)) {}

WorkingSheet::~WorkingSheet() = default;

void WorkingSheet::Prepare(const CTrindelDoc& document)
{
    const SheetExtent extent = ExtentOf(document);
    m_strPreparedTitle = document.GetTitle();
    m_nPrintMinLength = extent.minLength;
    m_nPrintMaxLength = extent.maxLength;
    m_nPreparedCount = extent.count;
    m_nLengthPerPage = SheetLayout::kLengthPerPage;
    m_nPageCount = SheetLayout::PageCount(extent);
}

SheetExtent WorkingSheet::PreparedExtent() const
{
    return {m_nPrintMinLength, m_nPrintMaxLength, m_nPreparedCount};
}

// The extent counts as well as the title and the count: a point moved
// further out with the count unchanged needs another page just the same.
bool WorkingSheet::IsPreparedFor(const CTrindelDoc& document) const
{
    return document.GetTitle() == m_strPreparedTitle && ExtentOf(document) == PreparedExtent();
}

void WorkingSheet::PrintPage(QPainter& painter, const CTrindelDoc& document, int page)
{
    if (!IsPreparedFor(document))
        Prepare(document);
    SheetCanvas canvas(painter);
    const SheetLayout layout(PreparedExtent(), page, SheetCanvas::DrawingHeight(*painter.device()));
    m_nPrintYOffset = layout.YOffset();
    if (!m_pFonts || !m_pFonts->AreFor(*painter.device()))
        m_pFonts = std::make_unique<Fonts>(*painter.device());
    SheetPage(canvas, layout, m_texts, document, m_pFonts->text, m_pFonts->numbers).Draw();
}

bool WorkingSheet::Print(QPagedPaintDevice& device, const CTrindelDoc& document, const QPageRanges& ranges)
{
    Prepare(document);
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    bool first = true;
    for (int page = 1; page <= m_nPageCount; ++page) {
        if (!ranges.isEmpty() && !ranges.contains(page))
            continue;
        if (!first && !device.newPage()) {
            painter.end();
            return false;
        }
        first = false;
        PrintPage(painter, document, page);
    }
    return painter.end();
}
