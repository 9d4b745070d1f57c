#pragma once

#include <QObject>
#include <QTimer>

class QScrollBar;
class QWidget;
struct ViewState;

// While the view scrolls with a backdrop picture shown, only the picture's
// frame is drawn; the picture comes back when the scroll ends.
//
// A scroll bar held with the mouse: its first step (an arrow, the shaft, a
// drag of the thumb) only marks the scroll as started, every later step
// turns the outline on, and the release (or a jump to either end) ends the
// scroll. The wheel, and scroll steps that come without the mouse on a bar
// (keys, the wheel over a bar), have no end of their own: each turns the
// outline on and restarts a 50 ms timer, which gives the picture back at its
// fourth tick, 200 ms after the last step.
class CScrollOutline : public QObject {
public:
    static constexpr int kWheelTimerMs = 50;
    static constexpr int kWheelTicks = 3;   // ticks that only count down

    // viewport: repainted when the picture returns.
    CScrollOutline(QWidget& viewport, ViewState& state);

    // Follows the actions and the mouse buttons of a scroll bar of the view.
    void Watch(QScrollBar& bar);
    void OnWheel();
    // One tick of the wheel timer (its timeout; tests call it to drive the timer).
    void OnWheelTimer();
    bool IsWheelTimerActive() const { return m_wheelTimer.isActive(); }
    // No scroll in progress and no timer running.
    void Reset();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OnBarAction(QScrollBar& bar, int action);
    void OnBarStep();
    void EndScroll();

    QWidget& m_viewport;
    ViewState& m_state;
    QTimer m_wheelTimer;
    QObject* m_pHeldBar = nullptr;   // the scroll bar a mouse button is held on
};
