/*
 * Lets the mouse move and size the backdrop's frame. A press copies the picture's client rectangle
 * into the tracker, moves change only that copy, and the release converts it back to canvas pixels
 * and stores it in the shared view state. A handler returns true when the event belongs to the
 * frame.
 */
#include "BackdropTracker.h"

#include <QMouseEvent>

#include "BackdropGeometry.h"
#include "TrindelView.h"
#include "ViewState.h"

CBackdropTracker::CBackdropTracker(CTrindelView& view, ViewState& state) : m_view(view), m_state(state) {}

QPoint CBackdropTracker::CanvasScroll() const
{
    return backdrop::CanvasScroll(m_state.m_dZoomFactor, m_view.Screen(), m_view.ScrollPosition());
}

QRect CBackdropTracker::ClientRect() const
{
    // The inverse of the shift at the release; both must use the same scroll, or the picture would
    // jump.
    return m_state.m_rectIllust.translated(-CanvasScroll());
}

bool CBackdropTracker::HandleMousePress(QMouseEvent& event)
{
    if (IsTracking()) {
        // Other buttons are swallowed during a drag, so they cannot start anything else.
        if (event.button() == Qt::RightButton)
            CancelTracking();
        return true;
    }
    if (event.button() != Qt::LeftButton || m_state.LeftPressEditsPattern())
        return false;
    // The press is the frame's even when it hits nothing, or when only a
    // point move sent it here: it never edits the pattern.
    if (!m_state.m_bFixIllust) {
        // The frame must be set first, as the drag starts from it at the current scroll position.
        m_trackerIllust.SetRect(ClientRect());
        m_trackerIllust.BeginDrag(event.position().toPoint());
    }
    return true;
}

bool CBackdropTracker::HandleMouseMove(QMouseEvent& event)
{
    const QPoint at = event.position().toPoint();
    if (IsTracking()) {
        m_trackerIllust.DragTo(at);
        m_view.viewport()->update();
        return true;
    }
    // With the picture locked or another drag going on, the move and the cursor are left to
    // others.
    if (m_state.m_bDragging || m_state.m_bFixIllust)
        return false;
    UpdateCursor(at);
    return true;
}

bool CBackdropTracker::HandleMouseRelease(QMouseEvent& event)
{
    if (!IsTracking() || event.button() != Qt::LeftButton)
        return false;
    EndTracking(event.position().toPoint());
    return true;
}

void CBackdropTracker::EndTracking(QPoint release)
{
    // The release point counts as a last move, so the frame ends under the mouse.
    m_trackerIllust.DragTo(release);
    // The stored rectangle changes only when the tracker reports a result.
    if (m_trackerIllust.EndDrag()) {
        const QRect canvas = m_trackerIllust.Rect().translated(CanvasScroll());
        m_state.m_rectIllust = backdrop::KeepReachable(canvas, m_view.viewport()->height(), m_state.m_dZoomFactor,
                                                       m_view.Screen());
    }
    // Comes after the store, because the hit test reads the stored rectangle.
    UpdateCursor(release);
}

void CBackdropTracker::CancelTracking()
{
    if (!IsTracking())
        return;
    // The stored rectangle was not touched during the drag, so there is nothing to restore, only
    // the frame to repaint.
    m_trackerIllust.CancelDrag();
    m_view.viewport()->update();
}

// Over the frame inside the client area the cursor shows what a press would
// do there; everywhere else it is the arrow.
void CBackdropTracker::UpdateCursor(QPoint client)
{
    RectTracker::Hit hit = RectTracker::Hit::Nothing;
    // A temporary tracker does the hit test, so the frame of the last drag is left alone.
    if (!m_state.m_bFixIllust && m_view.viewport()->rect().contains(client))
        hit = RectTracker(ClientRect()).HitTest(client);
    m_view.viewport()->setCursor(RectTracker::CursorFor(hit));
}
