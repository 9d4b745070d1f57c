#include "TrindelView.h"

#include <QPainter>
#include <QPalette>
#include <QScrollBar>
#include <algorithm>

#include "GridLayout.h"
#include "ViewCanvas.h"
#include "document/PatternLimits.h"
#include "document/TrindelDoc.h"

// The pens and brushes of the pattern drawing.
namespace {

constexpr QRgb kWhite = 0xffffffff;
constexpr QRgb kBlue = 0xff0000ff;
constexpr QRgb kPink = 0xffff78fa;            // RGB(255, 120, 250): points in move mode
constexpr QRgb kRed = 0xffff0000;
constexpr QRgb kDarkGreen = 0xff008000;       // RGB(0, 128, 0)
constexpr QRgb kYellow = 0xffffff00;
constexpr QRgb kDarkGrey = 0xff404040;        // RGB(64, 64, 64)
constexpr QRgb kLightGrey = 0xffc8c8c8;       // RGB(200, 200, 200)
constexpr QRgb kGreen = 0xff00ff00;
constexpr QRgb kHighlightRed = 0xfffa0000;    // RGB(250, 0, 0)
constexpr QRgb kNumberBlue = 0xff4040ff;      // RGB(64, 64, 255)
constexpr QRgb kNumberPurple = 0xffa000a0;    // RGB(160, 0, 160): numbers in move mode

constexpr int kNoRepeatMark = 3000;   // m_nRepeatMarkY until a Loop or End point is drawn

struct MarkerStyle {
    QRgb pen;
    QRgb brush;
};

// Start, Loop and End points; nullptr for any other attribute.
const MarkerStyle* MarkerStyleOf(int marker)
{
    static const MarkerStyle styles[] = {
        {kDarkGreen, kYellow},     // Start
        {kDarkGrey, kLightGrey},   // Loop
        {kDarkGreen, kGreen},      // End
    };
    if (marker < kStartMarker || marker > kEndMarker)
        return nullptr;
    return &styles[marker - kStartMarker];
}

QRgb HighlightBrushOf(int marker)
{
    switch (marker) {
    case kStartMarker: return kYellow;
    case kLoopMarker: return kLightGrey;
    case kEndMarker: return kGreen;
    default: return kWhite;
    }
}

// Pixels around the seen area within which a primitive still counts: the
// rounding of logical units to pixels, and the small discs' reach of up to
// two pixels beyond their squares.
constexpr int kSeenSlack = 4;

// The logical rectangle that a rectangle of client pixels shows, normalised
// (logical y points up).
QRect LogicalArea(const ViewGeometry& geometry, QPoint scroll, const QRect& pixels)
{
    return QRect(geometry.FromClient(pixels.topLeft(), scroll), geometry.FromClient(pixels.bottomRight(), scroll))
        .normalized();
}

}  // namespace

struct CTrindelView::DrawPass {
    DrawPass(const ViewGeometry& g, QPoint s, QSize c, const QRect& seenPixels)
        : geometry(g), scroll(s), client(c), scrollLogical(g.ScrollPositionLogical(s)), seen(seenPixels),
          seenLogical(LogicalArea(g, s, seenPixels.adjusted(-kSeenSlack, -kSeenSlack, kSeenSlack, kSeenSlack)))
    {
    }

    ViewGeometry geometry;
    QPoint scroll;
    QSize client;
    QPoint scrollLogical;
    QRect seen;          // client pixels
    QRect seenLogical;   // what they show, with some slack

    QPoint Client(QPoint logical) const { return geometry.ToClient(logical, scroll); }
    QRect Square(QPoint logical, int half) const { return geometry.SquareToClient(logical, half, scroll); }
    // Whether anything drawn between two points, with squares of half size
    // `half` around them, can reach the seen area: what cannot is left out
    // before its pixels are worked out.
    bool MayShow(QPoint from, QPoint to, int half) const
    {
        return std::max(from.x(), to.x()) + half >= seenLogical.left() &&
               std::min(from.x(), to.x()) - half <= seenLogical.right() &&
               std::max(from.y(), to.y()) + half >= seenLogical.top() &&
               std::min(from.y(), to.y()) - half <= seenLogical.bottom();
    }
    // Numbers are placed on a surface without the scroll offset: the scroll
    // position is taken off in logical units instead.
    QPoint NumberPosition(QPoint logical) const
    {
        return geometry.ToClient(logical - scrollLogical + NumberOffset(), QPoint(0, 0));
    }
    QPoint NumberOffset() const
    {
        const int z10 = geometry.Tenths();
        return {z10 + 4, 2 * (z10 + 5)};
    }
    CanvasFont NumberFont(QRgb color) const
    {
        return {geometry.HeightToPixels(geometry.NumberFontHeight()), false, color};
    }
    // The logical positions of the points whose numbers, of at most `digits`
    // digits, can reach the seen area: a number's top-left corner lies at most
    // its width and its cell's height up and to the left of it, with the room
    // the canvas leaves around texts.
    QRect NumberArea(int digits, const CanvasFont& font) const
    {
        const int room = font.cellPixels / 2 + 2 + kSeenSlack;
        const QRect corners = seen.adjusted(-digits * font.cellPixels - room, -font.cellPixels - room, room, room);
        return LogicalArea(geometry, scroll, corners).translated(-NumberOffset());
    }
};

void CTrindelView::OnDraw(ViewCanvas& canvas, QSize client)
{
    const DrawPass pass(PrepareEditDC(), ScrollPosition(), client, canvas.SeenArea(client));
    const QRgb background = palette().color(QPalette::Base).rgb();
    StaticLayerKey key;
    key.client = client;
    key.scroll = pass.scroll;
    key.zoom = m_state.m_dZoomFactor;
    key.screen = m_screen;
    key.background = background;
    key.hasDocument = m_pDocument != nullptr;
    key.showGrid = m_state.m_bShowGrid;
    key.backdrop = BackdropKey();
    canvas.StaticLayer(key, [&] {
        canvas.Fill(QRect(QPoint(0, 0), client), background);
        if (!m_pDocument)
            return;
        if (m_state.m_bShowIllust)
            DrawBackdrop(canvas, client);
        if (!m_state.m_bShowGrid)
            return;
        const int right = pass.geometry.GridRight(client, pass.scroll);
        DrawGridLines(canvas, pass, right);
        DrawGridLabels(canvas, pass, right);
    });
    if (!m_pDocument)
        return;
    DrawStitches(canvas, pass);
    if (m_state.m_bShowNumbers)
        DrawStitchNumbers(canvas, pass);
    if (m_state.m_bHighlight) {
        const std::vector<int> marked = HighlightedPoints();
        DrawHighlight(canvas, pass, marked);
        if (m_state.m_bShowNumbers)
            DrawHighlightNumbers(canvas, pass, marked);
    }
    DrawTrackedFrame(canvas);
}

void CTrindelView::DrawGridLines(ViewCanvas& canvas, const DrawPass& pass, int right) const
{
    for (const GridLine& line : GridLines(pass.geometry, right))
        canvas.Line(pass.Client(line.from), pass.Client(line.to), CanvasPen{line.color, false});
}

void CTrindelView::DrawGridLabels(ViewCanvas& canvas, const DrawPass& pass, int right) const
{
    const CanvasFont font{pass.geometry.HeightToPixels(pass.geometry.LabelFontHeight()), true, kGridLabelColor};
    for (const GridLabel& label : GridLabels(pass.geometry, pass.scrollLogical, right))
        canvas.Text(pass.Client(label.topLeft), label.text, font);
}

// While inserting, the pattern is drawn only up to the point after which the
// next point goes.
int CTrindelView::DrawnPointCount() const
{
    const int count = m_pDocument->GetCount();
    if (!m_state.m_bInsertMode)
        return count;
    return std::clamp(m_state.m_nInsertPos + 1, 0, count);
}

void CTrindelView::DrawStitches(ViewCanvas& canvas, const DrawPass& pass)
{
    const StitchList& points = m_pDocument->Stitches();
    const int count = DrawnPointCount();
    if (count == 0)
        return;
    const ViewGeometry& geometry = pass.geometry;
    const int markerHalf = geometry.MarkerHalfSize();
    const int clearHalf = geometry.ClearHalfSize();
    const QRgb normalBrush = m_state.m_bMoveMode ? kPink : kBlue;
    QRgb pen = kBlue;
    QRgb brush = normalBrush;

    // A disc for an ordinary point, a square in the marker's colours for a
    // Start, Loop or End point (which then leaves the normal pen and brush
    // selected), and a square in the current ones for anything else.
    auto drawMarker = [&](const QRect& square, int marker) {
        if (marker == kNoMarker) {
            canvas.Ellipse(square, pen, brush);
            return;
        }
        const MarkerStyle* style = MarkerStyleOf(marker);
        if (!style) {
            canvas.Rectangle(square, pen, brush);
            return;
        }
        canvas.Rectangle(square, style->pen, style->brush);
        pen = kBlue;
        brush = normalBrush;
    };
    // Each point's pixels are worked out once and used again as the previous
    // point's, and only for a step that can be seen.
    struct PointPixels {
        QPoint centre;
        QRect clear;
        QRect marker;
    };
    auto pixelsOf = [&](QPoint at) {
        return PointPixels{pass.Client(at), pass.Square(at, clearHalf), pass.Square(at, markerHalf)};
    };
    auto logicalOf = [&](int n) {
        const CStitch& point = *points[static_cast<size_t>(n - 1)];
        return geometry.ToLogical(point.m_nY, point.m_nX);
    };
    // The next step fills a point's square again, over everything in it, and
    // draws its mark again: when the mark stays inside the square, the first
    // fill and mark show nowhere and are left out.
    auto drawnAgain = [&](const PointPixels& pixels, int marker) {
        if (marker != kNoMarker)   // a square
            return pixels.clear.contains(pixels.marker);
        return canvas.EllipseStaysIn(pixels.marker, pen, brush, pixels.clear);
    };
    const int reach = std::max(clearHalf, markerHalf);

    m_state.m_nRepeatMarkY = kNoRepeatMark;
    QPoint previous;
    PointPixels previousPixels;
    bool previousPixelsKnown = false;
    int previousMarker = kNoMarker;
    QPoint current;
    QPoint at = logicalOf(1);
    bool stepShown = false;   // the step from the previous point to this one
    for (int n = 1; n <= count; ++n) {
        const CStitch& point = *points[static_cast<size_t>(n - 1)];
        // The machine takes no more points than this; the segments to later ones are red.
        if (n > limits::kMaxPoints)
            pen = kRed;
        const int marker = point.Marker();
        const QPoint next = n < count ? logicalOf(n + 1) : QPoint();
        const bool nextStepShown = n < count && pass.MayShow(at, next, reach);
        bool pixelsKnown = false;
        PointPixels pixels;
        if (n == 1) {
            current = at;
            m_state.m_nStartMarkY = at.y();
        } else {
            if (!m_state.m_bDragging || n == m_state.m_nDragIndex)
                current = at;
            if (stepShown) {
                if (!previousPixelsKnown)
                    previousPixels = pixelsOf(previous);
                pixels = pixelsOf(at);
                pixelsKnown = true;
                const bool again = nextStepShown && drawnAgain(pixels, marker);
                canvas.Line(previousPixels.centre, pixels.centre, CanvasPen{pen, false});
                canvas.Fill(previousPixels.clear, kWhite);
                if (!again)
                    canvas.Fill(pixels.clear, kWhite);
                drawMarker(previousPixels.marker, previousMarker);
                if (!again)
                    drawMarker(pixels.marker, marker);
            }
            if (marker == kStartMarker)
                m_state.m_nStartMarkY = at.y();
            if ((marker == kLoopMarker || marker == kEndMarker) && m_state.m_nRepeatMarkY == kNoRepeatMark) {
                m_state.m_nRepeatMarkX = at.x();
                m_state.m_nRepeatMarkY = at.y();
            }
        }
        previous = at;
        previousPixels = pixels;
        previousPixelsKnown = pixelsKnown;
        previousMarker = marker;
        at = next;
        stepShown = nextStepShown;
    }
    if (m_state.m_nRepeatMarkY == kNoRepeatMark) {
        m_state.m_nRepeatMarkX = previous.x();
        m_state.m_nRepeatMarkY = previous.y();
    }

    // Where the next repeat starts: the spacing after the first Loop or End
    // point, at the height of the Start point.
    if (m_state.m_bSpaceLine && !m_state.m_bInsertMode) {
        const int spacing = static_cast<int>(m_pDocument->m_nSpacing * ViewGeometry::m_dFeedScale * geometry.Zoom());
        const QPoint from(m_state.m_nRepeatMarkX, m_state.m_nRepeatMarkY);
        const QPoint to(m_state.m_nRepeatMarkX + spacing, m_state.m_nStartMarkY);
        canvas.Line(pass.Client(from), pass.Client(to), CanvasPen{kBlue, true});
        canvas.Rectangle(pass.Square(to, markerHalf), kDarkGreen, kYellow);
    }

    canvas.Ellipse(pass.Square(current, markerHalf), kRed, kRed);
}

void CTrindelView::DrawStitchNumbers(ViewCanvas& canvas, const DrawPass& pass) const
{
    const StitchList& points = m_pDocument->Stitches();
    const CanvasFont font = pass.NumberFont(m_state.m_bMoveMode ? kNumberPurple : kNumberBlue);
    const CanvasFont moving = pass.NumberFont(kRed);
    const int count = DrawnPointCount();
    const QRect area = pass.NumberArea(DecimalDigits(count), font);
    for (int n = 1; n <= count; ++n) {
        const CStitch& point = *points[static_cast<size_t>(n - 1)];
        const QPoint at = pass.geometry.ToLogical(point.m_nY, point.m_nX);
        if (area.contains(at))
            canvas.Number(pass.NumberPosition(at), n, n == m_state.m_nDragIndex ? moving : font);
    }
}

// Backwards, so that an earlier point's mark lies over a later one's. In
// insert mode the point after which the next one goes is left out.
std::vector<int> CTrindelView::HighlightedPoints() const
{
    const StitchList& points = m_pDocument->Stitches();
    const int last = m_state.m_bInsertMode ? std::min(m_state.m_nInsertPos, m_pDocument->GetCount()) : m_pDocument->GetCount();
    std::vector<int> marked;
    for (int n = last; n >= 1; --n) {
        if (points[static_cast<size_t>(n - 1)]->IsHighlighted())
            marked.push_back(n);
    }
    return marked;
}

void CTrindelView::DrawHighlight(ViewCanvas& canvas, const DrawPass& pass, const std::vector<int>& marked) const
{
    const StitchList& points = m_pDocument->Stitches();
    const int half = pass.geometry.HighlightHalfSize();
    for (const int n : marked) {
        const CStitch& point = *points[static_cast<size_t>(n - 1)];
        const QPoint at = pass.geometry.ToLogical(point.m_nY, point.m_nX);
        if (!pass.MayShow(at, at, half))
            continue;
        const QRect square = pass.Square(at, half);
        const int marker = point.Marker();
        if (MarkerStyleOf(marker))
            canvas.Rectangle(square, kHighlightRed, HighlightBrushOf(marker));
        else
            canvas.Ellipse(square, kHighlightRed, kWhite);
    }
}

void CTrindelView::DrawHighlightNumbers(ViewCanvas& canvas, const DrawPass& pass, const std::vector<int>& marked) const
{
    const StitchList& points = m_pDocument->Stitches();
    const CanvasFont font = pass.NumberFont(kRed);
    const QRect area = pass.NumberArea(DecimalDigits(marked.empty() ? 1 : marked.front()), font);
    for (const int n : marked) {
        const CStitch& point = *points[static_cast<size_t>(n - 1)];
        const QPoint at = pass.geometry.ToLogical(point.m_nY, point.m_nX);
        if (area.contains(at))
            canvas.Number(pass.NumberPosition(at), n, font);
    }
}
