/*
 * Computes the backdrop's place in pixels from the zoom and the screen's pixels per millimetre,
 * without keeping state. A new picture gets its first rectangle in client pixels; the canvas
 * scroll added to it gives the canvas rectangle, which is the form that is limited after a drag.
 */
#include "BackdropGeometry.h"

namespace {

double PixelsPerMmX(const ScreenMetrics& screen)
{
    // A screen without a size gives 0 rather than a division by zero, and lengths built on it
    // shrink to 0.
    return screen.horzSizeMm > 0 ? static_cast<double>(screen.horzResPx) / screen.horzSizeMm : 0.0;
}

double PixelsPerMmY(const ScreenMetrics& screen)
{
    return screen.vertSizeMm > 0 ? static_cast<double>(screen.vertResPx) / screen.vertSizeMm : 0.0;
}

// v + 0.5, truncated.
int Round(double v)
{
    return static_cast<int>(v + 0.5);
}

// Pixels of one length step at zoom z (a step is 5/30 mm, drawn ten times enlarged).
double PixelsPerLengthStep(double zoom, const ScreenMetrics& screen)
{
    // The zoom comes first so that the arithmetic is floating-point; 5 / 30 on its own would be 0.
    return zoom * 5 / 30 * 10 * PixelsPerMmX(screen);
}

}  // namespace

namespace backdrop {

int CanvasOrigin(double zoom, const ScreenMetrics& screen)
{
    // At zoom 1 and 4 pixels per millimetre this is 646.67, cut to 646.
    return static_cast<int>(zoom * 97 * 5 / 30 * 10 * PixelsPerMmX(screen));
}

QPoint CanvasScroll(double zoom, const ScreenMetrics& screen, QPoint scroll)
{
    return {scroll.x() - CanvasOrigin(zoom, screen), scroll.y()};
}

QRect InitialRect(QSize picture, double zoom, const ScreenMetrics& screen)
{
    const double py = PixelsPerMmY(screen);
    const int margin = Round(zoom * 5 * py);
    const int left = 3 * margin;
    const int top = margin;
    const int bottom = Round(zoom * 95 * py);
    // The width uses the vertical scale too, which keeps the aspect ratio. The picture's height
    // must not be 0. At zoom 1 and 4 pixels per millimetre, 600 x 300 pixels give left 60, top 20,
    // width 720 and height 360.
    const int right = Round(picture.width() * 90.0 / picture.height() * zoom * py) + 3 * margin;
    return {left, top, right - left, bottom - top};
}

QRect KeepReachable(QRect canvas, int clientHeight, double zoom, const ScreenMetrics& screen)
{
    // The vertical canvas position is compared with the client area as it
    // stands, scrolled or not.
    if (canvas.y() > clientHeight - 10)
        canvas.moveTop(clientHeight - 15);
    else if (canvas.y() + canvas.height() < 10)
        canvas.moveTop(15 - canvas.height());

    const double step = PixelsPerLengthStep(zoom, screen);
    const int leftLimit = static_cast<int>(step * -93);
    const int rightLimit = static_cast<int>(step * 1855);
    if (canvas.x() + canvas.width() < leftLimit)
        canvas.moveLeft(leftLimit - canvas.width());
    else if (canvas.x() > rightLimit)
        canvas.moveLeft(rightLimit);
    return canvas;
}

}  // namespace backdrop
