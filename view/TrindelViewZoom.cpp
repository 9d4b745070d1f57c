/*
 * Changes the view's zoom and two display switches, and routes command ids for the whole view.
 * Zoom in, zoom out, the stored size and the pinch all end in ApplyZoom, which sets the factor and
 * rebuilds the view. Ids without a case here go to the backdrop commands first, then to the edit
 * commands.
 */
#include "TrindelView.h"

#include "ZoomLadder.h"
#include "resources/CommandIds.h"

// The left edge follows the anchor; vertically the width position at the
// middle of the view stays there, so the pattern does not slide out of sight.
void CTrindelView::ApplyZoom(double newZoom, bool scaleBackdrop)
{
    // Taken before the factor changes, so the middle is measured at the old zoom.
    m_state.m_nMiddleWidth = MiddleWidth();
    const double oldZoom = m_state.m_dZoomFactor;
    m_state.m_dZoomFactor = newZoom;
    if (scaleBackdrop)
        m_state.m_rectIllust = zoomladder::ScaleRect(m_state.m_rectIllust, oldZoom, newZoom);
    OnInitialUpdate();
    UpdateAllViews();
}

void CTrindelView::OnViewZoomIn()
{
    SaveAnchor();
    const double newZoom = zoomladder::ZoomIn(m_state.m_dZoomFactor);
    // The comparison runs before ApplyZoom overwrites the factor. If the step did not raise the
    // zoom, the backdrop keeps its rectangle, but the view is still set up again and repainted.
    ApplyZoom(newZoom, newZoom > m_state.m_dZoomFactor);
}

void CTrindelView::OnViewZoomOut()
{
    SaveAnchor();
    const double newZoom = zoomladder::ZoomOut(m_state.m_dZoomFactor);
    ApplyZoom(newZoom, newZoom < m_state.m_dZoomFactor);
}

// The anchor is not saved first: the view returns to the position saved last.
void CTrindelView::OnViewMySize()
{
    // The stored factor is clamped here, on use; OnZoomStoreSize keeps it as it was.
    ApplyZoom(zoomladder::ClampCustomZoom(m_state.m_dCustomZoom), true);
}

void CTrindelView::OnZoomStoreSize()
{
    m_state.m_dCustomZoom = m_state.m_dZoomFactor;
}

void CTrindelView::OnGestureZoom(int distanceChange)
{
    // Tested before SaveAnchor, so a change too small to zoom leaves the saved anchor alone.
    // TrackPinch then keeps its old distance, and small changes add up.
    if (!zoomladder::IsGestureStep(distanceChange))
        return;
    SaveAnchor();
    ApplyZoom(zoomladder::GestureZoom(m_state.m_dZoomFactor, distanceChange), true);
}

void CTrindelView::OnCheckStnum()
{
    m_state.m_bShowNumbers = !m_state.m_bShowNumbers;
    UpdateAllViews();
}

void CTrindelView::OnCheckGrid()
{
    m_state.m_bShowGrid = !m_state.m_bShowGrid;
    UpdateAllViews();
}

bool CTrindelView::HasCommand(int id) const
{
    switch (id) {
    case ids::ID_VIEW_ZOOMIN:
    case ids::ID_VIEW_ZOOMOUT:
    case ids::ID_VIEW_MYSIZE:
    case ids::ID_VIEW_MYSIZE_RETURN:
    case ids::ID_ZOOM_STORESIZE:
    case ids::ID_CHECK_STNUM:
    case ids::ID_CHECK_GRID:
        return true;
    default:
        return HasBackdropCommand(id) || HasEditCommand(id);
    }
}

void CTrindelView::OnCommand(int id)
{
    switch (id) {
    case ids::ID_VIEW_ZOOMIN: OnViewZoomIn(); break;
    case ids::ID_VIEW_ZOOMOUT: OnViewZoomOut(); break;
    case ids::ID_VIEW_MYSIZE:
    case ids::ID_VIEW_MYSIZE_RETURN: OnViewMySize(); break;
    case ids::ID_ZOOM_STORESIZE: OnZoomStoreSize(); break;
    case ids::ID_CHECK_STNUM: OnCheckStnum(); break;
    case ids::ID_CHECK_GRID: OnCheckGrid(); break;
    // An id that nobody knows ends in OnEditCommand, whose default does nothing.
    default:
        if (HasBackdropCommand(id))
            OnBackdropCommand(id);
        else
            OnEditCommand(id);
        break;
    }
}

bool CTrindelView::OnUpdateCommand(int id, CommandState& state)
{
    switch (id) {
    case ids::ID_VIEW_ZOOMIN:
        state.enabled = zoomladder::CanZoomIn(m_state.m_dZoomFactor);
        return true;
    case ids::ID_VIEW_ZOOMOUT:
        state.enabled = zoomladder::CanZoomOut(m_state.m_dZoomFactor);
        return true;
    case ids::ID_CHECK_STNUM:
        state.checked = m_state.m_bShowNumbers;
        return true;
    case ids::ID_CHECK_GRID:
        state.checked = m_state.m_bShowGrid;
        return true;
    default:
        if (HasBackdropCommand(id))
            return OnUpdateBackdropCommand(id, state);
        // False means the edit commands have no state for this id, and state is left untouched.
        return OnUpdateEditCommand(id, state);
    }
}
