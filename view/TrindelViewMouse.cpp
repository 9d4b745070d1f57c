#include "TrindelView.h"

#include <QKeyEvent>
#include <QMouseEvent>

#include "BackdropTracker.h"
#include "ViewMouseController.h"
#include "document/TrindelDoc.h"

// The mouse and the keyboard: the mouse events go to the mouse controllers
// (BackdropTracker.cpp, PointMover.cpp, PointPlacer.cpp); Backspace removes
// the last point, Escape cancels a drag of the backdrop's frame.

void CTrindelView::OnEditSwitch()
{
    m_state.m_bMoveMode = !m_state.m_bMoveMode;
    UpdateAllViews();
}

// --- Window messages ----------------------------------------------------------------

bool CTrindelView::OfferMouseEvent(bool (CViewMouseController::*handle)(QMouseEvent&), QMouseEvent& event)
{
    for (const auto& controller : m_mouseControllers)
        if (((*controller).*handle)(event))
            return true;
    return false;
}

// Either button's press ends with a repaint of the whole view, whether a
// controller took it or not.
void CTrindelView::mousePressEvent(QMouseEvent* event)
{
    OfferMouseEvent(&CViewMouseController::HandleMousePress, *event);
    if (event->button() == Qt::LeftButton || event->button() == Qt::RightButton)
        UpdateAllViews();
    event->accept();
}

void CTrindelView::mouseReleaseEvent(QMouseEvent* event)
{
    if (OfferMouseEvent(&CViewMouseController::HandleMouseRelease, *event))
        UpdateAllViews();
    event->accept();
}

void CTrindelView::mouseMoveEvent(QMouseEvent* event)
{
    OfferMouseEvent(&CViewMouseController::HandleMouseMove, *event);
    event->accept();
}

void CTrindelView::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && m_pBackdropTracker->IsTracking()) {
        m_pBackdropTracker->CancelTracking();
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Backspace && !m_state.m_bInsertMode && m_state.m_bFixIllust &&
        !m_state.m_bDragging) {
        OnBackspace();
        event->accept();
        return;
    }
    QAbstractScrollArea::keyPressEvent(event);
}

// Removing the last point is one undo step. When that empties the pattern
// nothing can be stored (an empty pattern never is), and the document's Undo
// brings the removed point back from the newest snapshot.
void CTrindelView::OnBackspace()
{
    CTrindelDoc* doc = GetDocument();
    if (!doc || !doc->RemoveLastPoint())
        return;
    m_state.m_nLastLength = doc->RefillPointList();
    Host().ClearPointStatus();
    UpdatePatternViews();
}
