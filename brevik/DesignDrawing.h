#pragma once

#include <QPixmap>
#include <QSize>

struct DesignSummary;

// A small picture of a design as the editor shows it: the feed runs to the
// right, the needle's swing up and down around the centre line (the full
// ±4.4 mm always fits the height), one scale for both, the segments in the
// editor's blue and the Start, Loop and End points as its coloured squares.
// size is in device-independent pixels.
QPixmap DrawDesign(const DesignSummary& design, QSize size, qreal devicePixelRatio);
