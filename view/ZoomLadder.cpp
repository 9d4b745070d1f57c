/*
 * Steps the zoom up and down in tenths, with wider steps at higher zooms, applies pinch changes
 * and rescales rectangles to a new zoom. The functions keep no state: the caller passes in the
 * current zoom and stores the result.
 */
#include "ZoomLadder.h"

#include <algorithm>
#include <cstdlib>

namespace zoomladder {

namespace {

int Tenths(double zoom)
{
    return static_cast<int>(zoom * 10);
}

int ScaleCoordinate(int c, double oldZoom, double newZoom)
{
    return static_cast<int>(c * newZoom / oldZoom + 0.5);
}

}  // namespace

double ZoomIn(double zoom)
{
    const int z10 = Tenths(zoom);
    int next = 50;
    if (z10 < 10)
        next = z10 + 1;
    else if (z10 < 30)
        next = z10 + 2;
    else if (z10 < 50)
        next = z10 + 4;
    return next / 10.0;
}

double ZoomOut(double zoom)
{
    const int z10 = Tenths(zoom);
    int next = z10 - 4;
    // Ask CanZoomOut first: from exactly 0.7 the next branch gives 0.6.
    if (z10 < 7)
        next = 7;
    else if (z10 <= 10)
        next = z10 - 1;
    else if (z10 <= 30)
        next = z10 - 2;
    return next / 10.0;
}

bool CanZoomIn(double zoom)
{
    // The margin lets a zoom a rounding error short of 5.0 count as the top.
    return !(zoom > 4.9999);
}

bool CanZoomOut(double zoom)
{
    return !(0.7001 > zoom);
}

double ClampCustomZoom(double zoom)
{
    return std::clamp(zoom, kMinZoom, kMaxZoom);
}

bool IsGestureStep(int distanceChange)
{
    return std::abs(distanceChange) > 5;
}

double GestureZoom(double zoom, int distanceChange)
{
    if (!IsGestureStep(distanceChange))
        return zoom;
    // A change of 40 pixels adds 0.2. From 0.8, a change of 10 gives 0.85, which is lifted to 1.0.
    return std::clamp(zoom + distanceChange * 0.005, kMinGestureZoom, kMaxZoom);
}

double ZoomFromSetting(int tenths)
{
    return tenths / 10.0;
}

int ZoomToSetting(double zoom)
{
    return static_cast<int>(zoom * 10 + 0.5);
}

QRect ScaleRect(const QRect& rect, double oldZoom, double newZoom)
{
    if (oldZoom == 0)
        return rect;
    // The platform's rectangle edges: right and bottom lie just outside.
    const int left = ScaleCoordinate(rect.x(), oldZoom, newZoom);
    const int top = ScaleCoordinate(rect.y(), oldZoom, newZoom);
    // From zoom 2 to 1, x 5 and width 5 give edges 3 and 5, so width 2; scaling edges instead of
    // sizes keeps touching rectangles touching.
    const int right = ScaleCoordinate(rect.x() + rect.width(), oldZoom, newZoom);
    const int bottom = ScaleCoordinate(rect.y() + rect.height(), oldZoom, newZoom);
    return {left, top, right - left, bottom - top};
}

}  // namespace zoomladder
