#pragma once

#include <QPoint>
#include <QRect>

#include "RectTracker.h"
#include "ViewMouseController.h"

class CTrindelView;
struct ViewState;

// The backdrop picture's frame under the mouse. While the picture is
// unlocked, and also while a point is moved with the right button, a left
// press belongs to the frame: inside it (or on its border) it moves the
// picture, on a handle it sizes it, anywhere else it does nothing. The frame
// follows the mouse; the picture takes the new place at the release, kept
// where the user can reach it again. Over the frame the cursor shows what a
// press would do. Escape or the right button cancels a drag.
class CBackdropTracker : public CViewMouseController {
public:
    CBackdropTracker(CTrindelView& view, ViewState& state);

    bool HandleMousePress(QMouseEvent& event) override;
    bool HandleMouseMove(QMouseEvent& event) override;
    bool HandleMouseRelease(QMouseEvent& event) override;

    // The picture's rectangle on the client area at the current scroll position.
    QRect ClientRect() const;
    // A drag in progress, and where the frame has got to (client pixels).
    bool IsTracking() const { return m_trackerIllust.IsDragging(); }
    QRect TrackedRect() const { return m_trackerIllust.Rect(); }
    // The drag ends and the picture stays where it was.
    void CancelTracking();

private:
    // Added to a client position, gives the canvas position.
    QPoint CanvasScroll() const;
    void EndTracking(QPoint release);
    void UpdateCursor(QPoint client);

    CTrindelView& m_view;
    ViewState& m_state;
    RectTracker m_trackerIllust;
};
