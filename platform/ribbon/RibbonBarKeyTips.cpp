// Which letters each element of the ribbon answers to, and what they do.
#include <QComboBox>
#include <QTabBar>

#include "RibbonApplicationButton.h"
#include "RibbonBar.h"
#include "RibbonButton.h"
#include "RibbonCategoryPage.h"
#include "RibbonPanel.h"
#include "RibbonSlider.h"

// Covers the tab row alone, since pages get their letters from BuildCategory. Tips and labels go
// into two parallel lists that are assigned in one call, so the whole row is considered together,
// and the results are taken back by position.
void CRibbonBar::AssignKeyTips()
{
    // The tab row: the application button, the categories, the tab elements.
    QStringList explicitTips{m_description.applicationKeyTip};
    QStringList labels{m_description.applicationLabel};
    for (const auto& category : m_description.categories) {
        explicitTips.append(category.keyTip);
        labels.append(category.label);
    }
    for (const auto& desc : m_description.tabElements) {
        explicitTips.append(desc.keyTip);
        labels.append(desc.label);
    }
    const QStringList tabRow = CRibbonKeyTips::Assign(explicitTips, labels);
    m_strApplicationKeyTip = tabRow.value(0);
    // With 3 categories and 2 tab elements the list has 6 places: 0 for the application button, 1
    // to 3 for the categories, 4 and 5 for the tab elements.
    m_categoryKeyTips = tabRow.mid(1, m_description.categories.size());
    const QStringList tabElementTips = tabRow.mid(1 + m_description.categories.size());
    int tabElement = 0;
    // The first page is already in m_elements by now, so its elements must be passed over. The
    // rest stand in the order of the description, which keeps the counter in step with the tips.
    for (Element& element : m_elements)
        if (element.category < 0 && !element.quickAccess)
            element.keyTip = tabElementTips.value(tabElement++);

}

// A page: its elements, then its panels (a collapsed panel is one button);
// the panels' own tips stay reserved, the others take what the elements leave.
// The letters depend on the page alone, so each page takes them when it is built.
void CRibbonBar::AssignPageKeyTips(int category)
{
    QStringList pageTips;
    QStringList pageLabels;
    // These pointers lead into m_elements, so nothing may be added to that list before the letters
    // are written back below.
    QList<Element*> pageElements;
    for (Element& element : m_elements) {
        if (element.category != category || element.desc->kind == RibbonElementKind::Label)
            continue;
        pageTips.append(element.desc->keyTip);
        pageLabels.append(element.desc->label);
        pageElements.append(&element);
    }
    const QList<CRibbonPanel*>& panels = m_pages[category]->Panels();
    for (const CRibbonPanel* panel : panels) {
        pageTips.append(panel->KeyTip());
        pageLabels.append(panel->Title());
    }
    const QStringList assigned = CRibbonKeyTips::Assign(pageTips, pageLabels);
    for (qsizetype i = 0; i < pageElements.size(); ++i)
        pageElements[i]->keyTip = assigned.value(i);
    // The panels follow the elements in the assigned list: after 5 elements, the first panel's tip
    // is at place 5.
    for (qsizetype i = 0; i < panels.size(); ++i)
        m_panelKeyTips.insert(panels[i], assigned.value(pageElements.size() + i));
}

QString CRibbonBar::KeyTipOf(const QWidget* element) const
{
    // The application button is not in m_elements, so its letters are kept apart.
    if (element == m_pApplicationButton)
        return m_strApplicationKeyTip;
    const Element* found = FindElement(element);
    return found ? found->keyTip : QString();
}

QString CRibbonBar::CategoryKeyTip(int index) const
{
    // An index out of range gives an empty string.
    return m_categoryKeyTips.value(index);
}

void CRibbonBar::RunElement(QWidget* widget)
{
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        // click() acts like the user's click: it toggles a check button, emits clicked and so runs
        // the linked command, and does nothing on a disabled button.
        button->click();
    } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
        combo->setFocus(Qt::ShortcutFocusReason);
        combo->showPopup();
    } else {
        // Sliders end up here: the key tip runs no command but gives them the focus, for setting
        // with the keyboard.
        widget->setFocus(Qt::ShortcutFocusReason);
    }
}

CRibbonKeyTips::Targets CRibbonBar::TabRowTargets() const
{
    CRibbonKeyTips::Targets targets;
    // In these target lists the flag after the action is true just where the action goes on to
    // another level of key tips; the menu opened here handles its letters itself.
    targets.append({m_strApplicationKeyTip, m_pApplicationButton, {},
                    [button = m_pApplicationButton] { button->ShowMenu(); }, false});
    // The quick access badges stand on their icons, off the tab row's labels.
    for (const Element& element : m_elements)
        if (element.quickAccess)
            targets.append({element.keyTip, element.widget, {}, [w = element.widget] { RunElement(w); }, false, true});
    for (int c = 0; c < m_pTabs->count(); ++c) {
        auto* self = const_cast<CRibbonBar*>(this);
        // The categories share one widget, the tab bar, so the rectangle tells which tab the badge
        // belongs to.
        targets.append({m_categoryKeyTips.value(c), m_pTabs, m_pTabs->tabRect(c),
                        [self, c] {
                            // Switching comes first, so the page is built and current before its
                            // targets are collected.
                            self->SetActiveCategory(c);
                            self->m_pKeyTips->ShowLevel(self->PageTargets(c));
                        },
                        true});
    }
    for (const Element& element : m_elements)
        if (element.category < 0 && !element.quickAccess)
            targets.append({element.keyTip, element.widget, {}, [w = element.widget] { RunElement(w); }, false});
    return targets;
}

RibbonKeyTipTarget CRibbonBar::ElementTarget(const QString& tip, QWidget* widget)
{
    const auto* button = qobject_cast<const CRibbonButton*>(widget);
    // Combo boxes and sliders are no CRibbonButton and count as not large, so they get the same
    // badge placing as small buttons.
    const bool large = button && button->GetForm() == CRibbonButton::Form::Large;
    return {tip, widget, {}, [widget] { RunElement(widget); }, false, !large};
}

CRibbonKeyTips::Targets CRibbonBar::PageTargets(int category) const
{
    CRibbonKeyTips::Targets targets;
    // CategoryPage builds the page if need be, so the loop over m_elements further down finds its
    // elements.
    if (const CRibbonCategoryPage* page = CategoryPage(category)) {
        for (CRibbonPanel* panel : page->Panels()) {
            if (panel->GetForm() != CRibbonPanel::Form::Collapsed)
                continue;
            auto* self = const_cast<CRibbonBar*>(this);
            targets.append({PanelKeyTip(panel), panel->CollapsedButton(), {},
                            [self, panel] {
                                // The popup opens before the next level is shown, because that
                                // level's badges belong to widgets inside it. The second function
                                // lets the key tips close the popup again.
                                panel->ShowPopup();
                                self->m_pKeyTips->ShowLevel(self->PanelTargets(panel), [panel] { panel->HidePopup(); });
                            },
                            true, false});
        }
    }
    // Labels are left out here as in AssignPageKeyTips, which gave them no letters.
    for (const Element& element : m_elements)
        if (element.category == category && element.desc->kind != RibbonElementKind::Label)
            targets.append(ElementTarget(element.keyTip, element.widget));
    return targets;
}

CRibbonKeyTips::Targets CRibbonBar::PanelTargets(const CRibbonPanel* panel) const
{
    CRibbonKeyTips::Targets targets;
    // The elements keep the letters given to them for the whole page, so a command has the same
    // tip whether its panel is collapsed or not.
    for (const Element& element : m_elements)
        if (element.panel == panel && element.desc->kind != RibbonElementKind::Label)
            targets.append(ElementTarget(element.keyTip, element.widget));
    return targets;
}
