/*
 * Turns mouse points into a moved or resized rectangle with a border and handles outside it.
 * HitTest names the part under a point, and BeginDrag keeps that part, the press point and the
 * starting rectangle. DragTo then works out the rectangle afresh from that start, and EndDrag or
 * CancelDrag closes the drag. The kept part doubles as the drag flag: Hit::Nothing means no drag
 * is running.
 */
#include "RectTracker.h"

#include <algorithm>

namespace {

constexpr int kSize = RectTracker::kHandleSize;

// The platform's edges: right and bottom lie just outside the rectangle.
struct Edges {
    int left;
    int top;
    int right;
    int bottom;
};

Edges EdgesOf(const QRect& r)
{
    // QRect::right() is x + width - 1, so the edge is summed here instead: x 10 and width 50 give
    // 60, not 59. RectOf relies on this to get the width back by plain subtraction.
    return {r.x(), r.y(), r.x() + r.width(), r.y() + r.height()};
}

QRect RectOf(const Edges& e)
{
    return {e.left, e.top, e.right - e.left, e.bottom - e.top};
}

// A corner answers true to one horizontal and one vertical test, so DragTo moves two edges for it;
// Middle answers true to none of the four.
bool MovesLeft(RectTracker::Hit hit)
{
    using Hit = RectTracker::Hit;
    return hit == Hit::TopLeft || hit == Hit::BottomLeft || hit == Hit::Left;
}

bool MovesRight(RectTracker::Hit hit)
{
    using Hit = RectTracker::Hit;
    return hit == Hit::TopRight || hit == Hit::BottomRight || hit == Hit::Right;
}

bool MovesTop(RectTracker::Hit hit)
{
    using Hit = RectTracker::Hit;
    return hit == Hit::TopLeft || hit == Hit::TopRight || hit == Hit::Top;
}

bool MovesBottom(RectTracker::Hit hit)
{
    using Hit = RectTracker::Hit;
    return hit == Hit::BottomLeft || hit == Hit::BottomRight || hit == Hit::Bottom;
}

}  // namespace

QRect RectTracker::TrueRect() const
{
    return m_rect.adjusted(-kSize, -kSize, kSize, kSize);
}

std::array<QRect, 4> RectTracker::BorderStrips() const
{
    const Edges e = EdgesOf(m_rect);
    const int width = e.right - e.left;
    const int height = e.bottom - e.top;
    // The top and bottom strips take in the corners while the side strips span just the
    // rectangle's height, so no two strips overlap.
    return {QRect(e.left - kSize, e.top - kSize, width + 2 * kSize, kSize),
            QRect(e.left - kSize, e.bottom, width + 2 * kSize, kSize),
            QRect(e.left - kSize, e.top, kSize, height),
            QRect(e.right, e.top, kSize, height)};
}

QRect RectTracker::HandleRect(Hit handle) const
{
    const Edges e = EdgesOf(m_rect);
    // The middle handles sit half way along their side, in the border.
    const int middleX = e.left + (e.right - e.left - kSize) / 2;
    // On a side of 100 pixels the handle starts 42 pixels in, (100 - 16) / 2, and leaves 42 after
    // it.
    const int middleY = e.top + (e.bottom - e.top - kSize) / 2;
    const int outLeft = e.left - kSize;
    const int outTop = e.top - kSize;
    switch (handle) {
    case Hit::TopLeft: return {outLeft, outTop, kSize, kSize};
    case Hit::TopRight: return {e.right, outTop, kSize, kSize};
    case Hit::BottomRight: return {e.right, e.bottom, kSize, kSize};
    case Hit::BottomLeft: return {outLeft, e.bottom, kSize, kSize};
    case Hit::Top: return {middleX, outTop, kSize, kSize};
    case Hit::Right: return {e.right, middleY, kSize, kSize};
    case Hit::Bottom: return {middleX, e.bottom, kSize, kSize};
    case Hit::Left: return {outLeft, middleY, kSize, kSize};
    default: return {};
    }
}

RectTracker::Hit RectTracker::HitTest(QPoint point) const
{
    // A rectangle narrower than its handles (a very tall, thin picture) keeps
    // its border and handles, so it can still be grabbed.
    if (!TrueRect().contains(point))
        return Hit::Nothing;
    // Corners are tested first because handles overlap on a narrow rectangle: at width 10 the top
    // handle starts 3 pixels left of the rectangle and covers part of both top corners, which win
    // there.
    for (const Hit handle : {Hit::TopLeft, Hit::TopRight, Hit::BottomRight, Hit::BottomLeft, Hit::Top, Hit::Right,
                             Hit::Bottom, Hit::Left})
        if (HandleRect(handle).contains(point))
            return handle;
    // The hatched border between the handles holds the rectangle too.
    return Hit::Middle;
}

Qt::CursorShape RectTracker::CursorFor(Hit hit)
{
    switch (hit) {
    case Hit::TopLeft:
    case Hit::BottomRight: return Qt::SizeFDiagCursor;
    case Hit::TopRight:
    case Hit::BottomLeft: return Qt::SizeBDiagCursor;
    case Hit::Top:
    case Hit::Bottom: return Qt::SizeVerCursor;
    case Hit::Left:
    case Hit::Right: return Qt::SizeHorCursor;
    case Hit::Middle: return Qt::SizeAllCursor;
    default: return Qt::ArrowCursor;
    }
}

bool RectTracker::BeginDrag(QPoint press)
{
    m_dragHit = HitTest(press);
    m_dragStart = press;
    m_rectStart = m_rect;
    return IsDragging();
}

void RectTracker::DragTo(QPoint point)
{
    // After a press that hit nothing, moves must leave the rectangle alone.
    if (!IsDragging())
        return;
    // Measured from the press, not from the last move, so an edge held at the minimum picks up the
    // mouse again at the same place when it comes back.
    const QPoint delta = point - m_dragStart;
    if (m_dragHit == Hit::Middle) {
        m_rect = m_rectStart.translated(delta);
        return;
    }
    // Each moving edge follows the mouse but stops at the minimum size from
    // the edge across, so the rectangle cannot be turned inside out.
    Edges e = EdgesOf(m_rectStart);
    // With left 100 and right 300, a move of 180 to the right asks for 280 but gets 250, which
    // keeps the width at 50.
    if (MovesLeft(m_dragHit))
        e.left = std::min(e.left + delta.x(), e.right - kMinWidth);
    if (MovesRight(m_dragHit))
        e.right = std::max(e.right + delta.x(), e.left + kMinWidth);
    if (MovesTop(m_dragHit))
        e.top = std::min(e.top + delta.y(), e.bottom - kMinHeight);
    if (MovesBottom(m_dragHit))
        e.bottom = std::max(e.bottom + delta.y(), e.top + kMinHeight);
    m_rect = RectOf(e);
}

bool RectTracker::EndDrag()
{
    // Compared before the hit is cleared, since IsDragging reads it. A drag that returns to its
    // start counts as no change.
    const bool changed = IsDragging() && m_rect != m_rectStart;
    m_dragHit = Hit::Nothing;
    return changed;
}

void RectTracker::CancelDrag()
{
    // Without a drag, m_rectStart may be left from an earlier one and must not be put back.
    if (IsDragging())
        m_rect = m_rectStart;
    m_dragHit = Hit::Nothing;
}
