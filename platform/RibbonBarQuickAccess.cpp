// The quick access toolbar and the elements' context menu.
#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QMenu>

#include "RibbonBar.h"
#include "RibbonButton.h"
#include "RibbonSlider.h"

// Rebuilds the whole toolbar from ids; adding and removing a single command both come through
// here, so key tips are renumbered each time.
void CRibbonBar::SetQuickAccessCommands(const QList<int>& ids)
{
    // Backwards, because removeAt shifts the entries behind i. Deleting the widget also takes it
    // out of its layout.
    for (qsizetype i = m_elements.size() - 1; i >= 0; --i) {
        if (!m_elements[i].quickAccess)
            continue;
        delete m_elements[i].widget;
        m_elements.removeAt(i);
    }
    m_quickAccessIds.clear();
    int digit = 0;
    for (int id : ids) {
        const RibbonElementDesc* desc = m_description.FindElement(id);
        // Unknown ids, repeats and other kinds are dropped silently and use up no key tip;
        // m_quickAccessIds ends up with just the accepted ones.
        if (!desc || m_quickAccessIds.contains(id) ||
            (desc->kind != RibbonElementKind::Button && desc->kind != RibbonElementKind::CheckBox &&
             desc->kind != RibbonElementKind::Slider))
            continue;
        QWidget* copy = CreateElement(*desc, true, m_pQuickAccess);
        // Goes in before the layout's last item, which so stays last.
        m_pQuickAccessLayout->insertWidget(m_pQuickAccessLayout->count() - 1, copy, 0, Qt::AlignVCenter);
        copy->show();
        // Office's habit: 1..9, then 01..09, 0A..0Z.
        ++digit;
        QString tip;
        // The 10th command gets "01", the 18th "09", the 19th "0A" and the 44th "0Z"; from the
        // 45th on the tip stays empty.
        if (digit <= 9)
            tip = QString::number(digit);
        else if (digit <= 18)
            tip = QStringLiteral("0%1").arg(digit - 9);
        else if (digit <= 44)
            tip = QStringLiteral("0") + QChar(u'A' + (digit - 19));
        m_elements.append({id, copy, desc->kind, -1, nullptr, true, tip});
        m_quickAccessIds.append(id);
    }
}

bool CRibbonBar::CanAddToQuickAccess(int id) const
{
    if (m_quickAccessIds.contains(id))
        return false;
    const RibbonElementDesc* desc = m_description.FindElement(id);
    return desc && (desc->kind == RibbonElementKind::Button || desc->kind == RibbonElementKind::CheckBox ||
                    desc->kind == RibbonElementKind::Slider);
}

void CRibbonBar::AddToQuickAccess(int id)
{
    if (!CanAddToQuickAccess(id))
        return;
    // A copy is needed: SetQuickAccessCommands takes its list by reference and clears
    // m_quickAccessIds before reading it, so passing the member itself would empty the toolbar.
    QList<int> ids = m_quickAccessIds;
    ids.append(id);
    SetQuickAccessCommands(ids);
}

void CRibbonBar::RemoveFromQuickAccess(int id)
{
    QList<int> ids = m_quickAccessIds;
    if (ids.removeAll(id) > 0)
        SetQuickAccessCommands(ids);
}

bool CRibbonBar::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::ContextMenu) {
        if (const Element* element = FindElement(qobject_cast<QWidget*>(watched))) {
            ShowContextMenu(*element, static_cast<QContextMenuEvent*>(event)->globalPos());
            // Returning true ends the event here, even when ShowContextMenu() had no text to show
            // and opened nothing.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void CRibbonBar::ShowContextMenu(const Element& element, const QPoint& globalPos)
{
    // Copied because a chosen action rebuilds m_elements, and a reference into that list would not
    // survive it.
    const int id = element.id;
    QMenu menu;
    if (element.quickAccess) {
        if (m_description.removeFromQuickAccessText.isEmpty())
            return;
        menu.addAction(m_description.removeFromQuickAccessText, this, [this, id] { RemoveFromQuickAccess(id); });
    } else {
        if (m_description.addToQuickAccessText.isEmpty())
            return;
        QAction* add = menu.addAction(m_description.addToQuickAccessText, this, [this, id] { AddToQuickAccess(id); });
        // Greyed out for a command that is already there or of a kind the toolbar does not take.
        add->setEnabled(CanAddToQuickAccess(id));
    }
    menu.exec(globalPos);
}
