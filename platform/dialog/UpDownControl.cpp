/*
 * Implements a two-arrow stepper driven by mouse or keyboard. Both inputs go through one hold
 * state: BeginHold records the arrow and the start time and takes the first step, further steps
 * follow while the arrow is held, and EndHold clears the state and emits ScrollEnded. Mouse holds
 * repeat through the single-shot timer and RepeatStep, key holds through the keyboard's own
 * auto-repeat. Step derives its size from the time held, so the start time must survive until the
 * hold ends.
 */
#include "UpDownControl.h"

#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>

#include <algorithm>

namespace {

qint64 MonotonicMilliseconds()
{
    // The timer starts on the first call, so the value is meaningful only as a difference between
    // two readings.
    static const QElapsedTimer timer = [] {
        QElapsedTimer started;
        started.start();
        return started;
    }();
    return timer.elapsed();
}

}  // namespace

UpDownControl::UpDownControl(Qt::Orientation orientation, QWidget* parent)
    : QWidget(parent), m_orientation(orientation), m_clock(MonotonicMilliseconds)
{
    setFocusPolicy(Qt::NoFocus);
    // Single shot because the delay before the first repeat differs from the later ones;
    // RepeatStep starts it again each time.
    m_repeat.setSingleShot(true);
    connect(&m_repeat, &QTimer::timeout, this, &UpDownControl::RepeatStep);
}

void UpDownControl::SetRange(int lower, int upper)
{
    m_nLower = lower;
    m_nUpper = upper;
    // Pulls the current position into the new range, without a signal.
    SetPos(m_nPos);
}

void UpDownControl::SetPos(int pos)
{
    // The limits are ordered first because upper may be below lower, and std::clamp needs them
    // ascending. PositionChanged is left to Step, so setting the position from code does not
    // report back.
    m_nPos = std::clamp(pos, std::min(m_nLower, m_nUpper), std::max(m_nLower, m_nUpper));
}

void UpDownControl::SetAccel(std::vector<Accel> table)
{
    // CurrentStep takes the last entry that applies, which is right only in ascending order of
    // seconds. An empty table becomes a constant step of 1, so front() there has an entry to read.
    std::sort(table.begin(), table.end(), [](const Accel& a, const Accel& b) { return a.seconds < b.seconds; });
    m_accel = table.empty() ? std::vector<Accel>{{0, 1}} : std::move(table);
}

void UpDownControl::SetArrowKeys(bool arrowKeys)
{
    m_bArrowKeys = arrowKeys;
    setFocusPolicy(arrowKeys ? Qt::TabFocus : Qt::NoFocus);
}

void UpDownControl::SetClock(std::function<qint64()> milliseconds)
{
    // An empty function brings back the built-in clock. Change clocks between holds, since the
    // start of a hold is a reading of the old one.
    m_clock = milliseconds ? std::move(milliseconds) : std::function<qint64()>(MonotonicMilliseconds);
}

QSize UpDownControl::sizeHint() const
{
    const int extent = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    return m_orientation == Qt::Horizontal ? QSize(2 * extent, extent) : QSize(extent, 2 * extent);
}

int UpDownControl::CurrentStep() const
{
    const qint64 held = m_clock() - m_nHoldStart;
    // With entries {0, 1}, {2, 5} and {5, 20}, a hold of 3000 ms passes the first two and steps by
    // 5. The first entry's step also applies before its own time is reached.
    int step = m_accel.front().step;
    for (const Accel& accel : m_accel)
        if (held >= qint64(accel.seconds) * 1000)
            step = accel.step;
    return step;
}

void UpDownControl::Step()
{
    const bool towardsUpper = m_held == Arrow::Up;
    // With lower 0 and upper 100 the up arrow adds; with lower 100 and upper 0 it subtracts, so 40
    // becomes 39 at a step of 1.
    const int direction = (towardsUpper == (m_nUpper >= m_nLower)) ? 1 : -1;
    SetPos(m_nPos + direction * CurrentStep());
    update();
    emit PositionChanged(m_nPos);
}

void UpDownControl::BeginHold(Arrow arrow, bool byMouse)
{
    m_held = arrow;
    m_bHeldByMouse = byMouse;
    m_bPointerOnArrow = byMouse;
    // The hold state must be complete before Step, which reads the arrow and, through CurrentStep,
    // the start time.
    m_nHoldStart = m_clock();
    Step();
    if (byMouse)
        m_repeat.start(style()->styleHint(QStyle::SH_SpinBox_ClickAutoRepeatThreshold, nullptr, this));
}

void UpDownControl::RepeatStep()
{
    if (m_held == Arrow::None)
        return;
    // While the pointer is off the pressed arrow the timer keeps running but
    // nothing steps, so coming back resumes at the step the time held gives.
    if (!m_bHeldByMouse || m_bPointerOnArrow)
        Step();
    if (m_bHeldByMouse)
        m_repeat.start(style()->styleHint(QStyle::SH_SpinBox_ClickAutoRepeatRate, nullptr, this));
}

void UpDownControl::EndHold()
{
    if (m_held == Arrow::None)
        return;
    // The state is cleared before the signal, so a slot sees the hold as over and a second call
    // does nothing.
    m_repeat.stop();
    m_held = Arrow::None;
    m_bHeldByMouse = false;
    update();
    emit ScrollEnded();
}

QRect UpDownControl::ArrowRect(Arrow arrow) const
{
    const QRect all = rect();
    if (m_orientation == Qt::Horizontal) {
        // The second half takes the odd pixel: a width of 17 gives 8 to the down arrow and 9 to
        // the up arrow, leaving no gap.
        const int half = all.width() / 2;
        return arrow == Arrow::Down ? QRect(0, 0, half, all.height())
                                    : QRect(half, 0, all.width() - half, all.height());
    }
    const int half = all.height() / 2;
    return arrow == Arrow::Up ? QRect(0, 0, all.width(), half) : QRect(0, half, all.width(), all.height() - half);
}

UpDownControl::Arrow UpDownControl::ArrowAt(const QPoint& point) const
{
    if (ArrowRect(Arrow::Up).contains(point))
        return Arrow::Up;
    if (ArrowRect(Arrow::Down).contains(point))
        return Arrow::Down;
    return Arrow::None;
}

UpDownControl::Arrow UpDownControl::KeyArrow(int key) const
{
    switch (key) {
    case Qt::Key_Up:
    case Qt::Key_Right: return Arrow::Up;
    case Qt::Key_Down:
    case Qt::Key_Left: return Arrow::Down;
    default: return Arrow::None;
    }
}

void UpDownControl::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    for (const Arrow arrow : {Arrow::Down, Arrow::Up}) {
        QStyleOptionButton button;
        button.initFrom(this);
        button.rect = ArrowRect(arrow);
        button.state |= QStyle::State_Raised;
        // Only a mouse hold with the pointer still on its arrow looks pressed; key holds leave the
        // arrow raised.
        if (m_held == arrow && m_bHeldByMouse && m_bPointerOnArrow)
            button.state = (button.state & ~QStyle::State_Raised) | QStyle::State_Sunken;
        // The focus is drawn once around the whole control below, not on the single arrows.
        button.state &= ~QStyle::State_HasFocus;
        style()->drawPrimitive(QStyle::PE_PanelButtonCommand, &button, &painter, this);

        QStyleOption indicator(button);
        const int inset = std::max(2, std::min(button.rect.width(), button.rect.height()) / 4);
        indicator.rect = button.rect.adjusted(inset, inset, -inset, -inset);
        const bool horizontal = m_orientation == Qt::Horizontal;
        const QStyle::PrimitiveElement element =
            arrow == Arrow::Up ? (horizontal ? QStyle::PE_IndicatorArrowRight : QStyle::PE_IndicatorArrowUp)
                               : (horizontal ? QStyle::PE_IndicatorArrowLeft : QStyle::PE_IndicatorArrowDown);
        style()->drawPrimitive(element, &indicator, &painter, this);
    }
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = rect().adjusted(2, 2, -2, -2);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
}

void UpDownControl::mousePressEvent(QMouseEvent* event)
{
    const Arrow arrow = ArrowAt(event->position().toPoint());
    if (event->button() != Qt::LeftButton || arrow == Arrow::None || m_held != Arrow::None) {
        event->ignore();
        return;
    }
    BeginHold(arrow, true);
}

void UpDownControl::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_bHeldByMouse)
        return;
    // Sliding onto the other arrow counts as leaving, so it pauses the hold instead of reversing
    // it.
    const bool onArrow = ArrowAt(event->position().toPoint()) == m_held;
    if (onArrow != m_bPointerOnArrow) {
        m_bPointerOnArrow = onArrow;
        update();
    }
}

void UpDownControl::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && m_bHeldByMouse)
        EndHold();
}

void UpDownControl::keyPressEvent(QKeyEvent* event)
{
    const Arrow arrow = m_bArrowKeys ? KeyArrow(event->key()) : Arrow::None;
    if (arrow == Arrow::None || m_bHeldByMouse) {
        QWidget::keyPressEvent(event);
        return;
    }
    // A repeated press keeps the start time, which lets the step grow. A fresh press, or one of
    // the opposite arrow, starts a new hold.
    if (event->isAutoRepeat() && m_held == arrow)
        Step();
    else
        BeginHold(arrow, false);
}

void UpDownControl::keyReleaseEvent(QKeyEvent* event)
{
    const Arrow arrow = m_bArrowKeys ? KeyArrow(event->key()) : Arrow::None;
    // Auto-repeat also delivers releases; acting on them would end the hold between repeats and
    // reset the acceleration.
    if (arrow == Arrow::None || m_bHeldByMouse || event->isAutoRepeat()) {
        QWidget::keyReleaseEvent(event);
        return;
    }
    if (m_held == arrow)
        EndHold();
}

void UpDownControl::focusOutEvent(QFocusEvent* event)
{
    // The key release will go to another widget, so a key hold has to end here. A mouse hold goes
    // on until its button is released.
    if (!m_bHeldByMouse)
        EndHold();
    QWidget::focusOutEvent(event);
}
