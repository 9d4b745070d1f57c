#include "RibbonCommandLink.h"

#include <QAbstractButton>
#include <QAction>

CRibbonCommandLink::CRibbonCommandLink(QObject* element, QAction* command)
    : QObject(element), m_pElement(element), m_pCommand(command)
{
    if (m_pCommand)
        connect(m_pCommand, &QAction::changed, this, &CRibbonCommandLink::Sync);
    Sync();
}

void CRibbonCommandLink::Run()
{
    if (m_pCommand && m_pCommand->isEnabled())
        m_pCommand->trigger();
    // A checkable element shows the command's state, not its own toggle.
    Sync();
}

void CRibbonCommandLink::Sync()
{
    const bool enabled = m_pCommand && m_pCommand->isEnabled();
    const bool checked = m_pCommand && m_pCommand->isChecked();
    if (auto* item = qobject_cast<QAction*>(m_pElement)) {
        item->setEnabled(enabled);
        if (m_pCommand && m_pCommand->isCheckable()) {
            item->setCheckable(true);
            item->setChecked(checked);
        }
        return;
    }
    if (auto* widget = qobject_cast<QWidget*>(m_pElement))
        widget->setEnabled(enabled);
    auto* button = qobject_cast<QAbstractButton*>(m_pElement);
    if (!button)
        return;
    // A plain button shows a checked command pressed, as Point / Move does in move mode.
    if (m_pCommand && m_pCommand->isCheckable())
        button->setCheckable(true);
    if (button->isCheckable())
        button->setChecked(checked);
}
