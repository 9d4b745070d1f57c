#include "SewingSequence.h"

#include <algorithm>
#include <cstdio>

namespace sewing {

namespace {

// Marks a length coordinate that no point has supplied yet.
constexpr int kUnset = -101;

constexpr int kLeftNeedle = 1;
constexpr int kRightNeedle = 3;
constexpr int kNeedlePivot = 22;

// Pane coordinates stay far inside int even for a zoom read from a damaged
// setting; every value a real pane uses is much smaller, so this changes none.
constexpr double kCoordinateLimit = 1.0e7;

int IntegerPart(double value)
{
    return static_cast<int>(std::clamp(value, -kCoordinateLimit, kCoordinateLimit));
}

bool IsLoopOrEnd(int marker)
{
    return marker == kLoopMarker || marker == kEndMarker;
}

void Append(std::vector<CStitch>& sequence, const CStitch& point, int length)
{
    CStitch copy;
    copy.m_nX = point.m_nX;
    copy.m_nY = length;
    sequence.push_back(copy);
}

// A pass after the first: it starts at the Start point, which lands at base,
// and ends at the first Loop or End point (or, for the last pass, at the end
// of the pattern). Returns the base of the next pass.
int AppendRepeat(std::vector<CStitch>& sequence, const StitchList& points, int spacing, int base, bool last)
{
    bool started = false;
    for (const auto& point : points) {
        const int marker = point->Marker();
        if (marker == kStartMarker) {
            base -= point->m_nY;
            started = true;
        }
        if (!started)
            continue;
        Append(sequence, *point, base + point->m_nY);
        if (!last && IsLoopOrEnd(marker))
            return base + point->m_nY + spacing;
    }
    return base;
}

}  // namespace

RepeatLengths MeasureRepeat(const StitchList& points)
{
    int smallest = 0;
    int largest = kUnset;
    int start = kUnset;
    int loop = kUnset;
    int firstMarker = kNoMarker;
    for (const auto& point : points) {
        const int y = point->m_nY;
        const int marker = point->Marker();
        smallest = std::min(smallest, y);
        largest = std::max(largest, y);
        if (marker == kStartMarker) {
            if (start <= kUnset)
                start = y;
        } else if (IsLoopOrEnd(marker)) {
            if (loop <= kUnset)
                loop = y;
        } else {
            continue;
        }
        if (firstMarker == kNoMarker)
            firstMarker = marker;
    }
    if (firstMarker != kStartMarker)
        return {};
    return {start - smallest, largest - loop, loop - start};
}

PaneLayout LayoutForPane(int width, int height)
{
    PaneLayout layout;
    layout.width = width;
    layout.height = height;
    layout.portrait = height > width;
    layout.x0 = layout.portrait ? width / 2 : 80;
    layout.y0 = layout.portrait ? 95 : height / 2;
    return layout;
}

PatternShape ShapeOf(const CTrindelDoc& doc)
{
    PatternShape shape;
    shape.autoWidth = doc.m_header.wAutoWidth;
    shape.autoLength = doc.m_header.wAutoLength;
    shape.maxLength = doc.m_header.wMaxLength;
    shape.needlePosition = doc.m_header.byNeedlePosition;
    shape.stitchType = doc.m_header.byStitchType;
    shape.spacing = doc.m_nSpacing;
    return shape;
}

double LengthRatio(const PatternShape& shape)
{
    return static_cast<double>(shape.autoLength) / static_cast<double>(std::max(shape.maxLength, 10));
}

int CountPasses(const StitchList& points, const PatternShape& shape, double zoom, const PaneLayout& layout)
{
    const RepeatLengths lengths = MeasureRepeat(points);
    if (lengths.lead == 0 && lengths.tail == 0 && lengths.repeat == 0)
        return 1;
    if (shape.spacing + lengths.repeat < 1)
        return 1;
    if (shape.stitchType == kMonogramStitchType)
        return 1;
    const double pixelsPerStep = kFeedScale * zoom * LengthRatio(shape);
    const int fixed = IntegerPart((lengths.lead + lengths.tail) * pixelsPerStep);
    int step = IntegerPart((shape.spacing + lengths.repeat) * pixelsPerStep) + 3;
    if (step <= 0)
        step = -1;
    const int room = layout.portrait ? layout.height - fixed - 95 : layout.width - fixed - 80;
    return std::max(room / step, 1);
}

std::vector<CStitch> BuildSewingSequence(const StitchList& points, int spacing, int passes)
{
    std::vector<CStitch> sequence;
    if (passes <= 1) {
        for (const auto& point : points)
            Append(sequence, *point, point->m_nY);
        return sequence;
    }
    int base = 0;
    bool closed = false;
    for (const auto& point : points) {
        Append(sequence, *point, point->m_nY);
        if (IsLoopOrEnd(point->Marker())) {
            base = point->m_nY + spacing;
            closed = true;
            break;
        }
    }
    if (!closed && !points.empty())
        base = points.back()->m_nY;
    for (int pass = 2; pass <= passes; ++pass)
        base = AppendRepeat(sequence, points, spacing, base, pass == passes);
    return sequence;
}

PanePoint MapSequencePoint(int x, int y, const PatternShape& shape, double zoom, const PaneLayout& layout)
{
    int pivot = 0;
    if (shape.needlePosition == kLeftNeedle)
        pivot = kNeedlePivot;
    else if (shape.needlePosition == kRightNeedle)
        pivot = -kNeedlePivot;
    // The swing narrows by the auto width over 9.00 mm about the needle position.
    const int swing = (x + pivot) * shape.autoWidth / 900 - pivot;
    const int u = IntegerPart(swing * kWidthScale * zoom);
    const int v = IntegerPart(y * kFeedScale * zoom * LengthRatio(shape));
    if (layout.portrait)
        return {layout.x0 + u, layout.y0 + v};
    return {layout.x0 + v, layout.y0 - u};
}

std::array<Segment, 4> NeedleGuideSegments(double zoom, const PaneLayout& layout)
{
    // (length + 33, -width) pairs: the bar across the full swing, the centre
    // mark, and the side bar along the left edge of the swing.
    static constexpr int kGuide[4][2][2] = {
        {{0, -22}, {0, 0}},
        {{-2, 0}, {4, 0}},
        {{0, 0}, {0, 22}},
        {{0, 22}, {30, 22}},
    };
    const auto map = [&](const int (&t)[2]) {
        const int a = IntegerPart((t[0] - 33) * kFeedScale * zoom);
        const int b = IntegerPart(t[1] * kWidthScale * zoom);
        if (layout.portrait)
            return PanePoint{layout.x0 - b, layout.y0 + a};
        return PanePoint{layout.x0 + a, layout.y0 + b};
    };
    std::array<Segment, 4> segments;
    for (size_t i = 0; i < segments.size(); ++i)
        segments[i] = {map(kGuide[i][0]), map(kGuide[i][1])};
    return segments;
}

bool NeedleGuideIsLight(int red, int green, int blue)
{
    return red + green + blue < 240;
}

int IntervalForSpeed(int pos)
{
    if (pos >= 0 && pos < 50)
        return 600 - (pos * 480) / 50;
    if (pos >= 50 && pos <= 100)
        return 120 + ((50 - pos) * 90) / 50;
    return kDefaultInterval;
}

// The thresholds sit a hair off 0.06 so that the float sums of the small
// steps still turn to the large steps at 0.06.
double ZoomIn(double zoom)
{
    zoom += zoom < 0.0599 ? 0.004 : 0.02;
    return zoom >= 0.12 ? 0.12 : zoom;
}

double ZoomOut(double zoom)
{
    zoom -= zoom < 0.0601 ? 0.004 : 0.02;
    return zoom <= 0.04 ? 0.04 : zoom;
}

bool CanZoomIn(double zoom)
{
    return zoom <= 0.119;
}

bool CanZoomOut(double zoom)
{
    return zoom >= 0.041;
}

double ZoomFromSetting(int setting)
{
    return setting / 1000.0;
}

int ZoomToSetting(double zoom)
{
    const double thousandths = std::clamp((zoom + 0.0001) * 1000.0, 40.0, 120.0);
    return static_cast<int>(thousandths);
}

std::string ZoomCaptionSuffix(double zoom)
{
    char text[64];
    std::snprintf(text, sizeof text, "   (  X %3.1f )", zoom / 0.04);
    return text;
}

}  // namespace sewing
