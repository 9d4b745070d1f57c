/*
 * A horizontal slider of fixed width that forwards valueChanged as PositionChosen except while
 * SetPos holds its flag.
 */
#include "RibbonSlider.h"

CRibbonSlider::CRibbonSlider(int minimum, int maximum, int position, int width, QWidget* parent)
    : QSlider(Qt::Horizontal, parent)
{
    setRange(minimum, maximum);
    setValue(position);
    setFixedWidth(width);
    setPageStep(qMax(1, (maximum - minimum) / 10));
    // Connected after setValue, so the starting position emits nothing.
    connect(this, &QSlider::valueChanged, this, [this](int position) {
        if (!m_bSetting)
            emit PositionChosen(position);
    });
}

void CRibbonSlider::SetPos(int position)
{
    m_bSetting = true;
    setValue(position);
    m_bSetting = false;
}
