#pragma once

#include <QPoint>

#include "ViewMouseController.h"

class CTrindelDoc;
class CTrindelView;
struct ViewState;

// Point mode's left click: a new point where the user clicked, at the
// nearest width and length step, appended to the pattern or, while
// inserting, put after the insertion point. The view's limits are enforced
// on the spot: a click too far from the centre line is ignored, one too far
// along the feed is refused with a message.
class CPointPlacer : public CViewMouseController {
public:
    CPointPlacer(CTrindelView& view, ViewState& state);

    bool HandleMousePress(QMouseEvent& event) override;

private:
    void AddPointAt(QPoint client);
    bool ChecksFollowingPoint(const CTrindelDoc& doc) const;

    CTrindelView& m_view;
    ViewState& m_state;
};
