/*
 * Builds a ribbon from a description: an application button and tabs over a stack of category
 * pages, above them a quick access row. Load gets the description from a compiled file or from
 * XML, and the constructor turns it into widgets. Most of the work is put off: a page is filled
 * when first shown or looked up, menus when they first open, while the commands behind them are
 * fetched at once through the action lookup. The element list holds pointers into the stored
 * description, so that description must not change once the bar is built. A category's number is
 * at once its tab index, its page index and its place in the description.
 */
#include "RibbonBar.h"

#include <algorithm>

#include <QAction>
#include <QFile>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "RibbonApplicationButton.h"
#include "RibbonApplicationMenu.h"
#include "RibbonButton.h"
#include "RibbonCategoryPage.h"
#include "RibbonComboBox.h"
#include "RibbonCommandLink.h"
#include "RibbonPanel.h"
#include "RibbonSlider.h"
#include "RibbonStyle.h"
#include "RibbonTabBar.h"
#include "platform/DeferredSvgIconEngine.h"

namespace {

// The letter a label marks with "&", if any.
QChar MnemonicOf(const QString& label)
{
    // Stopping one short of the end means a lone "&" as the last character marks nothing.
    for (qsizetype i = 0; i + 1 < label.size(); ++i) {
        if (label[i] != QLatin1Char('&'))
            continue;
        if (label[i + 1] != QLatin1Char('&'))
            return label[i + 1].toUpper();
        // Steps over the second half of a "&&" pair, which stands for a plain ampersand. Without
        // it "R&&D" would give D, because the second "&" would look like a marker.
        ++i;
    }
    return {};
}

// The label with a mnemonic marker: its own, or one before the key tip's letter.
QString MnemonicText(const QString& label, const QString& keyTip)
{
    // A key tip of two or more letters cannot be shown as one underlined letter, and a label that
    // marks a letter itself keeps its own choice.
    if (keyTip.size() != 1 || !MnemonicOf(label).isNull())
        return label;
    // The search ignores case: "Print" with key tip "R" finds index 1 and becomes "P&rint". A
    // letter that is not in the label leaves the label unmarked.
    const qsizetype at = label.indexOf(keyTip, 0, Qt::CaseInsensitive);
    return at < 0 ? label : label.left(at) + QLatin1Char('&') + label.mid(at);
}

}  // namespace

CRibbonBar::CRibbonBar(RibbonDescription description, ActionLookup actions, ResourceModule resources, QWidget* parent)
    : QWidget(parent), m_description(std::move(description)), m_actions(std::move(actions)),
      m_resources(std::move(resources))
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setAutoFillBackground(false);

    auto* layout = new QVBoxLayout(this);
    // The one pixel at the bottom is kept free for the closing border line that paintEvent draws
    // at height() - 1.
    layout->setContentsMargins(0, 0, 0, 1);
    layout->setSpacing(0);

    m_pQuickAccess = new QWidget(this);
    m_pQuickAccessLayout = new QHBoxLayout(m_pQuickAccess);
    m_pQuickAccessLayout->setContentsMargins(4, 1, 4, 1);
    m_pQuickAccessLayout->setSpacing(1);
    m_pQuickAccessLayout->addStretch(1);
    // The 2 added pixels are the row's top and bottom margins. A fixed height keeps the row from
    // collapsing while it holds no commands.
    m_pQuickAccess->setFixedHeight(ribbon_style::SmallRowHeight(fontMetrics()) + 2);
    layout->addWidget(m_pQuickAccess);

    auto* tabRow = new QHBoxLayout;
    tabRow->setContentsMargins(0, 0, 4, 0);
    tabRow->setSpacing(0);
    // Must come before BuildTabRow, which puts the application button made here into the row.
    BuildApplicationMenu();
    BuildTabRow(tabRow);
    layout->addLayout(tabRow);

    m_pStack = new QStackedWidget(this);
    layout->addWidget(m_pStack);
    // Needs both the tabs and the stack: the pages become children of the stack, and the current
    // tab decides which page is filled first.
    BuildCategories();
    // Connected after the pages exist. Adding the first tab already changed the current index, and
    // a handler connected by then would have used a stack that was not made yet; BuildCategories
    // fills that first page itself.
    connect(m_pTabs, &QTabBar::currentChanged, this, [this](int index) {
        EnsureCategory(index);
        m_pStack->setCurrentIndex(index);
        // Sent last, so whoever refreshes the commands' states finds the new page filled and
        // current.
        emit UpdateRequested();
    });

    AssignKeyTips();
    if (m_description.keyTips)
        m_pKeyTips = new CRibbonKeyTips(this, [this] { return TabRowTargets(); });

    QList<int> quickAccess;
    for (const auto& entry : m_description.quickAccess)
        quickAccess.append(entry.id);
    SetQuickAccessCommands(quickAccess);
}

namespace {

// The compiled form beside the resource, in the same module (a language
// library's own when it has the ribbon); nothing when there is none or it
// cannot be read.
std::optional<RibbonDescription> CompiledRibbon(const ResourceModule& resources, int resourceId)
{
    QString path = resources.ResourcePath(ResourceType::Ribbon, resourceId);
    if (!path.endsWith(QLatin1String(".xml")))
        return std::nullopt;
    // Swaps the last three characters, so "main.xml" becomes "main.ribbon" in the same folder.
    path.replace(path.size() - 3, 3, QStringLiteral("ribbon"));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // An empty result here, like the earlier ones, makes Load go on to the XML.
    return RibbonDescription::FromCompiled(file.readAll());
}

}  // namespace

// Tries the compiled form first and reads the XML when that gives nothing. The bar keeps its own
// copy of the resource module. On failure the result is null, with the reason in error if the
// caller passed one.
CRibbonBar* CRibbonBar::Load(const ResourceModule& resources, int resourceId, ActionLookup actions, QWidget* parent,
                             QString* error)
{
    if (auto compiled = CompiledRibbon(resources, resourceId))
        return new CRibbonBar(std::move(*compiled), std::move(actions), resources, parent);
    const QByteArray xml = resources.LoadResource(ResourceType::Ribbon, resourceId);
    if (xml.isEmpty()) {
        if (error)
            *error = QStringLiteral("ribbon resource %1 is missing").arg(resourceId);
        return nullptr;
    }
    auto description = RibbonDescription::Parse(xml, error);
    if (!description)
        return nullptr;
    return new CRibbonBar(std::move(*description), std::move(actions), resources, parent);
}

// The menu's items are made when it first opens or is asked for; their
// commands have their actions from the start.
void CRibbonBar::BuildApplicationMenu()
{
    m_pApplicationMenu = new CRibbonApplicationMenu(this);
    m_pApplicationButton =
        new CRibbonApplicationButton(RibbonDisplayText(m_description.applicationLabel), m_pApplicationMenu, this);
    // Claiming asks the action lookup for each command now, although the menu items that use them
    // come later.
    ClaimCommands(m_description.applicationMenu);
    ClaimCommands(m_description.applicationBottom);
    // The recent files have consecutive ids: a first id of 500 and a count of 4 ask for 500 to
    // 503. Testing m_actions in the condition matters because calling an empty std::function
    // throws.
    for (int i = 0; m_actions && i < m_description.recentFilesCount; ++i)
        m_actions(m_description.recentFilesId + i);
    // Connected before the update signal on purpose: Qt runs connections in the order they were
    // made, so the items exist by the time their states are refreshed.
    connect(m_pApplicationButton, &CRibbonApplicationButton::MenuAboutToShow, this, [this] { EnsureApplicationMenu(); });
    connect(m_pApplicationButton, &CRibbonApplicationButton::MenuAboutToShow, this, &CRibbonBar::UpdateRequested);
}

CRibbonApplicationMenu* CRibbonBar::ApplicationMenu() const
{
    EnsureApplicationMenu();
    return m_pApplicationMenu;
}

void CRibbonBar::EnsureApplicationMenu() const
{
    // The cast lets const lookups fill the menu on demand; the flag makes later calls do nothing.
    if (!m_bApplicationMenuFilled)
        const_cast<CRibbonBar*>(this)->FillApplicationMenu();
}

void CRibbonBar::FillApplicationMenu()
{
    // Set before the work starts, so a call that comes back here during filling does not add the
    // items twice.
    m_bApplicationMenuFilled = true;
    QWidget* owner = m_pApplicationButton;
    for (const auto& desc : m_description.applicationMenu) {
        if (desc.kind == RibbonElementKind::Separator) {
            m_pApplicationMenu->addSeparator();
            continue;
        }
        QAction* item = CreateMenuItem(desc, owner, m_pApplicationMenu);
        if (desc.HasMenu()) {
            item->setMenu(CreateMenu(desc, owner, MenuItems::Now));
            // Registered with the menu because a plain QMenu only opens the sub-menu when such an
            // item is clicked and would not run the item's command.
            m_pApplicationMenu->AddCommandWithSubMenu(item);
        }
    }
    AddRecentFiles();
    for (const auto& desc : m_description.applicationBottom) {
        // Created without a parent, since AddFootButton hands it to the menu. The letter is passed
        // along because the button is not one of the menu's actions, so QMenu's own letter
        // handling does not know it; it is a null character when the label marks none.
        CRibbonButton* button = CreateButton(desc, false, nullptr);
        button->SetForm(CRibbonButton::Form::Small);
        m_pApplicationMenu->AddFootButton(button, MnemonicOf(desc.label));
    }
}

void CRibbonBar::ClaimCommands(const std::vector<RibbonElementDesc>& elements) const
{
    for (const auto& desc : elements) {
        if (desc.kind == RibbonElementKind::Separator || desc.kind == RibbonElementKind::Label)
            continue;
        // The returned action is dropped: the call matters for what the lookup does, and for
        // making a check box's action checkable before any widget shows it.
        Command(desc.id, desc.kind == RibbonElementKind::CheckBox);
        // Goes down into sub-menus of any depth; an empty menu ends the recursion.
        ClaimCommands(desc.menu);
    }
}

void CRibbonBar::AddRecentFiles()
{
    if (m_description.recentFilesCount <= 0)
        return;
    // Ids for which the lookup has no action are left out, so the list can be shorter than the
    // count.
    QList<QAction*> files;
    for (int i = 0; i < m_description.recentFilesCount; ++i)
        if (QAction* file = m_actions ? m_actions(m_description.recentFilesId + i) : nullptr)
            files.append(file);
    QAction* heading = m_pApplicationMenu->addSection(RibbonDisplayText(m_description.recentFilesLabel));
    m_pApplicationMenu->addActions(files);
    // The heading shows only above a list that has entries.
    connect(m_pApplicationMenu, &QMenu::aboutToShow, heading, [heading, files] {
        // Judged anew at each opening, as files may have come or gone since. The lambda holds
        // plain pointers, so the file actions must live as long as the heading, whose end also
        // ends this connection.
        heading->setVisible(std::any_of(files.begin(), files.end(), [](QAction* file) { return file->isVisible(); }));
    });
}

void CRibbonBar::BuildTabRow(QHBoxLayout* row)
{
    row->addWidget(m_pApplicationButton, 0, Qt::AlignBottom);
    m_pTabs = new CRibbonTabBar(this);
    // Tabs are added in the description's order and none is skipped, which is what keeps tab, page
    // and category numbers equal.
    for (const auto& category : m_description.categories)
        m_pTabs->addTab(RibbonDisplayText(category.label));
    row->addSpacing(2);
    row->addWidget(m_pTabs, 0, Qt::AlignBottom);
    row->addStretch(1);
    for (const auto& desc : m_description.tabElements) {
        // Passing true for the copy flag is what gives tab row buttons their icon-only form.
        CRibbonButton* button = CreateButton(desc, true, this);
        // Category -1 and no panel mark an element of the tab row. Being lower than any page's
        // number, it stays ahead of the page elements when BuildCategory inserts them.
        m_elements.append({&desc, button, -1, nullptr, false, {}});
        row->addWidget(button, 0, Qt::AlignVCenter);
    }
}

// Every category gets its page, but only the current one is filled now: the
// others are built when they are first shown or asked for. Their commands
// are claimed at once, so every command of the ribbon has its action before
// any page exists.
void CRibbonBar::BuildCategories()
{
    for (const auto& category : m_description.categories) {
        for (const auto& panelDesc : category.panels)
            ClaimCommands(panelDesc.elements);
        // The page, its place in the stack and its built flag are added together, so one index
        // serves all three lists.
        auto* page = new CRibbonCategoryPage(m_pStack);
        m_pStack->addWidget(page);
        m_pages.append(page);
        m_pageBuilt.append(false);
    }
    // With no categories the current index is -1, which EnsureCategory ignores.
    EnsureCategory(m_pTabs->currentIndex());
}

void CRibbonBar::EnsureCategory(int category) const
{
    // Callers may pass what they have without checking: -1 from CategoryOfCommand or from an empty
    // tab bar, an index past the end, or a page already filled.
    if (category < 0 || category >= m_pageBuilt.size() || m_pageBuilt[category])
        return;
    const_cast<CRibbonBar*>(this)->BuildCategory(category);
}

void CRibbonBar::BuildCategory(int c)
{
    // Set first, so a lookup made while the page is being filled does not start building it again.
    m_pageBuilt[c] = true;
    CRibbonCategoryPage* page = m_pages[c];
    QList<Element> elements;
    for (const auto& panelDesc : m_description.categories[size_t(c)].panels) {
        auto* panel = new CRibbonPanel(RibbonDisplayText(panelDesc.label), panelDesc.keyTip, Icon(panelDesc.icon), page);
        connect(panel, &CRibbonPanel::PopupAboutToShow, this, &CRibbonBar::UpdateRequested);
        for (const auto& desc : panelDesc.elements) {
            // Separators belong to the panel alone and get no entry in the element list, so no
            // lookup meets them.
            if (desc.kind == RibbonElementKind::Separator) {
                panel->AddSeparator();
                continue;
            }
            QWidget* element = CreateElement(desc, false, panel);
            // The second argument is true for plain buttons only; check boxes, though also made by
            // CreateButton, pass false.
            panel->AddElement(element, desc.kind == RibbonElementKind::Button);
            elements.append({&desc, element, c, panel, false, {}});
        }
        page->AddPanel(panel);
    }
    // The elements stay in the order of the description, whichever page is built first.
    qsizetype at = std::find_if(m_elements.cbegin(), m_elements.cend(),
                                [c](const Element& element) { return element.quickAccess || element.category > c; }) -
                   m_elements.cbegin();
    // Inserts before the first element of a later category or of quick access. With categories -1,
    // 0, 0, 2 in the list, building category 1 starts at index 3. The insertion can move the
    // list's contents, so pointers into it from FindElement do not outlast this.
    for (const Element& element : elements)
        m_elements.insert(at++, element);
    AssignPageKeyTips(c);
}

int CRibbonBar::CategoryOfCommand(int id) const
{
    // Searches the description rather than the widgets, so it also answers for pages not filled
    // yet. Commands found only in a menu, the tab row or the quick access row give -1; with an id
    // used twice the first category wins.
    for (int c = 0; c < int(m_description.categories.size()); ++c)
        for (const auto& panelDesc : m_description.categories[size_t(c)].panels)
            for (const auto& desc : panelDesc.elements)
                if (desc.id == id && desc.kind != RibbonElementKind::Separator)
                    return c;
    return -1;
}

QWidget* CRibbonBar::CreateElement(const RibbonElementDesc& desc, bool quickAccessCopy, QWidget* parent)
{
    switch (desc.kind) {
    case RibbonElementKind::Button:
    case RibbonElementKind::CheckBox:
        return CreateButton(desc, quickAccessCopy, parent);
    case RibbonElementKind::Label: {
        auto* label = new QLabel(RibbonDisplayText(desc.label), parent);
        // Otherwise QLabel guesses the format, and a text that looks like markup would not be
        // shown as written.
        label->setTextFormat(Qt::PlainText);
        label->setContentsMargins(3, 0, 3, 0);
        return label;
    }
    case RibbonElementKind::ComboBox: {
        auto* combo = new CRibbonComboBox(desc.width, desc.hasEditBox, parent);
        combo->setFixedHeight(ribbon_style::SmallRowHeight(fontMetrics()));
        auto* link = new CRibbonCommandLink(combo, Command(desc.id, false));
        // QComboBox emits activated for the user's choice only, so code that sets the current item
        // does not run the command.
        connect(combo, &QComboBox::activated, link, &CRibbonCommandLink::Run);
        Describe(combo, desc);
        return combo;
    }
    case RibbonElementKind::Slider: {
        int position = desc.position;
        // A copy starts where the original stands, not at the described position: if that is 50
        // and the user has moved the slider to 80, the copy shows 80. The lookup fills the
        // original's page if need be.
        if (quickAccessCopy)
            if (CRibbonSlider* original = RibbonSlider(desc.id))
                position = original->GetPos();
        auto* slider = new CRibbonSlider(desc.minimum, desc.maximum, position, desc.width, parent);
        auto* link = new CRibbonCommandLink(slider, Command(desc.id, false));
        connect(slider, &CRibbonSlider::PositionChosen, link, &CRibbonCommandLink::Run);
        Describe(slider, desc);
        return slider;
    }
    // There is no widget for a separator; the caller has to handle the kind itself or expect null.
    case RibbonElementKind::Separator:
        break;
    }
    return nullptr;
}

CRibbonButton* CRibbonBar::CreateButton(const RibbonElementDesc& desc, bool quickAccessCopy, QWidget* parent)
{
    auto* button = new CRibbonButton(RibbonDisplayText(desc.label), Icon(desc.icon), parent);
    const bool check = desc.kind == RibbonElementKind::CheckBox;
    // The copy flag outranks the kind: a copied check box shows just its icon but stays checkable.
    // A plain button on a page keeps the form it was created with.
    if (quickAccessCopy)
        button->SetForm(CRibbonButton::Form::IconOnly);
    else if (check)
        button->SetForm(CRibbonButton::Form::Small);
    button->setCheckable(check);
    auto* link = new CRibbonCommandLink(button, Command(desc.id, check));
    connect(button, &QAbstractButton::clicked, link, &CRibbonCommandLink::Run);
    if (desc.HasMenu()) {
        button->SetMenu(CreateMenu(desc, button, MenuItems::AtFirstShow));
        connect(button, &CRibbonButton::MenuAboutToShow, this, &CRibbonBar::UpdateRequested);
    }
    Describe(button, desc);
    return button;
}

// A button's menu gets its items as it first opens: most menus never open
// in a run. Their commands have their actions from the start. The
// application menu shows its sub-menus' items itself, so those are made at
// once (the application menu is made when it first opens).
QMenu* CRibbonBar::CreateMenu(const RibbonElementDesc& desc, QWidget* owner, MenuItems made)
{
    // The widget that opens the menu owns it, so the two go together.
    auto* menu = new QMenu(owner);
    if (made == MenuItems::Now) {
        FillMenu(menu, owner, desc.menuLabel, desc.menu);
    } else {
        ClaimCommands(desc.menu);
        // Single shot, as a second run would append all items again. Label and items are captured
        // by value, so the lambda does not depend on the reference passed in.
        connect(
            menu, &QMenu::aboutToShow, this,
            [this, menu, owner, label = desc.menuLabel, items = desc.menu] { FillMenu(menu, owner, label, items); },
            Qt::SingleShotConnection);
    }
    // Connected after the filling, so the first refresh already finds the items.
    connect(menu, &QMenu::aboutToShow, this, &CRibbonBar::UpdateRequested);
    return menu;
}

void CRibbonBar::FillMenu(QMenu* menu, QWidget* owner, const QString& label,
                          const std::vector<RibbonElementDesc>& items)
{
    if (!label.isEmpty())
        menu->addSection(RibbonDisplayText(label));
    for (const auto& item : items) {
        if (item.kind == RibbonElementKind::Separator)
            menu->addSeparator();
        else
            CreateMenuItem(item, owner, menu);
    }
}

// A menu item is an action of its own (with the menu's label and the
// command's prompt) linked to the command; its parent is the widget that
// opens the menu, so the prompt reaches that widget's window.
QAction* CRibbonBar::CreateMenuItem(const RibbonElementDesc& desc, QWidget* owner, QMenu* menu)
{
    // A menu shows the command's shortcut in its column after the tab.
    const QString keys = ShortcutText(desc.id);
    // For "Save" with key tip "S" and Ctrl+S the text is "&Save", a tab and "Ctrl+S". The keys are
    // only text here: setting them as a shortcut on this second action would make them ambiguous
    // in Qt.
    auto* item = new QAction(Icon(desc.icon),
                             MnemonicText(desc.label, desc.keyTip) + (keys.isEmpty() ? QString() : QLatin1Char('\t') + keys),
                             owner);
    item->setStatusTip(Prompt(desc.id));
    auto* link = new CRibbonCommandLink(item, Command(desc.id, false));
    connect(item, &QAction::triggered, link, &CRibbonCommandLink::Run);
    // QMenu does not take ownership of an action added this way; the item stays with its parent,
    // the owner.
    menu->addAction(item);
    return item;
}

void CRibbonBar::Describe(QWidget* widget, const RibbonElementDesc& desc) const
{
    const QString prompt = Prompt(desc.id);
    widget->setStatusTip(prompt);
    widget->setToolTip(TooltipFor(desc, prompt));
    widget->installEventFilter(const_cast<CRibbonBar*>(this));
}

QString CRibbonBar::Prompt(int id) const
{
    if (id <= 0 || !m_resources.HasString(id))
        return {};
    // Status tips show text literally, so a doubled ampersand has to be reduced: "Cut && paste"
    // becomes "Cut & paste".
    return m_resources.Prompt(id).replace(QStringLiteral("&&"), QStringLiteral("&"));
}

namespace {

// Most texts hold nothing to escape; Qt's escaping copies every one anew.
QString HtmlEscaped(const QString& text)
{
    for (QChar c : text) {
        if (c == QLatin1Char('<') || c == QLatin1Char('>') || c == QLatin1Char('&') || c == QLatin1Char('"'))
            return text.toHtmlEscaped();
    }
    return text;
}

}  // namespace

QString CRibbonBar::TooltipFor(const RibbonElementDesc& desc, const QString& prompt) const
{
    // A title from the string table goes first; the element's label stands in when there is none.
    QString title = desc.id > 0 && m_resources.HasString(desc.id) ? m_resources.TooltipTitle(desc.id) : QString();
    title = RibbonDisplayText(title.isEmpty() ? desc.label : title);
    const QString description = m_description.tooltipDescriptions ? prompt : QString();
    const QString keys = ShortcutText(desc.id);
    // An empty tool tip makes Qt show none, where an empty paragraph would still count as text.
    if (title.isEmpty() && description.isEmpty() && keys.isEmpty())
        return {};
    // Kept on their lines: the prompts are single sentences, short enough.
    // The keys follow the title (an element without one shows the keys alone).
    QString html = QStringLiteral("<p style='white-space:pre'>");
    if (!title.isEmpty())
        html += QStringLiteral("<b>") + HtmlEscaped(title) + QStringLiteral("</b>");
    if (!keys.isEmpty())
        html += title.isEmpty() ? HtmlEscaped(keys) : QStringLiteral(" (") + HtmlEscaped(keys) + QLatin1Char(')');
    // The break is only wanted between two parts. Title "Save", keys "Ctrl+S" and a description
    // give the bold title, the keys in brackets, then the description on the next line.
    if ((!title.isEmpty() || !keys.isEmpty()) && !description.isEmpty())
        html += QStringLiteral("<br>");
    return html + HtmlEscaped(description) + QStringLiteral("</p>");
}

QString CRibbonBar::ShortcutText(int id) const
{
    const QAction* action = id > 0 ? Command(id, false) : nullptr;
    // Several shortcuts are joined by commas: Ctrl+C and Ctrl+Ins read "Ctrl+C, Ctrl+Ins" instead
    // of Qt's semicolons.
    return action ? QKeySequence::listToString(action->shortcuts(), QKeySequence::NativeText).replace(
                        QStringLiteral("; "), QStringLiteral(", "))
                  : QString();
}

QIcon CRibbonBar::Icon(const QString& name) const
{
    if (name.isEmpty())
        return {};
    // Kept by name, so an icon used on a page, in a menu and in quick access is set up once and
    // shared.
    auto it = m_icons.find(name);
    if (it != m_icons.end())
        return *it;
    // An icon whose file is missing is null: the engine finds no drawing.
    // Asking the resources for the file here would look it up once more.
    const QIcon icon = DeferredSvgIconEngine::Icon(m_resources.IconPath(name));
    m_icons.insert(name, icon);
    return icon;
}

QAction* CRibbonBar::Command(int id, bool checkable) const
{
    QAction* action = m_actions ? m_actions(id) : nullptr;
    // The flag is only ever switched on. A menu item asking with false for a command that a check
    // box also uses leaves it checkable, whichever asks first.
    if (action && checkable)
        action->setCheckable(true);
    return action;
}

int CRibbonBar::ActiveCategory() const
{
    return m_pTabs->currentIndex();
}

void CRibbonBar::SetActiveCategory(int index)
{
    // An index outside the tabs is ignored. A real change makes the tab bar report it, and that
    // handler fills and shows the page.
    if (index >= 0 && index < m_pTabs->count())
        m_pTabs->setCurrentIndex(index);
}

CRibbonCategoryPage* CRibbonBar::CategoryPage(int index) const
{
    EnsureCategory(index);
    return index >= 0 && index < m_pages.size() ? m_pages[index] : nullptr;
}

QWidget* CRibbonBar::FindByID(int id, bool visibleOnly, bool excludeQuickAccess) const
{
    // A page not built yet shows nothing, but holds its elements all the same.
    if (!visibleOnly)
        EnsureCategory(CategoryOfCommand(id));
    // The null test skips elements whose widget is gone; quickAccess picks which of the two passes
    // below an element belongs to.
    const auto matches = [&](const Element& element, bool quickAccess) {
        return element.desc->id == id && element.widget && element.quickAccess == quickAccess &&
               (!visibleOnly || element.widget->isVisible());
    };
    // Quick access copies come first, although they lie behind the page elements in the list.
    if (!excludeQuickAccess)
        for (const Element& element : m_elements)
            if (matches(element, true))
                return element.widget;
    for (const Element& element : m_elements)
        if (matches(element, false))
            return element.widget;
    return nullptr;
}

CRibbonSlider* CRibbonBar::RibbonSlider(int id) const
{
    // Leaving out quick access gives the original rather than a copy; the result is null when the
    // id belongs to another kind of widget.
    return qobject_cast<CRibbonSlider*>(FindByID(id, false, true));
}

CRibbonSlider* CRibbonBar::VisibleSlider(int id) const
{
    // Looks only at what is on screen, so no page is built for it, and a quick access copy may be
    // the answer.
    return qobject_cast<CRibbonSlider*>(FindByID(id, true, false));
}

CRibbonComboBox* CRibbonBar::FindComboBox(int id) const
{
    return qobject_cast<CRibbonComboBox*>(FindByID(id, false, true));
}

const CRibbonBar::Element* CRibbonBar::FindElement(const QWidget* widget) const
{
    for (const Element& element : m_elements)
        if (element.widget == widget)
            return &element;
    return nullptr;
}

// As wide as the widest page built so far: the others are measured once they exist.
QSize CRibbonBar::sizeHint() const
{
    int width = 0;
    for (const CRibbonCategoryPage* page : m_pages)
        width = qMax(width, page->sizeHint().width());
    return {width, QWidget::sizeHint().height()};
}

void CRibbonBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The stack's top edge divides the tab band from the page band; the two fills meet there
    // without overlapping.
    const int pageTop = m_pStack->geometry().top();
    painter.fillRect(QRect(0, 0, width(), pageTop), ribbon_style::TabRowBackground(palette()));
    painter.fillRect(QRect(0, pageTop, width(), height() - pageTop), ribbon_style::PageBackground(palette()));
    painter.setPen(ribbon_style::Border(palette()));
    painter.drawLine(0, pageTop - 1, width(), pageTop - 1);
    painter.drawLine(0, height() - 1, width(), height() - 1);
    // The selected tab opens into the page.
    if (m_pTabs->currentIndex() >= 0) {
        // tabRect is relative to the tab bar, so the bar's position is added to get this widget's
        // coordinates.
        const QRect tab = m_pTabs->tabRect(m_pTabs->currentIndex()).translated(m_pTabs->pos());
        painter.setPen(ribbon_style::PageBackground(palette()));
        // Paints over the border just drawn, in the page's colour, so it has to come after that
        // line.
        painter.drawLine(tab.left() + 2, pageTop - 1, tab.right(), pageTop - 1);
    }
}
