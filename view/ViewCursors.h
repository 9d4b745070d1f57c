#pragma once

#include <QCursor>
#include <QString>

class ResourceModule;

// Cursors of the editor view drawn from the resource module's SVG images.
// An image marks its hot spot with a circle, an ellipse or a rectangle of id
// "hotspot" (its centre counts); without one the hot spot is the top-left
// corner.
namespace viewcursors {

constexpr int kMoveCursor = 322;      // a point is moved to a place it may go
constexpr int kRefusedCursor = 323;   // the place would break a limit of the pattern

// The cursor image of resource id at the platform's cursor size, or the
// standard arrow when the resource is missing or cannot be drawn.
QCursor Load(const ResourceModule& resources, int id);

}  // namespace viewcursors
