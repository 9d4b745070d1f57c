// The quick access toolbar and the elements' context menu.
#include <QContextMenuEvent>
#include <QHash>
#include <QHBoxLayout>
#include <QMenu>

#include "RibbonBar.h"
#include "RibbonButton.h"
#include "RibbonSlider.h"

namespace {

// Buttons, check buttons and sliders can stand in the quick access toolbar.
bool HasQuickAccessCopy(const RibbonElementDesc* desc)
{
    return desc && (desc->kind == RibbonElementKind::Button || desc->kind == RibbonElementKind::CheckBox ||
                    desc->kind == RibbonElementKind::Slider);
}

// Office's habit: 1..9, then 01..09, 0A..0Z.
QString QuickAccessKeyTip(qsizetype position)
{
    if (position <= 9)
        return QString::number(position);
    if (position <= 18)
        return QStringLiteral("0%1").arg(position - 9);
    // Position 19 gives 0A and position 44 gives 0Z. From 45 on a command still gets its copy, but
    // with an empty key tip.
    if (position <= 44)
        return QStringLiteral("0") + QChar(char16_t(u'A' + (position - 19)));
    return {};
}

}  // namespace

void CRibbonBar::SetQuickAccessCommands(const QList<int>& ids)
{
    // The copies of commands that stay are kept, so the prune at start-up
    // builds none of them again.
    QHash<int, QWidget*> copies;
    // Backwards, because removeAt shifts only the entries behind i, which have been visited
    // already.
    for (qsizetype i = m_elements.size() - 1; i >= 0; --i) {
        if (!m_elements[i].quickAccess)
            continue;
        copies.insert(m_elements[i].desc->id, m_elements[i].widget);
        m_pQuickAccessLayout->removeWidget(m_elements[i].widget);
        m_elements.removeAt(i);
    }
    m_quickAccessIds.clear();
    // The order of ids becomes the toolbar's order. Unknown ids, kinds without a copy and repeated
    // ids are passed over.
    for (int id : ids) {
        const RibbonElementDesc* desc = m_description.FindElement(id);
        if (!HasQuickAccessCopy(desc) || m_quickAccessIds.contains(id))
            continue;
        // take() also removes the entry from the hash, so what is left after the loop is exactly
        // the copies no longer wanted.
        QWidget* copy = copies.take(id);
        if (!copy)
            copy = CreateElement(*desc, true, m_pQuickAccess);
        // Just before the layout's last item, which therefore stays at the end while the copies
        // line up in the order of ids.
        m_pQuickAccessLayout->insertWidget(m_pQuickAccessLayout->count() - 1, copy, 0, Qt::AlignVCenter);
        copy->show();
        m_quickAccessIds.append(id);
        // The id is appended first, so the size is this copy's position counted from 1.
        m_elements.append({desc, copy, -1, nullptr, true, QuickAccessKeyTip(m_quickAccessIds.size())});
    }
    qDeleteAll(copies);
}

bool CRibbonBar::CanAddToQuickAccess(int id) const
{
    // Without a rule every command that can have a copy is allowed. SetQuickAccessCommands itself
    // does not ask the rule.
    return !m_quickAccessIds.contains(id) && HasQuickAccessCopy(m_description.FindElement(id)) &&
           (!m_quickAccessRule || m_quickAccessRule(id));
}

void CRibbonBar::AddToQuickAccess(int id)
{
    if (!CanAddToQuickAccess(id))
        return;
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
        // The event counts as handled for a known element even when ShowContextMenu returns early
        // for want of a text.
        if (const Element* element = FindElement(qobject_cast<QWidget*>(watched))) {
            ShowContextMenu(*element, static_cast<QContextMenuEvent*>(event)->globalPos());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void CRibbonBar::ShowContextMenu(const Element& element, const QPoint& globalPos)
{
    // Kept by value: adding or removing rebuilds m_elements, after which the reference to the
    // element must not be used.
    const int id = element.desc->id;
    QMenu menu;
    if (element.quickAccess) {
        if (m_description.removeFromQuickAccessText.isEmpty())
            return;
        menu.addAction(m_description.removeFromQuickAccessText, this, [this, id] { RemoveFromQuickAccess(id); });
    } else {
        if (m_description.addToQuickAccessText.isEmpty())
            return;
        QAction* add = menu.addAction(m_description.addToQuickAccessText, this, [this, id] { AddToQuickAccess(id); });
        add->setEnabled(CanAddToQuickAccess(id));
    }
    menu.exec(globalPos);
}
