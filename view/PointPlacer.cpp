#include "PointPlacer.h"

#include <QMouseEvent>

#include "EditLimits.h"
#include "TrindelView.h"
#include "ViewState.h"
#include "ViewStringIds.h"
#include "document/TrindelDoc.h"

CPointPlacer::CPointPlacer(CTrindelView& view, ViewState& state) : m_view(view), m_state(state) {}

bool CPointPlacer::HandleMousePress(QMouseEvent& event)
{
    if (event.button() != Qt::LeftButton || m_state.m_bMoveMode || !m_state.LeftPressEditsPattern())
        return false;
    AddPointAt(event.position().toPoint());
    return true;
}

// Inserted without shift, a point must also reach the point after the
// insertion, which stays where it is; after the last point there is none.
bool CPointPlacer::ChecksFollowingPoint(const CTrindelDoc& doc) const
{
    return m_state.m_bInsertMode && m_state.m_bNoShift && doc.GetAt(m_state.m_nInsertPos + 1) != nullptr;
}

void CPointPlacer::AddPointAt(QPoint client)
{
    CTrindelDoc* doc = m_view.GetDocument();
    if (!doc)
        return;
    CTrindelView::PatternPosition at = m_view.PatternPositionAt(client);
    if (!editlimits::IsWidthAllowed(at.width))
        return;
    // The first point always lies at length 0, wherever it was clicked.
    if (doc->GetCount() == 0) {
        at.length = 0;
        m_state.m_nLastLength = 0;
    }
    if (editlimits::IsStepTooLong(at.length, m_state.m_nLastLength) ||
        (ChecksFollowingPoint(*doc) && editlimits::IsStepTooLong(at.length, m_state.m_nNextLength))) {
        m_view.ShowEditMessage(ids::IDS_STEP_TOO_LONG, ids::IDS_CAPTION_ATTENTION, MessageIcon::Exclamation);
        return;
    }

    CStitch* point = nullptr;
    if (m_state.m_bInsertMode) {
        // With shift the later points move by the new step, so each keeps the step it had.
        const int shift = m_state.m_bNoShift ? 0 : at.length - m_state.m_nLastLength;
        point = doc->PlacePointAfter(m_state.m_nInsertPos, shift, at.width, at.length);
        if (!point)
            return;
        ++m_state.m_nInsertPos;
    } else {
        point = doc->PlacePoint(at.width, at.length);
    }
    m_state.m_nLastLength = at.length;

    const int rows = m_view.Host().AddPointRow(at.width, at.length, point, 0);
    m_view.Host().ShowPointStatus(rows, at.width, at.length);
    m_view.UpdatePatternViews();
}
