#pragma once

class QMouseEvent;

// One way of handling the mouse in the editor view. The view offers each
// mouse event to its controllers in a fixed order until one takes it; a
// controller takes only the events that are its own and leaves the rest.
class CViewMouseController {
public:
    virtual ~CViewMouseController() = default;

    // Each returns TRUE when the controller took the event.
    virtual bool HandleMousePress(QMouseEvent& /*event*/) { return false; }
    virtual bool HandleMouseMove(QMouseEvent& /*event*/) { return false; }
    virtual bool HandleMouseRelease(QMouseEvent& /*event*/) { return false; }
};
