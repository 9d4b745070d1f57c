#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

#include "ScreenMetrics.h"

// Where the backdrop picture lies. Its rectangle is kept in canvas pixels:
// a client pixel (cx, cy) is the canvas pixel (cx + horizontal scroll - d0,
// cy + vertical scroll), so the picture moves with the pattern when the view
// scrolls and keeps its place across the anchor of a zoom change. Rectangles
// follow the platform's convention in their numbers: right = x + width and
// bottom = y + height lie just outside.
namespace backdrop {

// d0: the integer part of z * 97 * 5 / 30 * 10 * px, the pixels of 97 length
// steps at zoom z.
int CanvasOrigin(double zoom, const ScreenMetrics& screen);
// (horizontal scroll - d0, vertical scroll): added to a client position it
// gives the canvas position.
QPoint CanvasScroll(double zoom, const ScreenMetrics& screen, QPoint scroll);

// A newly loaded picture of `picture` pixels, in client pixels: 90 mm of the
// zoom-1 drawing high from 5 mm below the top, 15 mm from the left edge,
// with its own aspect ratio.
QRect InitialRect(QSize picture, double zoom, const ScreenMetrics& screen);

// A rectangle (canvas pixels) that the user dragged anywhere, moved back so
// that part of it stays where the user can reach it: vertically against the
// client area's height, horizontally within the scrollable drawing.
QRect KeepReachable(QRect canvas, int clientHeight, double zoom, const ScreenMetrics& screen);

}  // namespace backdrop
