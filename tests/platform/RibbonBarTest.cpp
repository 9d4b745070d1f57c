/*
 * Builds a CRibbonBar from a short XML description, places it in a QMainWindow and drives it with
 * simulated mouse and key events. The ribbon gets its actions by id through a callback; the
 * fixture creates each action on first request and counts its triggers, so most tests act on a
 * widget and then read the count. Tests that depend on layout, hover or key tips show the window
 * first. Tooltips and prompts are resolved through ResourceModule::Editor(), so the expected texts
 * depend on its string table. A few tests build a ribbon or panel of their own where the common
 * description does not fit.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QMainWindow>
#include <QMap>
#include <QMenu>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTabBar>
#include <QTest>
#include <memory>

#include "QtPrinters.h"
#include "platform/ResourceModule.h"
#include "platform/ribbon/RibbonApplicationButton.h"
#include "platform/ribbon/RibbonApplicationMenu.h"
#include "platform/ribbon/RibbonBar.h"
#include "platform/ribbon/RibbonButton.h"
#include "platform/ribbon/RibbonCategoryPage.h"
#include "platform/ribbon/RibbonComboBox.h"
#include "platform/ribbon/RibbonPanel.h"
#include "platform/ribbon/RibbonSlider.h"
#include "platform/ribbon/RibbonStyle.h"
#include "resources/CommandIds.h"

namespace {

using namespace ids;

// A small ribbon with one of each kind of element, on the program's command
// ids (so their prompts come from the string table).
const char kRibbon[] = R"xml(<ribbon>
  <applicationButton label="File" keyTip="F">
    <button id="57600" label="&amp;New"/>
    <button id="57607" label="Print" keyTip="P">
      <menu label="Print"><button id="57608" label="Quick Print(&amp;Q)"/></menu>
    </button>
    <mainPanelButton id="57665" label="Exit(&amp;X)"/>
  </applicationButton>
  <tabElements><button id="57670" keyTip="A"/></tabElements>
  <category label="Home">
    <panel label="Edit" keyTip="D">
      <button id="32854" label="Lock Stitch"/>
      <button id="32836" label="Insert"><menu><button id="32835" label="Without shift"/></menu></button>
      <separator/>
      <button id="57643" label="Undo"/>
      <button id="57635" label="Cut"/>
      <button id="57634" label="Copy"/>
      <button id="57637" label="Paste"/>
    </panel>
    <panel label="Settings">
      <checkBox id="32877" label="Spacing"/>
      <label label="(-5mm/+5mm)"/>
      <comboBox id="32855" width="36" editBox="false"/>
    </panel>
  </category>
  <category label="Simulation">
    <panel label="Play">
      <button id="32779" label="Play"/>
      <slider id="32822" width="70" min="0" max="100" pos="50"/>
    </panel>
  </category>
  <quickAccess><command id="57600"/><command id="32854"/><command id="99" label="Nowhere"/></quickAccess>
  <contextMenu addToQuickAccess="Add" removeFromQuickAccess="Remove"/>
</ribbon>)xml";

// Holds the window, the ribbon and the command counters of one test. The window owns the ribbon
// once it is set as the menu widget, and it is the parent of the actions, so the fixture deletes
// neither.
class RibbonBarTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto description = RibbonDescription::Parse(QByteArray(kRibbon));
        ASSERT_TRUE(description.has_value());
        ribbon = new CRibbonBar(std::move(*description), [this](int id) { return Action(id); }, ResourceModule::Editor());
        window.setMenuWidget(ribbon);
        window.setCentralWidget(new QWidget);
        // QMainWindow creates its status bar on the first call. The hover test reads the prompts
        // from it.
        window.statusBar();
        // Wide enough for the Edit panel to take its large form, which the narrow-window test
        // relies on as its starting point.
        window.resize(900, 400);
    }
    // Kept apart from SetUp because tests that build a ribbon of their own need no window on
    // screen. Visibility checks and grabbed pictures mean little before the window is exposed.
    void Show()
    {
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    // The callback given to the ribbon. An id yields the same QAction at every request, so the
    // page element, its quick access copy and the test itself share one state and one counter.
    // kMissing yields null, which stands for a command the program does not offer.
    QAction* Action(int id)
    {
        if (id == kMissing)
            return nullptr;
        if (!actions.contains(id)) {
            auto* action = new QAction(&window);
            actions.insert(id, action);
            // The counter starts at zero together with the action, so a test can tell "never run"
            // from "run once" without further set-up.
            triggered.insert(id, 0);
            QObject::connect(action, &QAction::triggered, [this, id] { ++triggered[id]; });
        }
        return actions[id];
    }
    // Finds the element on its page: false admits hidden elements, true leaves out the quick
    // access copies. The result is null both when nothing is found and when the element is of
    // another type, so callers check it before use.
    template <class T>
    T* Element(int id)
    {
        return qobject_cast<T*>(ribbon->FindByID(id, false, true));
    }
    // A null point, which is also (0, 0), means the middle of the widget, so this helper cannot
    // click the top left corner itself.
    void Click(QWidget* widget, QPoint at = {})
    {
        QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, at.isNull() ? widget->rect().center() : at);
    }
    // Press and release of Alt with no other key between them, which is what brings up the key
    // tips. Alt held with a letter is a different path.
    void PressAltAlone() { QTest::keyClick(&window, Qt::Key_Alt); }
    // The window shown too narrow for the Home page; its first panel that
    // collapsed to a drop-down button, or null when none did.
    CRibbonPanel* FirstCollapsedPanelOfANarrowWindow()
    {
        Show();
        // The request is far below what the page needs. The wait lets the resize and the layout
        // that follows it run before the forms are read.
        window.resize(100, 400);
        QTest::qWait(20);
        for (CRibbonPanel* candidate : ribbon->CategoryPage(0)->Panels())
            if (candidate->GetForm() == CRibbonPanel::Form::Collapsed)
                return candidate;
        return nullptr;
    }

    static constexpr int kMissing = 57644;   // a command without an action
    QMainWindow window;
    // Owned by the window. The test that deletes it early sets it back to null.
    CRibbonBar* ribbon = nullptr;
    QMap<int, QAction*> actions;
    QMap<int, int> triggered;
};

TEST_F(RibbonBarTest, CategoriesAreTabsWithTheirPanels)
{
    Show();
    ASSERT_EQ(ribbon->CategoryCount(), 2);
    EXPECT_EQ(ribbon->TabBar()->tabText(0), "Home");
    EXPECT_EQ(ribbon->TabBar()->tabText(1), "Simulation");
    const auto& panels = ribbon->CategoryPage(0)->Panels();
    ASSERT_EQ(panels.size(), 2);
    EXPECT_EQ(panels[0]->Title(), "Edit");
    EXPECT_EQ(panels[0]->KeyTip(), "D");
    EXPECT_TRUE(ribbon->CategoryPage(0)->isVisible());
    // Switching tabs must exchange the two pages' visibility and ask for the commands' states
    // exactly once, hence the spy is set up after the window has been shown.
    EXPECT_FALSE(ribbon->CategoryPage(1)->isVisible());

    QSignalSpy updates(ribbon, &CRibbonBar::UpdateRequested);
    ribbon->TabBar()->setCurrentIndex(1);
    EXPECT_TRUE(ribbon->CategoryPage(1)->isVisible());
    EXPECT_EQ(updates.count(), 1) << "a page about to show asks for the commands' states";
}

// The selected tab is a framed box of the page's colour that opens into the
// page; the one under the mouse lies on the hover fill; the others on the row.
TEST_F(RibbonBarTest, TabsShowWhichIsSelectedAndWhichIsUnderTheMouse)
{
    Show();
    QTabBar* tabs = ribbon->TabBar();
    const QPalette& colours = ribbon->palette();
    const QRect selected = tabs->tabRect(0);
    const QRect other = tabs->tabRect(1);
    // A tab is its label plus 32 pixels in width and its font height plus 10. The font test below
    // expects the same 32, so the margin does not grow with the text.
    EXPECT_EQ(selected.width(), tabs->fontMetrics().size(Qt::TextShowMnemonic, "Home").width() + 32);
    EXPECT_EQ(selected.height(), tabs->fontMetrics().height() + 10);

    QTest::mouseMove(tabs, other.center());
    // Grabbed after the mouse move, so one picture shows both the selected tab and the one under
    // the mouse.
    const QImage picture = tabs->grab().toImage();
    // Sampled beside the labels: 4 pixels in from the boxes' left edges.
    const auto at = [&](const QRect& tab, int dy) { return QColor(picture.pixel(tab.left() + 5, tab.top() + dy)); };
    // The frame's top line lies two pixels below the tab's top and its left line one pixel in from
    // the left. The last row has the page's colour instead of the border's, which is what makes
    // the tab look open towards the page.
    EXPECT_EQ(at(selected, 2), ribbon_style::Border(colours)) << "the top of the selected tab's frame";
    EXPECT_EQ(QColor(picture.pixel(selected.left() + 1, selected.center().y())), ribbon_style::Border(colours));
    EXPECT_EQ(at(selected, selected.height() - 1), ribbon_style::PageBackground(colours));
    EXPECT_EQ(at(other, selected.height() / 2), ribbon_style::HoverFill(colours));
    // A corner of the ribbon away from the tabs. The repaint without the hover fill may come
    // later, so the check is repeated until it holds or times out.
    QTest::mouseMove(ribbon, QPoint(ribbon->width() - 5, ribbon->height() - 5));
    QTRY_VERIFY(QColor(tabs->grab().toImage().pixel(other.left() + 5, other.center().y())) !=
                ribbon_style::HoverFill(colours));

    // The labels' sizes are kept per font: a larger font makes larger tabs.
    QFont larger = tabs->font();
    // QFont::pixelSize() is -1 for a font set in points; QFontInfo gives the size actually in use,
    // so doubling it works for both kinds.
    larger.setPixelSize(2 * QFontInfo(larger).pixelSize());
    tabs->setFont(larger);
    EXPECT_EQ(tabs->tabRect(0).width(), QFontMetrics(larger).size(Qt::TextShowMnemonic, "Home").width() + 32);
}

TEST_F(RibbonBarTest, LargeButtonShowsItsLabelOnTwoLinesAndRunsItsCommand)
{
    Show();
    auto* lock = Element<CRibbonButton>(ID_EDIT_LOCKSTITCH);
    ASSERT_NE(lock, nullptr);
    EXPECT_EQ(lock->GetForm(), CRibbonButton::Form::Large);
    EXPECT_EQ(lock->LargeLines(), (QStringList{"Lock", "Stitch"}));
    EXPECT_GE(lock->height(), 3 * 22);
    Click(lock);
    EXPECT_EQ(triggered[ID_EDIT_LOCKSTITCH], 1);

    // The button must follow its action directly, with no refresh asked of the ribbon. The count
    // staying at 1 shows that the second click did not reach the command.
    actions[ID_EDIT_LOCKSTITCH]->setEnabled(false);
    EXPECT_FALSE(lock->isEnabled());
    Click(lock);
    EXPECT_EQ(triggered[ID_EDIT_LOCKSTITCH], 1) << "a disabled command does not run";
}

// Where a label breaks on a large button, and how it reads on one line.
TEST(RibbonButtonTest, LabelsBreakAtBlanksOrAtAZeroWidthSpace)
{
    const struct {
        QString label;
        QStringList largeLines;
        QString smallText;
    } cases[] = {
        {"Lock Stitch", {"Lock", "Stitch"}, "Lock Stitch"},
        {"High- light", {"High-", "light"}, "Highlight"},
        {QString::fromUtf8("模様の\u200b書き込み"), {"模様の", "書き込み"}, "模様の書き込み"},
        {QString::fromUtf8("挿入"), {"挿入"}, "挿入"},
    };
    // "High- light" breaks at its blank into "High-" and "light", and on one line loses both
    // hyphen and blank. A zero-width space also marks a break, but leaves no trace in either text.
    for (const auto& c : cases) {
        const CRibbonButton button(c.label, QIcon());
        EXPECT_EQ(button.LargeLines(), c.largeLines) << c.label.toStdString();
        EXPECT_EQ(button.SmallText(), c.smallText) << c.label.toStdString();
        EXPECT_FALSE(button.accessibleName().contains(QChar(0x200B))) << "a screen reader would spell out the break";
    }
    // A hyphen and blank join only between letters or digits.
    const struct {
        QString label;
        QString smallText;
    } joins[] = {{"Re- do - it", "Redo - it"}, {"3- D -", "3D -"}, {"Pre-set", "Pre-set"}, {"- x", "- x"}};
    // In "Re- do - it" the first hyphen stands between a letter and a blank followed by a letter,
    // so it joins to "Redo"; the second has a blank before it and stays. "3- D -" joins to "3D"
    // and keeps its last hyphen, which has nothing after it. "Pre-set" has no blank to remove.
    for (const auto& c : joins)
        EXPECT_EQ(CRibbonButton(c.label, QIcon()).SmallText(), c.smallText) << c.label.toStdString();
}

TEST_F(RibbonBarTest, ButtonsAndPanelsGrowWithALargerFont)
{
    Show();
    auto* lock = Element<CRibbonButton>(ID_EDIT_LOCKSTITCH);
    CRibbonPanel* edit = ribbon->CategoryPage(0)->Panels().front();
    // These first measurements also give the widgets a chance to keep sizes for the old font,
    // which must not be returned after the change.
    const QSize large = lock->SizeFor(CRibbonButton::Form::Large);
    const QSize small = lock->SizeFor(CRibbonButton::Form::Small);
    const int panelWidth = edit->WidthFor(CRibbonPanel::Form::Large);

    QFont font = edit->font();
    font.setPixelSize(QFontInfo(font).pixelSize() * 2);
    // Set on the panel alone: Qt passes the font on to the child buttons, so both the buttons and
    // the panel have to measure again.
    edit->setFont(font);
    EXPECT_GT(lock->SizeFor(CRibbonButton::Form::Large).width(), large.width())
        << "a label measured in the old font would be cut off";
    EXPECT_GT(lock->SizeFor(CRibbonButton::Form::Small).width(), small.width());
    EXPECT_GT(edit->WidthFor(CRibbonPanel::Form::Large), panelWidth);
}

TEST_F(RibbonBarTest, ElementWithoutACommandIsDisabled)
{
    auto description = RibbonDescription::Parse(
        QByteArray("<ribbon><category label=\"Home\"><panel label=\"Edit\"><button id=\"57644\" label=\"Redo\"/>"
                   "</panel></category></ribbon>"));
    CRibbonBar bare(std::move(*description), [this](int id) { return Action(id); }, ResourceModule::Editor());
    // The id in the description equals kMissing, so the callback returned null for it. The element
    // must still exist and be found, but be disabled.
    EXPECT_FALSE(bare.FindByID(kMissing, false)->isEnabled());
}

// The tooltip is rich text: a title holding markup characters shows them as they are.
TEST_F(RibbonBarTest, TooltipEscapesMarkupInItsTexts)
{
    auto description = RibbonDescription::Parse(
        QByteArray("<ribbon><category label=\"View\"><panel label=\"Layout\">"
                   "<button id=\"32785\" label=\"Both\"/><button id=\"99\" label=\"a &lt;b&gt; &amp;&amp; c\"/>"
                   "</panel></category></ribbon>"));
    ASSERT_TRUE(description);
    CRibbonBar bare(std::move(*description), [this](int id) { return Action(id); }, ResourceModule::Editor());
    // The title comes from the string table, not from the label "Both", and its ampersand is
    // escaped for rich text.
    EXPECT_EQ(bare.FindByID(ID_LAYOUT_BOTH, false)->toolTip(),
              "<p style='white-space:pre'><b>Left &amp; Right</b><br>"
              "Change the list view to the Left &amp; Right format.</p>");
    // This id has no prompt, so the label serves as title. The XML gives "a <b> && c"; the doubled
    // ampersand, a menu-style escape, becomes one; escaping for rich text then gives "a &lt;b&gt;
    // &amp; c".
    EXPECT_EQ(bare.FindByID(99, false)->toolTip(), "<p style='white-space:pre'><b>a &lt;b&gt; &amp; c</b></p>");
}

TEST_F(RibbonBarTest, SplitButtonRunsItsCommandAboveAndOpensItsMenuBelow)
{
    Show();
    auto* insert = Element<CRibbonButton>(ID_EDIT_INSERT_BETWEEN);
    ASSERT_NE(insert, nullptr);
    ASSERT_NE(insert->Menu(), nullptr);
    // Ten pixels below the top edge lies outside the menu part, so this click runs the command and
    // must not open the menu.
    Click(insert, QPoint(insert->width() / 2, 10));
    EXPECT_EQ(triggered[ID_EDIT_INSERT_BETWEEN], 1);
    EXPECT_FALSE(insert->Menu()->isVisible());

    QSignalSpy updates(ribbon, &CRibbonBar::UpdateRequested);
    // The lower part does the opposite: the menu opens after asking for the commands' states, and
    // the button's own count stays at 1.
    Click(insert, insert->MenuRect().center());
    EXPECT_TRUE(insert->Menu()->isVisible());
    EXPECT_EQ(triggered[ID_EDIT_INSERT_BETWEEN], 1);
    EXPECT_GE(updates.count(), 1);
    ASSERT_EQ(insert->Menu()->actions().size(), 1);
    QAction* item = insert->Menu()->actions().front();
    EXPECT_EQ(item->text(), "Without shift");
    item->trigger();
    EXPECT_EQ(triggered[ID_EDIT_INS_NO_SHIFT], 1);
    insert->Menu()->close();

    // Its items are made once, however often it opens.
    Click(insert, insert->MenuRect().center());
    EXPECT_TRUE(insert->Menu()->isVisible());
    EXPECT_EQ(insert->Menu()->actions().size(), 1);
    insert->Menu()->close();
}

TEST_F(RibbonBarTest, CheckButtonShowsTheCommandsCheckedState)
{
    Show();
    QAction* spacing = Action(ID_EDIT_SPACING);
    // The fixture makes plain actions, so it is the ribbon that made this one checkable for the
    // checkBox element.
    EXPECT_TRUE(spacing->isCheckable()) << "a check button's command is checkable";
    auto* check = Element<CRibbonButton>(ID_EDIT_SPACING);
    ASSERT_NE(check, nullptr);
    EXPECT_EQ(check->GetForm(), CRibbonButton::Form::Small);
    EXPECT_FALSE(check->isChecked());
    spacing->setChecked(true);
    EXPECT_TRUE(check->isChecked());

    // The click runs the command; what shows is what the command's state says.
    QObject::connect(spacing, &QAction::triggered, spacing, [spacing] { spacing->setChecked(true); });
    // The action is checked before the click and the handler leaves it checked, so a button that
    // kept a state of its own and toggled it would read unchecked here.
    Click(check);
    EXPECT_EQ(triggered[ID_EDIT_SPACING], 1);
    EXPECT_TRUE(check->isChecked());
}

TEST_F(RibbonBarTest, TooltipHasTheTitleAndTheDescriptionAndThePromptShowsOnHover)
{
    Show();
    auto* lock = Element<CRibbonButton>(ID_EDIT_LOCKSTITCH);
    EXPECT_EQ(lock->toolTip(), "<p style='white-space:pre'><b>Lock Stitch</b><br>"
                               "Set start-lock and end-lock stitch automatically.</p>");
    // The slider has no label in the description, so its title "Speed" can come from nowhere but
    // the prompt.
    EXPECT_EQ(Element<CRibbonSlider>(ID_PREVW_SLIDER)->toolTip(),
              "<p style='white-space:pre'><b>Speed</b><br>Adjust the animation speed.</p>");

    // The tooltip holds title and description, the status bar the description alone. The short
    // waits let the enter and leave events be handled; leaving must clear the message again.
    QTest::mouseMove(lock, lock->rect().center());
    QTest::qWait(10);
    EXPECT_EQ(window.statusBar()->currentMessage(), "Set start-lock and end-lock stitch automatically.");
    QTest::mouseMove(window.centralWidget(), window.centralWidget()->rect().center());
    QTest::qWait(10);
    EXPECT_EQ(window.statusBar()->currentMessage(), "");
}

TEST_F(RibbonBarTest, LabelAndComboStandInTheSettingsPanel)
{
    Show();
    const auto labels = ribbon->CategoryPage(0)->Panels()[1]->findChildren<QLabel*>();
    ASSERT_EQ(labels.size(), 1);
    EXPECT_EQ(labels[0]->text(), "(-5mm/+5mm)");
    CRibbonComboBox* combo = ribbon->FindComboBox(ID_COMBO_SPACING);
    ASSERT_NE(combo, nullptr);
    EXPECT_FALSE(combo->isEditable());
    // Filling an empty combo box moves its index from -1 to 0, and the next line moves it to 1.
    // Neither may run the command. The Down key then goes from 1 to 2 as a user's choice and runs
    // it once.
    combo->addItems({"a", "b", "c"});
    combo->setCurrentIndex(1);
    EXPECT_EQ(triggered[ID_COMBO_SPACING], 0) << "a choice made by code is no command";
    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_Down);
    EXPECT_EQ(combo->currentIndex(), 2);
    EXPECT_EQ(triggered[ID_COMBO_SPACING], 1);
}

TEST_F(RibbonBarTest, ApplicationMenuRunsItsCommandsAndItsFootButton)
{
    Show();
    CRibbonApplicationButton* file = ribbon->ApplicationButton();
    QSignalSpy updates(ribbon, &CRibbonBar::UpdateRequested);
    // A press without a release, because the menu opens as soon as the button goes down.
    QTest::mousePress(file, Qt::LeftButton);
    CRibbonApplicationMenu* menu = ribbon->ApplicationMenu();
    ASSERT_TRUE(menu->isVisible());
    EXPECT_GE(updates.count(), 1);

    QStringList texts;
    QAction* print = nullptr;
    for (QAction* item : menu->actions()) {
        // Separators and items without a text are passed over. Exit is missing from the list
        // because it stands among the foot buttons, not as an ordinary item.
        if (!item->isSeparator() && !item->text().isEmpty())
            texts << item->text();
        if (item->menu())
            print = item;
    }
    // Print has no mnemonic in its label, so the ampersand before its P comes from its key tip.
    // New brings its own.
    EXPECT_EQ(texts, (QStringList{"&New", "&Print"}));
    ASSERT_NE(print, nullptr);
    EXPECT_EQ(print->statusTip(), "Print the active document");

    // Clicking Print itself prints; its sub-menu holds the other print commands.
    QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(print).center());
    // An item with a sub-menu normally just opens it in a QMenu; here the click on Print has to
    // run the command and close the menu.
    EXPECT_EQ(triggered[ID_FILE_PRINT], 1);
    EXPECT_FALSE(menu->isVisible());
    EXPECT_EQ(print->menu()->actions().back()->text(), "Quick Print(&Q)");

    // The letter of the foot button runs it.
    file->ShowMenu();
    ASSERT_TRUE(menu->isVisible());
    ASSERT_EQ(menu->FootButtons().size(), 1);
    // X is the mnemonic in the label "Exit(&X)". The key is sent to the menu, which must pass it
    // on to its foot button.
    QTest::keyClick(menu, Qt::Key_X);
    EXPECT_EQ(triggered[ID_APP_EXIT], 1);
    EXPECT_FALSE(menu->isVisible());
}

// The menu is filled when it first opens; its commands have their actions before.
TEST_F(RibbonBarTest, TheApplicationMenuHasItsItemsWhenItFirstOpens)
{
    Show();
    for (int id : {ID_FILE_NEW, ID_FILE_PRINT, ID_FILE_PRINT_DIRECT, ID_APP_EXIT})
        EXPECT_TRUE(actions.contains(id)) << id;
    // Found as a child object instead of through ApplicationMenu(), so that the mouse press is the
    // first thing in this test to ask for the menu.
    auto* menu = ribbon->findChild<CRibbonApplicationMenu*>();
    ASSERT_NE(menu, nullptr);
    qsizetype itemsWhenShown = 0;
    // Slots run in the order they were connected, so anything the ribbon connected to this signal
    // earlier has already run when the items are counted.
    QObject::connect(menu, &QMenu::aboutToShow, [&] { itemsWhenShown = menu->actions().size(); });
    QTest::mousePress(ribbon->ApplicationButton(), Qt::LeftButton);
    ASSERT_TRUE(menu->isVisible());
    EXPECT_GE(itemsWhenShown, 3) << "New, Print and the foot stand in the menu before it shows";
    EXPECT_EQ(ribbon->ApplicationMenu(), menu);
    menu->close();
}

TEST_F(RibbonBarTest, AltShowsKeyTipsAndTheLettersRunTheElements)
{
    Show();
    PressAltAlone();
    CRibbonKeyTips* tips = ribbon->KeyTips();
    ASSERT_TRUE(tips->IsShown());
    EXPECT_EQ(tips->Level(), 1);
    // In order: the application button, the three quick access buttons, the two category tabs and
    // the help button of the tab row.
    EXPECT_EQ(tips->ShownTips(), (QStringList{"F", "1", "2", "3", "H", "S", "A"}));
    EXPECT_FALSE(window.findChildren<QLabel*>().isEmpty());

    // A category's letter shows its page with the tips of its elements.
    QTest::keyClick(&window, Qt::Key_S);
    EXPECT_EQ(ribbon->ActiveCategory(), 1);
    EXPECT_EQ(tips->Level(), 2);
    auto* play = Element<CRibbonButton>(ID_PREVW_PLAY);
    const QString playTip = tips->ShownTipOf(play);
    ASSERT_EQ(playTip, "P");

    // Escape goes back a level; the Home tab's letter, then Lock Stitch's letters run it.
    QTest::keyClick(&window, Qt::Key_Escape);
    // From the second level Escape goes back to the first and keeps the tips on screen; from the
    // first level, as at the end of this test, it hides them.
    EXPECT_EQ(tips->Level(), 1);
    QTest::keyClick(&window, Qt::Key_H);
    auto* lock = Element<CRibbonButton>(ID_EDIT_LOCKSTITCH);
    const QString lockTip = tips->ShownTipOf(lock);
    ASSERT_EQ(lockTip, "L");
    // Edit has the key tip "D" in the description, so no element on its page may be given that
    // letter.
    EXPECT_NE(tips->ShownTipOf(Element<CRibbonButton>(ID_EDIT_UNDO)), "D") << "the panel keeps its own tip";
    QTest::keyClick(&window, Qt::Key_L);
    EXPECT_EQ(triggered[ID_EDIT_LOCKSTITCH], 1);
    EXPECT_FALSE(tips->IsShown());
    // The search is limited to direct children because the Settings panel holds a QLabel of its
    // own deeper in the window, which would otherwise be counted as a badge.
    EXPECT_TRUE(window.findChildren<QLabel*>(Qt::FindDirectChildrenOnly).isEmpty()) << "the badges are gone";

    // Alt again, then Escape, hides them without running anything.
    PressAltAlone();
    QTest::keyClick(&window, Qt::Key_Escape);
    EXPECT_FALSE(tips->IsShown());
}

TEST_F(RibbonBarTest, AnElementTakesItsOwnKeyTipWhenItsCommandStandsTwice)
{
    // A language library's ribbon may offer a command in the application
    // menu and on a page, with other letters in each place.
    auto description = RibbonDescription::Parse(
        QByteArray("<ribbon><applicationButton label=\"File\"><button id=\"57607\" label=\"Print\" keyTip=\"P\"/>"
                   "</applicationButton><category label=\"Home\"><panel label=\"Edit\">"
                   "<button id=\"57607\" label=\"Print\" keyTip=\"R\"/><button id=\"57643\" label=\"Undo\"/>"
                   "</panel></category></ribbon>"));
    ASSERT_TRUE(description.has_value());
    CRibbonBar bare(std::move(*description), [this](int id) { return Action(id); }, ResourceModule::Editor());
    // The lookup returns the element on the page, so its letter must be R. Looking the tip up by
    // command id could give the P of the menu entry instead. Undo names no tip and takes its first
    // letter.
    EXPECT_EQ(bare.KeyTipOf(bare.FindByID(ID_FILE_PRINT, false, true)), "R");
    EXPECT_EQ(bare.KeyTipOf(bare.FindByID(ID_EDIT_UNDO, false, true)), "U");
}

TEST_F(RibbonBarTest, KeyTipsOfTheTabRowRunHelpAndOpenTheApplicationMenu)
{
    Show();
    EXPECT_EQ(ribbon->KeyTipOf(ribbon->ApplicationButton()), "F");
    EXPECT_EQ(ribbon->CategoryKeyTip(0), "H");
    PressAltAlone();
    QTest::keyClick(&window, Qt::Key_A);
    // A is the key tip of the button in the tab row. Running a command ends the key tips.
    EXPECT_EQ(triggered[ID_HELP], 1);
    EXPECT_FALSE(ribbon->KeyTips()->IsShown());

    // Alt with a letter goes straight to it.
    QTest::keyClick(&window, Qt::Key_F, Qt::AltModifier);
    // No tips were on screen here: the letter pressed together with Alt opens the menu in one
    // step.
    EXPECT_TRUE(ribbon->ApplicationMenu()->isVisible());
    ribbon->ApplicationMenu()->close();

    PressAltAlone();
    QTest::keyClick(&window, Qt::Key_1);
    EXPECT_EQ(triggered[ID_FILE_NEW], 1) << "the first quick access button";
}

TEST_F(RibbonBarTest, QuickAccessToolbarHoldsCopiesInItsOrder)
{
    Show();
    // 99 stands only in the toolbar, with its own label.
    EXPECT_EQ(ribbon->QuickAccessCommands(), (QList<int>{ID_FILE_NEW, ID_EDIT_LOCKSTITCH, 99}));
    // With true and false the lookup takes only what is on screen but includes the toolbar. Lock
    // Stitch is then visible twice, and the toolbar's copy is the one returned.
    QWidget* copy = ribbon->FindByID(ID_EDIT_LOCKSTITCH, true, false);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->parentWidget(), ribbon->QuickAccessBar());
    EXPECT_EQ(copy->toolTip(), Element<CRibbonButton>(ID_EDIT_LOCKSTITCH)->toolTip());
    Click(copy);
    EXPECT_EQ(triggered[ID_EDIT_LOCKSTITCH], 1);

    // A combo box, an unknown id and a second Undo are left out.
    ribbon->SetQuickAccessCommands({ID_EDIT_UNDO, ID_FILE_NEW, ID_COMBO_SPACING, 12345, ID_EDIT_UNDO});
    EXPECT_EQ(ribbon->QuickAccessCommands(), (QList<int>{ID_EDIT_UNDO, ID_FILE_NEW}));
    EXPECT_EQ(ribbon->FindByID(ID_EDIT_LOCKSTITCH, true, false), Element<CRibbonButton>(ID_EDIT_LOCKSTITCH))
        << "the copy is gone";
    // The copy of New that stayed moved behind Undo, on screen and in the key tips.
    QWidget* undo = ribbon->FindByID(ID_EDIT_UNDO, true, false);
    QWidget* newCopy = ribbon->FindByID(ID_FILE_NEW, true, false);
    ASSERT_EQ(newCopy->parentWidget(), ribbon->QuickAccessBar());
    // Setting the commands leaves a layout pass pending. It is forced here so that the x positions
    // compared next are the new ones.
    ribbon->QuickAccessBar()->layout()->activate();
    EXPECT_LT(undo->x(), newCopy->x());
    // The digits follow the position in the toolbar: Undo, now first, has "1", and New has moved
    // from "1" to "2".
    EXPECT_EQ(ribbon->KeyTipOf(undo), "1");
    EXPECT_EQ(ribbon->KeyTipOf(newCopy), "2");
    Click(newCopy);
    EXPECT_EQ(triggered[ID_FILE_NEW], 1);
    // Refused because Undo is already in the toolbar; the combo box is refused because of its
    // kind.
    EXPECT_FALSE(ribbon->CanAddToQuickAccess(ID_EDIT_UNDO));
    EXPECT_FALSE(ribbon->CanAddToQuickAccess(ID_COMBO_SPACING));
    ribbon->RemoveFromQuickAccess(ID_EDIT_UNDO);
    EXPECT_EQ(ribbon->QuickAccessCommands(), (QList<int>{ID_FILE_NEW}));
}

TEST_F(RibbonBarTest, SpeedSliderCanStandTwiceAndTheFrameFindsBoth)
{
    Show();
    CRibbonSlider* panelSlider = ribbon->RibbonSlider(ID_PREVW_SLIDER);
    ASSERT_NE(panelSlider, nullptr);
    EXPECT_EQ(panelSlider->minimum(), 0);
    EXPECT_EQ(panelSlider->maximum(), 100);
    EXPECT_EQ(panelSlider->GetPos(), 50);
    EXPECT_EQ(panelSlider->width(), 70);
    // VisibleSlider looks for a slider on screen, while RibbonSlider also finds the one on a
    // hidden page.
    EXPECT_EQ(ribbon->VisibleSlider(ID_PREVW_SLIDER), nullptr) << "the Simulation page is not shown";
    ribbon->SetActiveCategory(1);
    EXPECT_EQ(ribbon->VisibleSlider(ID_PREVW_SLIDER), panelSlider);

    panelSlider->SetPos(70);
    ribbon->AddToQuickAccess(ID_PREVW_SLIDER);
    CRibbonSlider* copy = ribbon->VisibleSlider(ID_PREVW_SLIDER);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, panelSlider);
    EXPECT_EQ(copy->GetPos(), 70) << "the copy starts where the original stands";
    // RibbonSlider keeps returning the panel's slider once a copy exists, whichever page is
    // active. VisibleSlider changes to the copy, which the toolbar shows on all pages.
    EXPECT_EQ(ribbon->RibbonSlider(ID_PREVW_SLIDER), panelSlider);
    ribbon->SetActiveCategory(0);
    EXPECT_EQ(ribbon->VisibleSlider(ID_PREVW_SLIDER), copy);
    EXPECT_EQ(ribbon->RibbonSlider(ID_PREVW_SLIDER), panelSlider) << "hidden, but still found";

    // Setting a position from code fires nothing; the user's move fires the command.
    copy->SetPos(20);
    // The count is still zero after two calls of SetPos and the making of a copy. The Right key
    // moves 20 to 21 and is the first change to run the command.
    EXPECT_EQ(triggered[ID_PREVW_SLIDER], 0);
    copy->setFocus();
    QTest::keyClick(copy, Qt::Key_Right);
    EXPECT_EQ(copy->GetPos(), 21);
    EXPECT_EQ(triggered[ID_PREVW_SLIDER], 1);
}

// Pages not shown yet are filled when they are first shown or asked for; until
// then their commands have actions all the same, and a check box's is checkable.
TEST(RibbonBarPagesTest, APageNotShownYetHasItsCommandsAndItsElementsInTheirOrder)
{
    auto description = RibbonDescription::Parse(QByteArray(R"xml(<ribbon>
  <category label="Home"><panel label="Edit"><button id="32854" label="Lock Stitch"/></panel></category>
  <category label="View"><panel label="Show">
    <checkBox id="32777" label="Grid Lines"/><button id="32779" label="Play"/>
  </panel></category>
  <category label="Simulation"><panel label="Play">
    <button id="32779" label="Play"/><slider id="32822" width="70" min="0" max="100" pos="50"/>
  </panel></category>
</ribbon>)xml"));
    ASSERT_TRUE(description.has_value());
    QMainWindow window;
    QMap<int, QAction*> actions;
    auto* ribbon = new CRibbonBar(std::move(*description), [&](int id) {
        if (!actions.contains(id))
            actions.insert(id, new QAction(&window));
        return actions[id];
    }, ResourceModule::Editor());
    window.setMenuWidget(ribbon);
    window.setCentralWidget(new QWidget);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    // QMap returns its keys in ascending order, so the list is sorted by id (32777, 32779, 32822,
    // 32854) and says nothing about the order of creation.
    EXPECT_EQ(actions.keys(), (QList<int>{ID_CHECK_GRID, ID_PREVW_PLAY, ID_PREVW_SLIDER, ID_EDIT_LOCKSTITCH}));
    EXPECT_TRUE(actions[ID_CHECK_GRID]->isCheckable());
    // Both states are set before the View page has been shown. The elements made later must take
    // them from the actions, since no change signal will follow.
    actions[ID_CHECK_GRID]->setChecked(true);
    actions[ID_PREVW_PLAY]->setEnabled(false);

    // Goes straight to the third page, so the second is still not shown when Play, which stands on
    // both, is looked up.
    ribbon->SetActiveCategory(2);
    QWidget* play = ribbon->FindByID(ID_PREVW_PLAY, false, true);
    ASSERT_NE(play, nullptr);
    EXPECT_TRUE(ribbon->CategoryPage(1)->isAncestorOf(play)) << "the first page that holds the command, built when asked";
    EXPECT_FALSE(play->isEnabled());
    // Called with the id alone, the lookup keeps to elements on screen and so returns the
    // Simulation page's Play, not the View page's.
    EXPECT_EQ(ribbon->FindByID(ID_PREVW_PLAY), ribbon->FindByID(ID_PREVW_PLAY, true, true));
    EXPECT_TRUE(ribbon->CategoryPage(2)->isAncestorOf(ribbon->FindByID(ID_PREVW_PLAY))) << "the one on screen";
    ASSERT_NE(ribbon->RibbonSlider(ID_PREVW_SLIDER), nullptr);

    ribbon->SetActiveCategory(1);
    auto* grid = qobject_cast<CRibbonButton*>(ribbon->FindByID(ID_CHECK_GRID));
    ASSERT_NE(grid, nullptr);
    EXPECT_TRUE(grid->isVisible());
    EXPECT_TRUE(grid->isChecked());
}

// Panels keep their widths between layout passes; a new element or a larger
// font makes them wider, shown or not.
TEST(RibbonPanelTest, MeasuresAgainForANewElementOrFont)
{
    // The hidden round matters because a widget that is not shown gets no show event or repaint
    // that could renew its kept widths by chance.
    for (bool shown : {true, false}) {
        CRibbonPanel panel(QStringLiteral("Edit"), QString(), QIcon());
        panel.AddElement(new CRibbonButton(QStringLiteral("Lock Stitch"), QIcon()), true);
        panel.AddElement(new CRibbonButton(QStringLiteral("Undo"), QIcon()), false);
        if (shown) {
            panel.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
        }
        // Measured before the change so that there is a kept width to go stale.
        const int large = panel.WidthFor(CRibbonPanel::Form::Large);
        const int small = panel.WidthFor(CRibbonPanel::Form::Small);
        panel.AddElement(new CRibbonButton(QStringLiteral("Insert Between"), QIcon()), true);
        const int wider = panel.WidthFor(CRibbonPanel::Form::Large);
        EXPECT_GT(wider, large) << (shown ? "shown" : "hidden");
        QFont font = panel.font();
        // A font set in points reports a pixel size of -1. Three times the point size in pixels is
        // then a clear increase: 9 points are 12 pixels at 96 dpi and become 27.
        font.setPixelSize(font.pixelSize() > 0 ? font.pixelSize() * 2 : qRound(font.pointSizeF() * 3));
        panel.setFont(font);
        QTest::qWait(10);
        EXPECT_GT(panel.WidthFor(CRibbonPanel::Form::Large), wider) << (shown ? "shown" : "hidden");
        EXPECT_GT(panel.WidthFor(CRibbonPanel::Form::Small), small) << (shown ? "shown" : "hidden");
    }
}

TEST_F(RibbonBarTest, NarrowWindowTurnsPanelsToTheSmallFormFromTheRight)
{
    Show();
    const auto& panels = ribbon->CategoryPage(0)->Panels();
    EXPECT_EQ(panels[0]->GetForm(), CRibbonPanel::Form::Large);
    const int wide = panels[0]->WidthFor(CRibbonPanel::Form::Large) + panels[1]->WidthFor(CRibbonPanel::Form::Large);
    // The width at which the Edit panel alone has shrunk. If Edit took 300 pixels large and 180
    // small, and Settings 150, wide would be 450 and narrow 330; a window of 340 then has room for
    // the second arrangement but not the first.
    const int narrow = panels[0]->WidthFor(CRibbonPanel::Form::Small) + panels[1]->WidthFor(CRibbonPanel::Form::Large);
    ASSERT_LT(narrow, wide);
    window.resize(narrow + 10, 400);
    QTest::qWait(20);
    EXPECT_EQ(panels[0]->GetForm(), CRibbonPanel::Form::Small);
    EXPECT_EQ(Element<CRibbonButton>(ID_EDIT_LOCKSTITCH)->GetForm(), CRibbonButton::Form::Small);
    // The change must work in both directions: with the room back, the panel and its button return
    // to the large form.
    window.resize(900, 400);
    QTest::qWait(20);
    EXPECT_EQ(panels[0]->GetForm(), CRibbonPanel::Form::Large);
    EXPECT_EQ(Element<CRibbonButton>(ID_EDIT_LOCKSTITCH)->GetForm(), CRibbonButton::Form::Large);
}

TEST_F(RibbonBarTest, VeryNarrowWindowCollapsesPanelsToButtonsWithTheirElementsInADropDown)
{
    CRibbonPanel* panel = FirstCollapsedPanelOfANarrowWindow();
    ASSERT_NE(panel, nullptr) << "the page is " << ribbon->CategoryPage(0)->width() << " pixels wide";
    CRibbonButton* collapsed = panel->CollapsedButton();
    EXPECT_TRUE(collapsed->isVisible());
    EXPECT_EQ(collapsed->Label(), panel->Title());
    auto* element = qobject_cast<CRibbonButton*>(panel->Elements().front());
    ASSERT_NE(element, nullptr);
    // Which panel collapses first depends on the fonts. The first element is Lock Stitch if it was
    // Edit and the Spacing check box if it was Settings, and the test goes on with whichever it
    // is.
    const int id = element == Element<CRibbonButton>(ID_EDIT_LOCKSTITCH) ? ID_EDIT_LOCKSTITCH : ID_EDIT_SPACING;
    EXPECT_EQ(ribbon->FindByID(id, false, true), element) << "a hidden element is still found";
    EXPECT_FALSE(element->isVisible());

    Click(collapsed);
    // While the drop-down is open the panel's elements show in it, so the same widget that was
    // hidden above can now be clicked.
    ASSERT_TRUE(panel->IsPopupOpen());
    EXPECT_TRUE(element->isVisible());
    Click(element);
    EXPECT_EQ(triggered[id], 1);
    EXPECT_FALSE(panel->IsPopupOpen()) << "a command closes the drop-down";
    EXPECT_FALSE(element->isVisible());

    // Key tips: the page shows the collapsed panel's tip; its letters open it with its elements' tips.
    window.activateWindow();
    // The same drop-down is now reached by keys: Alt for the tabs, H for the page, then the
    // panel's tip.
    PressAltAlone();
    QTest::keyClick(&window, Qt::Key_H);
    CRibbonKeyTips* tips = ribbon->KeyTips();
    const QString panelTip = tips->ShownTipOf(collapsed);
    ASSERT_FALSE(panelTip.isEmpty());
    EXPECT_EQ(panelTip, ribbon->PanelKeyTip(panel));
    // A tip may have more than one letter; each is sent as a key of its own.
    for (const QChar letter : panelTip)
        QTest::keyClick(&window, letter.toLatin1());
    ASSERT_TRUE(panel->IsPopupOpen());
    // Level 1 is the tab row, 2 the page and 3 the open drop-down.
    EXPECT_EQ(tips->Level(), 3);
    const QString elementTip = tips->ShownTipOf(element);
    ASSERT_FALSE(elementTip.isEmpty());
    EXPECT_TRUE(tips->ShownTips().contains(elementTip));
    // Escape closes the drop-down and goes back to the page.
    QTest::keyClick(element->window(), Qt::Key_Escape);
    // Escape was sent to the element's own window because the element is shown in the drop-down at
    // this point. One press must both close it and go back one level.
    EXPECT_EQ(tips->Level(), 2);
    EXPECT_FALSE(panel->IsPopupOpen());
}

TEST_F(RibbonBarTest, TheRibbonGoesWhileKeyTipsShowInACollapsedPanel)
{
    CRibbonPanel* panel = FirstCollapsedPanelOfANarrowWindow();
    ASSERT_NE(panel, nullptr);
    window.activateWindow();
    // Brings the tips to the third level first, the state in which badges stand in the drop-down
    // as well as in the main window.
    PressAltAlone();
    QTest::keyClick(&window, Qt::Key_H);
    for (const QChar letter : ribbon->PanelKeyTip(panel))
        QTest::keyClick(&window, letter.toLatin1());
    ASSERT_TRUE(panel->IsPopupOpen());
    ASSERT_EQ(ribbon->KeyTips()->Level(), 3);
    // The badges in the drop-down go with it, before the key tips do.
    delete ribbon;
    // Keeps the fixture from holding a dangling pointer. The window forgets a deleted menu widget
    // by itself, which the next line confirms.
    ribbon = nullptr;
    EXPECT_EQ(window.menuWidget(), nullptr);
}

}  // namespace
