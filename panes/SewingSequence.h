#pragma once

#include <array>
#include <string>
#include <vector>

#include "document/Stitch.h"
#include "document/StxHeader.h"
#include "document/TrindelDoc.h"

// The arithmetic of the sewing preview: how the machine repeats a pattern,
// how many repeats fit the pane, and where each needle point lands in pane
// pixels. Plain functions, so the rules can be checked without a window.
// Every "integer part" below truncates toward zero.
namespace sewing {

inline constexpr double kFeedScale = 50.0 / 3.0;     // pixels per length step at zoom 1
inline constexpr double kWidthScale = 225.0 / 11.0;  // pixels per width step at zoom 1
inline constexpr int kDefaultZoomSetting = 40;       // "PreviewZoom" in thousandths
inline constexpr int kMonogramStitchType = 18;
inline constexpr int kStepTimer = 100;
inline constexpr int kPauseTimer = 101;
inline constexpr int kPauseInterval = 3000;          // milliseconds the finished pass stays
inline constexpr int kDefaultInterval = 120;         // milliseconds per stitch at speed 50

// Lead-in, tail and repeat lengths in length steps.
struct RepeatLengths {
    int lead = 0;
    int tail = 0;
    int repeat = 0;
};
RepeatLengths MeasureRepeat(const StitchList& points);

// Orientation and origin of the drawing, from the size of the paint rectangle.
struct PaneLayout {
    int width = 0;
    int height = 0;
    bool portrait = false;
    int x0 = 0;
    int y0 = 0;
};
PaneLayout LayoutForPane(int width, int height);

// The settings of the pattern that shape its preview.
struct PatternShape {
    int autoWidth = 0;      // 1/100 mm
    int autoLength = 0;     // 1/100 mm
    int maxLength = 0;      // 1/100 mm
    int needlePosition = 0; // 1 Left, 2 Center, 3 Right
    int stitchType = 0;
    int spacing = 0;        // length steps between repeats
    bool operator==(const PatternShape&) const = default;
};
PatternShape ShapeOf(const CTrindelDoc& doc);

// Feed shrink of the preview: auto length over the maximum length (at least 10).
double LengthRatio(const PatternShape& shape);

int CountPasses(const StitchList& points, const PatternShape& shape, double zoom, const PaneLayout& layout);

// The needle points the machine sews in `passes` passes: width unchanged,
// length along the whole seam, attribute 0.
std::vector<CStitch> BuildSewingSequence(const StitchList& points, int spacing, int passes);

struct PanePoint {
    int x = 0;
    int y = 0;
    bool operator==(const PanePoint&) const = default;
};
PanePoint MapSequencePoint(int x, int y, const PatternShape& shape, double zoom, const PaneLayout& layout);

// The four segments of the needle guide in pane pixels.
struct Segment {
    PanePoint from;
    PanePoint to;
};
std::array<Segment, 4> NeedleGuideSegments(double zoom, const PaneLayout& layout);
// Light grey on a dark fabric, black otherwise.
bool NeedleGuideIsLight(int red, int green, int blue);

// Step timer period in milliseconds for a speed slider position.
int IntervalForSpeed(int pos);

double ZoomIn(double zoom);
double ZoomOut(double zoom);
bool CanZoomIn(double zoom);
bool CanZoomOut(double zoom);
double ZoomFromSetting(int setting);
int ZoomToSetting(double zoom);
// "   (  X 1.5 )" after the pane's caption.
std::string ZoomCaptionSuffix(double zoom);

}  // namespace sewing
