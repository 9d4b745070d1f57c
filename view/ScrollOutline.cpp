#include "ScrollOutline.h"

#include <QMouseEvent>
#include <QScrollBar>
#include <QWidget>

#include "ViewState.h"

CScrollOutline::CScrollOutline(QWidget& viewport, ViewState& state) : m_viewport(viewport), m_state(state)
{
    m_wheelTimer.setInterval(kWheelTimerMs);
    connect(&m_wheelTimer, &QTimer::timeout, this, &CScrollOutline::OnWheelTimer);
}

void CScrollOutline::Watch(QScrollBar& bar)
{
    bar.installEventFilter(this);
    connect(&bar, &QAbstractSlider::actionTriggered, this, [this, &bar](int action) { OnBarAction(bar, action); });
}

bool CScrollOutline::eventFilter(QObject* watched, QEvent* event)
{
    // The press comes before the bar's first step; the release ends the scroll.
    // The right button opens the bar's menu, whose entries are steps without a hold.
    if (event->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(event)->button() != Qt::RightButton)
        m_pHeldBar = watched;
    else if (event->type() == QEvent::MouseButtonRelease && watched == m_pHeldBar) {
        m_pHeldBar = nullptr;
        EndScroll();
    }
    return false;
}

void CScrollOutline::OnBarAction(QScrollBar& bar, int action)
{
    if (!m_state.m_bShowIllust)
        return;
    const bool held = m_pHeldBar == &bar;
    switch (action) {
    case QAbstractSlider::SliderSingleStepAdd:
    case QAbstractSlider::SliderSingleStepSub:
    case QAbstractSlider::SliderPageStepAdd:
    case QAbstractSlider::SliderPageStepSub:
        if (held)
            OnBarStep();
        else
            OnWheel();
        break;
    case QAbstractSlider::SliderMove:
        // Only a dragged thumb is a step of the hold; a shaft click moves the
        // thumb by the view's page size with a move of its own, which is not.
        if (bar.isSliderDown())
            OnBarStep();
        else if (!held)
            OnWheel();
        break;
    case QAbstractSlider::SliderToMinimum:
    case QAbstractSlider::SliderToMaximum:
        EndScroll();
        break;
    default:
        break;
    }
}

void CScrollOutline::OnBarStep()
{
    if (m_state.m_bScrollStarted)
        m_state.m_bScrollOutline = true;
    else
        m_state.m_bScrollStarted = true;
}

// The scroll ends also when the picture was hidden or deleted meanwhile, so
// that it comes back whole. A shown one is drawn again with the whole view.
void CScrollOutline::EndScroll()
{
    m_state.m_bScrollStarted = false;
    m_state.m_bScrollOutline = false;
    if (m_state.m_bShowIllust)
        m_viewport.update();
}

void CScrollOutline::OnWheel()
{
    if (!m_state.m_bShowIllust)
        return;
    m_state.m_bScrollOutline = true;
    m_state.m_nWheelCountdown = kWheelTicks;
    m_wheelTimer.start();
}

void CScrollOutline::OnWheelTimer()
{
    if (m_state.m_nWheelCountdown > 0) {
        --m_state.m_nWheelCountdown;
        return;
    }
    m_wheelTimer.stop();
    m_state.m_bScrollOutline = false;
    m_viewport.update();
}

void CScrollOutline::Reset()
{
    m_wheelTimer.stop();
    m_pHeldBar = nullptr;
    m_state.m_bScrollOutline = false;
    m_state.m_bScrollStarted = false;
    m_state.m_nWheelCountdown = 0;
}
