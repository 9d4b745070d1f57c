#pragma once

#include <QCursor>
#include <QPoint>
#include <optional>

#include "TrindelView.h"
#include "ViewMouseController.h"

struct ViewState;

// Moving a point with the mouse: a press picks the point under the mouse,
// every move judges the place under it against the limits (the cursor shows
// the judgement, the drawing waits), and the release puts the point there.
// The right button moves points in either mode, the left one in move mode.
class CPointMover : public CViewMouseController {
public:
    CPointMover(CTrindelView& view, ViewState& state);

    bool HandleMousePress(QMouseEvent& event) override;
    bool HandleMouseMove(QMouseEvent& event) override;
    bool HandleMouseRelease(QMouseEvent& event) override;

private:
    using PatternPosition = CTrindelView::PatternPosition;

    bool IsMoveButton(const QMouseEvent& event) const;
    void BeginMove(QPoint client);
    PatternPosition LandingAt(QPoint client) const;
    void TrackMove(QPoint client);
    void EndMove(QPoint client);
    bool IsDropRefused(PatternPosition at) const;
    void UpdateLastLengthAfterMove(int movedLength);
    void UpdateCursor();

    CTrindelView& m_view;
    ViewState& m_state;
    // The lengths of the moved point's neighbours, against which each mouse
    // position is judged, and that judgement.
    int m_nDragPrevLength = 0;   // the point before it (0 for the first two points)
    int m_nDragNextLength = 0;   // the point after it (for the last point the one before)
    bool m_bDropRefused = false;
    bool m_bDragMoved = false;
    std::optional<QCursor> m_hMoveCursor;      // 322: a point moved to a place it may go
    std::optional<QCursor> m_hRefusedCursor;   // 323: a place it may not go
};
