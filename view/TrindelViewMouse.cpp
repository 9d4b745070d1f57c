#include "TrindelView.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <cstdlib>

#include "EditLimits.h"
#include "ViewCursors.h"
#include "ViewStringIds.h"
#include "document/TrindelDoc.h"
#include "platform/ResourceModule.h"
#include "resources/CommandIds.h"

// Mouse editing: adding points with a click (or inserting them in insert
// mode), moving points with a press and a release, and Backspace.

CTrindelView::PatternPosition CTrindelView::PatternPositionAt(QPoint client) const
{
    const QPoint logical = PrepareEditDC().FromClient(client, ScrollPosition());
    return {WidthFromLogical(logical.y()), LengthFromLogical(logical.x())};
}

void CTrindelView::OnEditSwitch()
{
    m_bMoveMode = !m_bMoveMode;
    UpdateAllViews();
}

// --- Adding a point ------------------------------------------------------------

void CTrindelView::AddPointAt(QPoint client)
{
    CTrindelDoc* doc = GetDocument();
    if (!doc)
        return;
    PatternPosition at = PatternPositionAt(client);
    if (!editlimits::IsWidthAllowed(at.width))
        return;
    // The first point always lies at length 0, wherever it was clicked.
    if (doc->GetCount() == 0) {
        at.length = 0;
        m_nLastLength = 0;
    }
    if (editlimits::IsStepTooLong(at.length, m_nLastLength) ||
        (m_bNoShift && editlimits::IsStepTooLong(at.length, m_nNextLength))) {
        ShowEditMessage(ids::IDS_STEP_TOO_LONG, ids::IDS_CAPTION_ATTENTION, MessageIcon::Exclamation);
        return;
    }

    CStitch* point = nullptr;
    if (m_bInsertMode) {
        // With shift the later points move by the new step, so each keeps the step it had.
        const int shift = m_bNoShift ? 0 : at.length - m_nLastLength;
        point = doc->PlacePointAfter(m_nInsertPos, shift, at.width, at.length);
        if (!point)
            return;
        ++m_nInsertPos;
    } else {
        point = doc->PlacePoint(at.width, at.length);
    }
    m_nLastLength = at.length;

    const int rows = Host().AddPointRow(at.width, at.length, point, 0);
    Host().ShowPointStatus(rows, at.width, at.length);
    UpdatePatternViews();
}

// --- Moving a point -------------------------------------------------------------

void CTrindelView::BeginMove(QPoint client)
{
    CTrindelDoc* doc = GetDocument();
    if (!doc)
        return;
    const PatternPosition at = PatternPositionAt(client);
    const int index = doc->HitTestPoint(m_bInsertMode ? m_nInsertPos : 0, at.length, at.width);
    int prevLength = 0;
    int nextLength = 0;
    if (index > 0)
        doc->GetNeighbourFeeds(index, prevLength, nextLength);
    if (index <= 0) {
        m_bDragging = false;
        m_nDragIndex = 0;
    } else {
        m_nDragPrevLength = prevLength;
        m_nDragNextLength = nextLength;
        m_bDragging = true;
        m_nDragIndex = index;
        Host().ShowPointStatus(index, at.width, at.length);
    }
    UpdateCursor();
}

void CTrindelView::TrackMove(QPoint client)
{
    const PatternPosition at = PatternPositionAt(client);
    m_bDropRefused = IsDropRefused(at);
    m_bDragMoved = true;
    UpdateCursor();
}

bool CTrindelView::IsDropRefused(PatternPosition at) const
{
    return !editlimits::IsWidthAllowed(at.width) || editlimits::IsStepTooLong(at.length, m_nDragPrevLength) ||
           editlimits::IsStepTooLong(at.length, m_nDragNextLength);
}

void CTrindelView::EndMove(QPoint client)
{
    CTrindelDoc* doc = GetDocument();
    PatternPosition at = PatternPositionAt(client);
    // The release is judged as well: without a move event at the release
    // position the last judgement would be of another place.
    const bool refused = m_bDropRefused || IsDropRefused(at);
    if (doc && m_bDragging && m_nDragIndex > 0 && !refused && m_bDragMoved) {
        at.length = doc->DropPoint(m_nDragIndex - 1, at.width, at.length);
        UpdateLastLengthAfterMove(at.length);
        Host().UpdatePointRow(m_nDragIndex - 1, at.width, at.length);
        Host().ShowPointStatus(m_nDragIndex, at.width, at.length);
        UpdatePatternViews();
    }
    m_nDragPrevLength = m_nDragNextLength = 0;
    m_bDragging = false;
    m_bDropRefused = false;
    m_nDragIndex = 0;
    m_bDragMoved = false;
    UpdateCursor();
}

// The next click is checked against the point it follows: the last point
// normally, the insertion point while inserting (and, without shift, the
// point after it as well).
void CTrindelView::UpdateLastLengthAfterMove(int movedLength)
{
    CTrindelDoc* doc = GetDocument();
    if (!m_bInsertMode) {
        if (m_nDragIndex == doc->GetCount())
            m_nLastLength = movedLength;
        return;
    }
    if (const CStitch* insertion = doc->GetAt(m_nInsertPos))
        m_nLastLength = insertion->m_nY;
    if (const CStitch* following = doc->GetAt(m_nInsertPos + 1); following && m_bNoShift)
        m_nNextLength = following->m_nY;
}

// --- Cursor -----------------------------------------------------------------------

void CTrindelView::UpdateCursor()
{
    if (!m_bDragging) {
        viewport()->setCursor(Qt::ArrowCursor);
        return;
    }
    // Drawn when a point is first dragged, not at start-up. The language
    // library carries the same cursor images, so the editor's own serve both.
    std::optional<QCursor>& cursor = m_bDropRefused ? m_hRefusedCursor : m_hMoveCursor;
    if (!cursor)
        cursor = viewcursors::Load(ResourceModule::Editor(),
                                   m_bDropRefused ? viewcursors::kRefusedCursor : viewcursors::kMoveCursor);
    viewport()->setCursor(*cursor);
}

// --- Window messages ----------------------------------------------------------------

void CTrindelView::mousePressEvent(QMouseEvent* event)
{
    const QPoint client = event->position().toPoint();
    if (event->button() == Qt::LeftButton) {
        // While the backdrop is unlocked, or a point is moved with the right
        // button, a left press belongs to the backdrop's frame, not to the pattern.
        if (m_bFixIllust && !m_bDragging) {
            if (m_bMoveMode)
                BeginMove(client);
            else
                AddPointAt(client);
        }
        UpdateAllViews();
    } else if (event->button() == Qt::RightButton) {
        BeginMove(client);
        UpdateAllViews();
    }
    event->accept();
}

void CTrindelView::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint client = event->position().toPoint();
    if ((event->button() == Qt::LeftButton && m_bMoveMode) || event->button() == Qt::RightButton) {
        EndMove(client);
        UpdateAllViews();
    }
    event->accept();
}

// Nothing is repainted while moving: the point is drawn where it is stored
// until the release puts it in its new place. The cursor follows every move,
// so a move the wheel ended gives back the arrow at once.
void CTrindelView::mouseMoveEvent(QMouseEvent* event)
{
    if (m_bDragging)
        TrackMove(event->position().toPoint());
    else
        UpdateCursor();
    event->accept();
}

void CTrindelView::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Backspace && !m_bInsertMode && m_bFixIllust && !m_bDragging) {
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
    m_nLastLength = doc->RefillPointList();
    Host().ClearPointStatus();
    UpdatePatternViews();
}
