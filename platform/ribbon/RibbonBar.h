#pragma once

#include <functional>

#include <QHash>
#include <QIcon>
#include <QList>
#include <QPointer>
#include <QWidget>

#include "RibbonDescription.h"
#include "RibbonKeyTips.h"
#include "platform/ResourceModule.h"

class QAction;
class QHBoxLayout;
class QMenu;
class QStackedWidget;
class QTabBar;
class CRibbonApplicationButton;
class CRibbonApplicationMenu;
class CRibbonButton;
class CRibbonCategoryPage;
class CRibbonComboBox;
class CRibbonPanel;
class CRibbonSlider;

// The ribbon: the quick access toolbar, the tab row (application button,
// one tab per category, the tab elements at its right end) and the page of
// the active category. It is built from a ribbon description and knows
// nothing of what its commands do: every element stands for the QAction of
// its command id (given by the lookup function), shows that action's enabled
// and checked state and triggers it. Labels come from the description;
// tooltips (title and description) and status-bar prompts from the resource
// module's string of the command id.
class CRibbonBar : public QWidget {
    Q_OBJECT
public:
    using ActionLookup = std::function<QAction*(int id)>;

    CRibbonBar(RibbonDescription description, ActionLookup actions, ResourceModule resources,
               QWidget* parent = nullptr);
    // The ribbon of the description resource resourceId of the module;
    // nullptr, with the reason in error, when it is missing or malformed.
    static CRibbonBar* Load(const ResourceModule& resources, int resourceId, ActionLookup actions,
                            QWidget* parent = nullptr, QString* error = nullptr);

    // --- Categories -------------------------------------------------------
    int CategoryCount() const { return int(m_pages.size()); }
    int ActiveCategory() const;
    void SetActiveCategory(int index);
    CRibbonCategoryPage* CategoryPage(int index) const;
    QTabBar* TabBar() const { return m_pTabs; }

    // --- Elements ---------------------------------------------------------
    // The first element with the command id: the quick access copies first
    // (unless excluded), then the categories, then the tab elements. With
    // visibleOnly, elements not on screen now are skipped.
    QWidget* FindByID(int id, bool visibleOnly = true, bool excludeQuickAccess = false) const;
    // The slider with the id in the ribbon proper, shown or not (the quick
    // access copy is never this one).
    CRibbonSlider* RibbonSlider(int id) const;
    // The slider with the id that is on screen now, the quick access copy first.
    CRibbonSlider* VisibleSlider(int id) const;
    // The first combo box with the id, shown or not.
    CRibbonComboBox* FindComboBox(int id) const;

    CRibbonApplicationButton* ApplicationButton() const { return m_pApplicationButton; }
    // The application button's menu, its items made if it has never opened.
    CRibbonApplicationMenu* ApplicationMenu() const;

    // --- Quick access toolbar ----------------------------------------------
    QList<int> QuickAccessCommands() const { return m_quickAccessIds; }
    // Rebuilds the toolbar with copies of the elements with these ids, in
    // this order; ids of no button or slider are left out.
    void SetQuickAccessCommands(const QList<int>& ids);
    // Which commands the elements' context menu may add; without a rule,
    // every button, check button and slider.
    void SetQuickAccessRule(std::function<bool(int id)> mayAdd) { m_quickAccessRule = std::move(mayAdd); }
    bool CanAddToQuickAccess(int id) const;
    void AddToQuickAccess(int id);
    void RemoveFromQuickAccess(int id);
    QWidget* QuickAccessBar() const { return m_pQuickAccess; }

    // --- Key tips ------------------------------------------------------------
    CRibbonKeyTips* KeyTips() const { return m_pKeyTips; }
    // The letters of an element (assigned, whether shown or not).
    QString KeyTipOf(const QWidget* element) const;
    QString CategoryKeyTip(int index) const;
    QString PanelKeyTip(const CRibbonPanel* panel) const { return m_panelKeyTips.value(panel); }

    QSize sizeHint() const override;

signals:
    // A page or a menu of the ribbon is about to show: the owner brings the
    // commands' enabled and checked states up to date.
    void UpdateRequested();

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Element {
        // What the element shows, in m_description (which never changes);
        // for a quick access copy, the command's first element.
        const RibbonElementDesc* desc = nullptr;
        QPointer<QWidget> widget;
        int category = -1;          // -1: tab row or quick access
        CRibbonPanel* panel = nullptr;
        bool quickAccess = false;
        QString keyTip;
    };

    void BuildTabRow(QHBoxLayout* row);
    void BuildApplicationMenu();
    void FillApplicationMenu();
    void EnsureApplicationMenu() const;
    // Every command of the elements and of their drop-down menus gets its
    // action now (a check box's checkable), before their widgets exist.
    void ClaimCommands(const std::vector<RibbonElementDesc>& elements) const;
    void AddRecentFiles();
    void BuildCategories();
    void BuildCategory(int category);
    // Builds the page of the category the first time anyone needs it.
    void EnsureCategory(int category) const;
    // The category whose page holds an element with the command id; -1 if none.
    int CategoryOfCommand(int id) const;
    QWidget* CreateElement(const RibbonElementDesc& desc, bool quickAccessCopy, QWidget* parent);
    CRibbonButton* CreateButton(const RibbonElementDesc& desc, bool quickAccessCopy, QWidget* parent);
    enum class MenuItems { Now, AtFirstShow };
    QMenu* CreateMenu(const RibbonElementDesc& desc, QWidget* owner, MenuItems made);
    void FillMenu(QMenu* menu, QWidget* owner, const QString& label, const std::vector<RibbonElementDesc>& items);
    QAction* CreateMenuItem(const RibbonElementDesc& desc, QWidget* owner, QMenu* menu);
    void Describe(QWidget* widget, const RibbonElementDesc& desc) const;
    QString Prompt(int id) const;
    // The element's tooltip; prompt is Prompt(desc.id).
    QString TooltipFor(const RibbonElementDesc& desc, const QString& prompt) const;
    QIcon Icon(const QString& name) const;
    QAction* Command(int id, bool checkable) const;
    // The keys of a command's shortcuts as the user reads them ("Ctrl+Y, Ctrl+Shift+Z").
    QString ShortcutText(int id) const;
    void AssignKeyTips();
    void AssignPageKeyTips(int category);
    CRibbonKeyTips::Targets TabRowTargets() const;
    CRibbonKeyTips::Targets PageTargets(int category) const;
    CRibbonKeyTips::Targets PanelTargets(const CRibbonPanel* panel) const;
    static RibbonKeyTipTarget ElementTarget(const QString& tip, QWidget* widget);
    static void RunElement(QWidget* widget);
    const Element* FindElement(const QWidget* widget) const;
    void ShowContextMenu(const Element& element, const QPoint& globalPos);

    RibbonDescription m_description;
    ActionLookup m_actions;
    ResourceModule m_resources;
    mutable QHash<QString, QIcon> m_icons;

    QWidget* m_pQuickAccess = nullptr;
    QHBoxLayout* m_pQuickAccessLayout = nullptr;
    QList<int> m_quickAccessIds;
    std::function<bool(int id)> m_quickAccessRule;
    CRibbonApplicationButton* m_pApplicationButton = nullptr;
    CRibbonApplicationMenu* m_pApplicationMenu = nullptr;
    bool m_bApplicationMenuFilled = false;
    QString m_strApplicationKeyTip;
    QTabBar* m_pTabs = nullptr;
    QList<QString> m_categoryKeyTips;
    QHash<const CRibbonPanel*, QString> m_panelKeyTips;
    QStackedWidget* m_pStack = nullptr;
    QList<CRibbonCategoryPage*> m_pages;
    QList<bool> m_pageBuilt;
    QList<Element> m_elements;
    CRibbonKeyTips* m_pKeyTips = nullptr;
};
