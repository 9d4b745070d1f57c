/*
 * Draws a flat labelled button that opens a menu below itself on press, and stays lit while the
 * menu is visible.
 */
#include "RibbonApplicationButton.h"

#include <QMenu>
#include <QPainter>

#include "RibbonStyle.h"

CRibbonApplicationButton::CRibbonApplicationButton(const QString& label, QMenu* menu, QWidget* parent)
    : QAbstractButton(parent), m_strLabel(label), m_pMenu(menu)
{
    setAccessibleName(label);
    setFocusPolicy(Qt::NoFocus);
    // Repaints on enter and leave, which the hover colour in paintEvent depends on.
    setAttribute(Qt::WA_Hover);
    connect(this, &QAbstractButton::pressed, this, &CRibbonApplicationButton::ShowMenu);
    // The popup may take the mouse release, so the button is raised when the menu hides.
    connect(m_pMenu, &QMenu::aboutToHide, this, [this] { setDown(false); });
}

void CRibbonApplicationButton::ShowMenu()
{
    if (!m_pMenu || m_pMenu->isVisible())
        return;
    // Emitted before the popup so that listeners can still change the menu's contents.
    emit MenuAboutToShow();
    m_pMenu->popup(mapToGlobal(QPoint(0, height())));
}

QSize CRibbonApplicationButton::sizeHint() const
{
    const QFontMetrics metrics = fontMetrics();
    // The text is centred, so this leaves 14 pixels at each side.
    return {metrics.horizontalAdvance(m_strLabel) + 28, metrics.height() + 10};
}

void CRibbonApplicationButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const bool lit = underMouse() || (m_pMenu && m_pMenu->isVisible());
    painter.fillRect(rect(), lit ? ribbon_style::ApplicationButtonHover() : ribbon_style::ApplicationButton());
    painter.setPen(ribbon_style::ApplicationButtonText());
    painter.drawText(rect(), Qt::AlignCenter, m_strLabel);
}
