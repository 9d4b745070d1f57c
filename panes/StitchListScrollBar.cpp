#include "StitchListScrollBar.h"

#include <QPaintEvent>
#include <QStyle>
#include <QStyleOptionSlider>

CStitchListScrollBar::CStitchListScrollBar(Qt::Orientation orientation, QWidget* parent)
    : QScrollBar(orientation, parent)
{
}

CStitchListScrollBar::Look CStitchListScrollBar::CurrentLook() const
{
    QStyleOptionSlider option;
    initStyleOption(&option);
    Look look;
    constexpr QStyle::SubControl kParts[] = {QStyle::SC_ScrollBarGroove,  QStyle::SC_ScrollBarSlider,
                                             QStyle::SC_ScrollBarAddPage, QStyle::SC_ScrollBarSubPage,
                                             QStyle::SC_ScrollBarAddLine, QStyle::SC_ScrollBarSubLine};
    for (size_t i = 0; i < look.parts.size(); ++i)
        look.parts[i] = style()->subControlRect(QStyle::CC_ScrollBar, &option, kParts[i], this);
    look.atMinimum = option.sliderValue == option.minimum;
    look.atMaximum = option.sliderValue == option.maximum;
    return look;
}

// The range and the value often change one after the other (the list appends
// a row, then scrolls to it), and the handle moves away and back between the
// two: whether the bar must repaint is decided once the event loop runs again,
// before it paints.
void CStitchListScrollBar::sliderChange(SliderChange change)
{
    if (!m_bPainted || change == SliderOrientationChange) {
        QScrollBar::sliderChange(change);
        return;
    }
    if (m_bCheckPending)
        return;
    m_bCheckPending = true;
    QMetaObject::invokeMethod(this, &CStitchListScrollBar::RepaintIfChanged, Qt::QueuedConnection);
}

void CStitchListScrollBar::RepaintIfChanged()
{
    m_bCheckPending = false;
    if (CurrentLook() != m_painted)
        QScrollBar::sliderChange(SliderValueChange);
}

void CStitchListScrollBar::paintEvent(QPaintEvent* event)
{
    QScrollBar::paintEvent(event);
    // A partial paint leaves the rest of the bar as it was painted before.
    if (!event->region().contains(rect()))
        return;
    m_painted = CurrentLook();
    m_bPainted = true;
}
