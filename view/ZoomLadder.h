#pragma once

#include <QRect>

// The zoom steps of the editor view. Zooms are handled in tenths, trunc(z * 10),
// so a zoom that is not on the ladder (from "My size" or the gesture) moves by
// the same rules from its own truncated tenths.
namespace zoomladder {

inline constexpr double kMinZoom = 0.7;
inline constexpr double kMaxZoom = 5.0;
// The gesture never zooms out below this (the ribbon goes down to kMinZoom).
inline constexpr double kMinGestureZoom = 1.0;

double ZoomIn(double zoom);
double ZoomOut(double zoom);
bool CanZoomIn(double zoom);
bool CanZoomOut(double zoom);

// "My size": the stored zoom, limited to the ribbon's range.
double ClampCustomZoom(double zoom);

// The zoom after a pinch whose finger distance changed by distanceChange
// pixels; small changes (5 pixels or less) leave it alone.
bool IsGestureStep(int distanceChange);
double GestureZoom(double zoom, int distanceChange);

// The settings store keeps zooms in tenths.
double ZoomFromSetting(int tenths);
int ZoomToSetting(double zoom);

// A rectangle kept relative to the pattern across a zoom change: each edge
// (x, y, x + width, y + height) becomes trunc(c * newZoom / oldZoom + 0.5).
QRect ScaleRect(const QRect& rect, double oldZoom, double newZoom);

}  // namespace zoomladder
