#include "PointMover.h"

#include <QMouseEvent>

#include "EditLimits.h"
#include "ViewCursors.h"
#include "ViewState.h"
#include "document/TrindelDoc.h"
#include "platform/ResourceModule.h"

CPointMover::CPointMover(CTrindelView& view, ViewState& state) : m_view(view), m_state(state) {}

bool CPointMover::IsMoveButton(const QMouseEvent& event) const
{
    return event.button() == Qt::RightButton || (event.button() == Qt::LeftButton && m_state.m_bMoveMode);
}

bool CPointMover::HandleMousePress(QMouseEvent& event)
{
    if (!IsMoveButton(event) || (event.button() == Qt::LeftButton && !m_state.LeftPressEditsPattern()))
        return false;
    BeginMove(event.position().toPoint());
    return true;
}

// Nothing is repainted while moving: the point is drawn where it is stored
// until the release puts it in its new place. The cursor follows every move,
// so a move the wheel ended gives back the arrow at once.
bool CPointMover::HandleMouseMove(QMouseEvent& event)
{
    if (m_state.m_bDragging)
        TrackMove(event.position().toPoint());
    else
        UpdateCursor();
    return true;
}

// Either release ends the move, also one the wheel has already ended.
bool CPointMover::HandleMouseRelease(QMouseEvent& event)
{
    if (!IsMoveButton(event))
        return false;
    EndMove(event.position().toPoint());
    return true;
}

void CPointMover::BeginMove(QPoint client)
{
    CTrindelDoc* doc = m_view.GetDocument();
    if (!doc)
        return;
    const PatternPosition at = m_view.PatternPositionAt(client);
    const int index = doc->HitTestPoint(m_state.m_bInsertMode ? m_state.m_nInsertPos : 0, at.length, at.width);
    int prevLength = 0;
    int nextLength = 0;
    if (index > 0)
        doc->GetNeighbourFeeds(index, prevLength, nextLength);
    if (index <= 0) {
        m_state.m_bDragging = false;
        m_state.m_nDragIndex = 0;
    } else {
        m_nDragPrevLength = prevLength;
        m_nDragNextLength = nextLength;
        m_state.m_bDragging = true;
        m_state.m_nDragIndex = index;
        m_view.Host().ShowPointStatus(index, at.width, at.length);
    }
    UpdateCursor();
}

// The first point lands at length 0 wherever it is let go along the feed,
// so that is where it is judged.
CPointMover::PatternPosition CPointMover::LandingAt(QPoint client) const
{
    PatternPosition at = m_view.PatternPositionAt(client);
    const CTrindelDoc* doc = m_view.GetDocument();
    if (m_state.m_nDragIndex == 1 || (doc && doc->m_bHitIsFirst))
        at.length = 0;
    return at;
}

void CPointMover::TrackMove(QPoint client)
{
    const PatternPosition at = LandingAt(client);
    m_bDropRefused = IsDropRefused(at);
    m_bDragMoved = true;
    UpdateCursor();
}

bool CPointMover::IsDropRefused(PatternPosition at) const
{
    return !editlimits::IsWidthAllowed(at.width) || editlimits::IsStepTooLong(at.length, m_nDragPrevLength) ||
           editlimits::IsStepTooLong(at.length, m_nDragNextLength);
}

void CPointMover::EndMove(QPoint client)
{
    CTrindelDoc* doc = m_view.GetDocument();
    PatternPosition at = LandingAt(client);
    // The release is judged as well: without a move event at the release
    // position the last judgement would be of another place.
    const bool refused = m_bDropRefused || IsDropRefused(at);
    const int index = m_state.m_nDragIndex;
    if (doc && m_state.m_bDragging && index > 0 && !refused && m_bDragMoved) {
        at.length = doc->DropPoint(index - 1, at.width, at.length);
        UpdateLastLengthAfterMove(at.length);
        m_view.Host().UpdatePointRow(index - 1, at.width, at.length);
        m_view.Host().ShowPointStatus(index, at.width, at.length);
        m_view.UpdatePatternViews();
    }
    m_nDragPrevLength = m_nDragNextLength = 0;
    m_state.m_bDragging = false;
    m_bDropRefused = false;
    m_state.m_nDragIndex = 0;
    m_bDragMoved = false;
    UpdateCursor();
}

// The next click is checked against the point it follows: the last point
// normally, the insertion point while inserting (and, without shift, the
// point after it as well).
void CPointMover::UpdateLastLengthAfterMove(int movedLength)
{
    const CTrindelDoc* doc = m_view.GetDocument();
    if (!m_state.m_bInsertMode) {
        if (m_state.m_nDragIndex == doc->GetCount())
            m_state.m_nLastLength = movedLength;
        return;
    }
    if (const CStitch* insertion = doc->GetAt(m_state.m_nInsertPos))
        m_state.m_nLastLength = insertion->m_nY;
    if (const CStitch* following = doc->GetAt(m_state.m_nInsertPos + 1); following && m_state.m_bNoShift)
        m_state.m_nNextLength = following->m_nY;
}

void CPointMover::UpdateCursor()
{
    QWidget* viewport = m_view.viewport();
    if (!m_state.m_bDragging) {
        viewport->setCursor(Qt::ArrowCursor);
        return;
    }
    // Drawn when a point is first dragged, not at start-up. The language
    // library carries the same cursor images, so the editor's own serve both.
    std::optional<QCursor>& cursor = m_bDropRefused ? m_hRefusedCursor : m_hMoveCursor;
    if (!cursor)
        cursor = viewcursors::Load(ResourceModule::Editor(),
                                   m_bDropRefused ? viewcursors::kRefusedCursor : viewcursors::kMoveCursor);
    viewport->setCursor(*cursor);
}
