/*
 * Drives the main frame of a started editor through its ribbon, command router and panes, and
 * checks that a change in one place reaches the others. A spacing picked in the combo goes to the
 * document and shows in the title, the view and the preview; a loaded pattern fills the list, and
 * the list's selection is read back through the document's host. The fixture starts the editor and
 * waits for the exposed frame before a test runs. Drawing and layout happen in the event loop, so
 * the tests that look at them wait a few milliseconds after the command.
 */
#include <QAction>
#include <QComboBox>
#include <QShortcut>
#include <QTableView>
#include <QTest>

#include "AppFixture.h"
#include "app/MainStatusBar.h"
#include "panes/StitchListModel.h"
#include "panes/StitchListView.h"
#include "panes/StitchPreView.h"
#include "platform/ribbon/RibbonApplicationMenu.h"
#include "platform/ribbon/RibbonBar.h"
#include "platform/ribbon/RibbonComboBox.h"
#include "resources/CommandIds.h"
#include "view/TrindelView.h"

// The main frame with its ribbon, status bar and panes, in a started editor.
namespace {

using namespace ids;

class MainFrameRibbonTest : public AppFixture {
protected:
    void SetUp() override
    {
        PlaceBrevik();
        // Start comes before any use of the helpers below, which reach into the running frame. A
        // fatal failure in SetUp makes the test framework skip the test body.
        ASSERT_TRUE(Start());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&Frame()));
    }
    CRibbonBar& Ribbon() { return *Frame().RibbonBar(); }
    CRibbonComboBox& SpacingCombo() { return *Ribbon().FindComboBox(ID_COMBO_SPACING); }
    CommandState State(int id) { return Frame().Router().QueryState(id); }

    // Picks a spacing item the way a user does with the keyboard on the combo.
    void PickSpacing(Qt::Key key)
    {
        // A widget on a hidden page cannot hold the focus, so the category comes first. The key
        // matters too: setCurrentIndex alone would leave the document's spacing as it is.
        Ribbon().SetActiveCategory(0);
        SpacingCombo().setFocus();
        QTest::keyClick(&SpacingCombo(), key);
    }
};

TEST_F(MainFrameRibbonTest, QuickAccessToolbarHoldsNoTransferCommandAfterStartUp)
{
    // The same 14 commands the prune test expects from its 16, here read from the running ribbon.
    const QList<int> expected{ID_FILE_NEW,    ID_FILE_OPEN,       ID_FILE_SAVE_AS, ID_CHECK_STNUM,
                              ID_VIEW_ZOOMIN, ID_VIEW_ZOOMOUT,    ID_VIEW_MYSIZE,  ID_PREVW_PLAY,
                              ID_EDIT_SWITCH, ID_EDIT_LOCKSTITCH, ID_EDIT_UNDO,    ID_EDIT_REDO,
                              ID_EDIT_INSERT_BETWEEN, ID_EDIT_CUT};
    EXPECT_EQ(Ribbon().QuickAccessCommands(), expected);
    EXPECT_EQ(Ribbon().FindByID(ID_REMOTE_LINK_STX, false), nullptr);
    EXPECT_EQ(Ribbon().FindByID(ID_OFFLINE_WRITE_STX, false), nullptr);
}

// The spacing is written with the pattern: a new one is a change to save, the
// same one again is none.
TEST_F(MainFrameRibbonTest, ChoosingASpacingSetsThePatternsSpacingAndMarksANewOneModified)
{
    // Home picks item 0, End item 60, Down from item 29 and Up from item 31 pick item 30.
    const struct {
        // The rows depend on their order, since the document keeps its spacing from one to the
        // next: -30, 30, 0, then 0 again, which is no change. The last row also shows that setting
        // the index to 31 in code does not reach the document; otherwise going back to 30 would
        // count as a new spacing.
        int from;
        Qt::Key key;
        int item;
        int spacing;
        bool modified;
    } cases[] = {{30, Qt::Key_Home, 0, -30, true},
                 {30, Qt::Key_End, 60, 30, true},
                 {29, Qt::Key_Down, 30, 0, true},
                 {31, Qt::Key_Up, 30, 0, false}};
    for (const auto& c : cases) {
        SpacingCombo().setCurrentIndex(c.from);
        // Both flags are cleared after the starting index is set, so what is read below comes from
        // the key press alone.
        Doc().m_bPreviewDirty = 0;
        Doc().SetModifiedFlag(false);
        PickSpacing(c.key);
        ASSERT_EQ(SpacingCombo().currentIndex(), c.item);
        EXPECT_EQ(Doc().m_nSpacing, c.spacing) << "item " << c.item;
        // Unlike the modified flag, this one is set even when the same spacing is picked again.
        EXPECT_EQ(Doc().m_bPreviewDirty, 1) << "item " << c.item;
        EXPECT_EQ(Doc().IsModified(), c.modified) << "item " << c.item << " from " << c.from;
        EXPECT_EQ(Frame().isWindowModified(), c.modified) << "the title follows";
    }
}

// Counts the paint events a widget gets.
class PaintCounter : public QObject {
public:
    // The counter does not own the widget. Qt takes a destroyed filter object off the widget's
    // list, so a counter on the stack may go before the widget does.
    explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        // False passes the event on, so the widget still paints itself.
        return false;
    }
};

// The view's space line and the preview show the new spacing at once, not at
// whatever repaints the window next.
TEST_F(MainFrameRibbonTest, ChoosingASpacingRepaintsTheViewAndThePreview)
{
    CTrindelView& view = *Frame().GetActiveView();
    // Paints still waiting from the start are delivered first, or they would be counted as the
    // answer to the new spacing.
    QCoreApplication::processEvents();
    // A scroll area draws on its viewport and gets its paint events there, so the filter belongs
    // on the viewport.
    PaintCounter viewPaints(view.viewport());
    PaintCounter previewPaints(Frame().Preview()->widget());
    SpacingCombo().setCurrentIndex(30);
    // One step down from the zero at item 30 gives item 31, which is spacing 1.
    PickSpacing(Qt::Key_Down);
    ASSERT_EQ(Doc().m_nSpacing, 1);
    // A repaint asked for with update() is only queued; the wait lets it be delivered.
    QTest::qWait(20);
    EXPECT_GE(viewPaints.paints, 1) << "the space line stays where the old spacing put it";
    EXPECT_GE(previewPaints.paints, 1) << "the preview keeps the old spacing";
}

TEST_F(MainFrameRibbonTest, NewPatternTwiceLeavesSixtyOneSpacingItemsWithTheZeroSelected)
{
    EXPECT_EQ(SpacingCombo().count(), 61);
    ASSERT_TRUE(Frame().Router().Execute(ID_FILE_NEW));
    // Item 3 is a leftover choice that the second New has to undo.
    SpacingCombo().setCurrentIndex(3);
    ASSERT_TRUE(Frame().Router().Execute(ID_FILE_NEW));
    EXPECT_EQ(SpacingCombo().count(), 61);
    EXPECT_EQ(SpacingCombo().currentIndex(), 30);
    EXPECT_EQ(SpacingCombo().currentText(), "    0.0");
}

TEST_F(MainFrameRibbonTest, LoadingAPatternFillsTheListPaneAndShowsItsEnd)
{
    ASSERT_TRUE(app->OpenDocumentFile(WritePattern("three-hundred.stx", 300)));
    CStitchListView& list = *Frame().StitchList();
    EXPECT_EQ(list.RowCount(), 300);
    EXPECT_EQ(list.Model()->Text(0, 0), "  1");
    // Rows count from 0 and the shown numbers from 1, padded to three places, so row 299 reads
    // 300.
    EXPECT_EQ(list.Model()->Text(299, 0), "300");
    EXPECT_EQ(list.Model()->Text(1, 1), "-0.8");
    QTest::qWait(20);
    QTableView* table = list.List();
    // The whole cell must lie inside the viewport: a last row cut off at the bottom edge fails.
    EXPECT_TRUE(table->viewport()->rect().contains(table->visualRect(list.Model()->index(299, 0))));
}

TEST_F(MainFrameRibbonTest, DocumentReadsTheSelectionOfTheListPane)
{
    ASSERT_TRUE(app->OpenDocumentFile(WritePattern("ten.stx", 10)));
    QTableView* table = Frame().StitchList()->List();
    // Select without Clear adds to the selection, so the second call keeps row 3. Rows widens the
    // one cell to its full row.
    table->selectionModel()->select(table->model()->index(3, 0),
                                    QItemSelectionModel::Select | QItemSelectionModel::Rows);
    table->selectionModel()->select(table->model()->index(4, 0),
                                    QItemSelectionModel::Select | QItemSelectionModel::Rows);
    DocumentHost& host = Doc().Host();
    EXPECT_EQ(host.GetSelectedCount(), 2);
    // -1 is no valid row, so it shows whether the call wrote the range. Both ends are inclusive:
    // first 3 and last 4 for a count of 2.
    int first = -1;
    int last = -1;
    EXPECT_TRUE(host.GetSelectedRange(first, last));
    EXPECT_EQ(first, 3);
    EXPECT_EQ(last, 4);
}

TEST_F(MainFrameRibbonTest, PointStatusReachesTheStatusBar)
{
    // Called through the frame's ViewHost base. The frame hands on raw units and the bar converts
    // them: 10 becomes -2.0 mm and 30 becomes 5.0 mm.
    static_cast<ViewHost&>(Frame()).ShowPointStatus(7, 10, 30);
    CMainStatusBar& statusBar = *Frame().MainStatusBar();
    EXPECT_EQ(statusBar.PaneText(CMainStatusBar::kNumberPane), "No.  7");
    EXPECT_EQ(statusBar.PaneText(CMainStatusBar::kWidthPane), "W :  -2.0 mm");
    EXPECT_EQ(statusBar.PaneText(CMainStatusBar::kLengthPane), "L :   5.0 mm");
    ASSERT_TRUE(Frame().Router().Execute(ID_FILE_NEW));
    EXPECT_EQ(statusBar.PaneText(CMainStatusBar::kNumberPane), "") << "a new pattern clears the point";
}

TEST_F(MainFrameRibbonTest, PanesStartLeftAndRightAndLayoutCommandsMoveThem)
{
    CStitchListView* list = Frame().StitchList();
    CStitchPreView* preview = Frame().Preview();
    EXPECT_EQ(list->windowTitle(), "Stitch Point List");
    // Compares the first seven characters alone, so the title may carry more after the word.
    EXPECT_EQ(preview->windowTitle().left(7), "Preview");
    EXPECT_EQ(Frame().dockWidgetArea(list), Qt::LeftDockWidgetArea);
    EXPECT_EQ(Frame().dockWidgetArea(preview), Qt::RightDockWidgetArea);

    // Closed before the layout command, so that one command has to both move the pane and show it.
    preview->close();
    ASSERT_TRUE(Frame().Router().Execute(ID_LAYOUT_RIGHT_BOTTOM));
    QTest::qWait(20);
    EXPECT_EQ(Frame().dockWidgetArea(list), Qt::RightDockWidgetArea);
    EXPECT_EQ(Frame().dockWidgetArea(preview), Qt::BottomDockWidgetArea);
    EXPECT_TRUE(preview->isVisible()) << "a layout brings back a closed pane";
    EXPECT_EQ(preview->height(), 170);
    EXPECT_EQ(list->width(), 220);
}

TEST_F(MainFrameRibbonTest, DataManagerAndPreviewZoomCommandsFollowTheirRules)
{
    // Both commands need the data manager, and sending needs a point as well. With the flag on and
    // no point, the file manager alone is enabled; three points enable sending; with the flag off
    // both are disabled although the points are still there.
    Frame().m_bDataManager = true;
    EXPECT_FALSE(State(ID_WRITE_SEND_STX).enabled) << "no point yet";
    EXPECT_TRUE(State(ID_FILE_MANAGER).enabled);
    EditPattern(3);
    EXPECT_TRUE(State(ID_WRITE_SEND_STX).enabled);
    EXPECT_TRUE(State(ID_OFFLINE_WRITE_STX).enabled);
    Frame().m_bDataManager = false;
    EXPECT_FALSE(State(ID_WRITE_SEND_STX).enabled);
    EXPECT_FALSE(State(ID_FILE_MANAGER).enabled);

    CStitchPreView* preview = Frame().Preview();
    // The limit of 40 steps ends the loop even if CanZoomIn stays true; the check below then fails
    // instead of the test hanging.
    for (int i = 0; i < 40 && preview->CanZoomIn(); ++i)
        preview->ZoomIn();
    EXPECT_FALSE(State(ID_PREVW_ZOOMIN).enabled);
    EXPECT_TRUE(State(ID_PREVW_ZOOMOUT).enabled);

    const CommandState printPreview = State(ID_FILE_PRINT_PREVIEW);
    // No preview is open, so the command is available but not checked.
    EXPECT_TRUE(printPreview.enabled);
    EXPECT_FALSE(printPreview.checked);
}

// The design's Ctrl+Z and Ctrl+Y and the desktop's standard keys, each on its
// command, and no other shortcut anywhere in the window.
TEST_F(MainFrameRibbonTest, AcceleratorsAreTheDesignsAndTheDesktopsStandardKeys)
{
    // The keys of a command are compared as an ordered list, so on Redo Ctrl+Y must stay ahead of
    // Ctrl+Shift+Z.
    const std::pair<int, QStringList> expected[] = {
        {ID_EDIT_UNDO, {"Ctrl+Z"}},        {ID_EDIT_REDO, {"Ctrl+Y", "Ctrl+Shift+Z"}},
        {ID_FILE_NEW, {"Ctrl+N"}},         {ID_FILE_OPEN, {"Ctrl+O"}},
        {ID_FILE_SAVE, {"Ctrl+S"}},        {ID_FILE_SAVE_AS, {"Ctrl+Shift+S"}},
        {ID_FILE_PRINT, {"Ctrl+P"}},       {ID_APP_EXIT, {"Ctrl+Q"}},
        {ID_HELP, {"F1"}},
    };
    QStringList all;
    for (const auto& [id, keys] : expected) {
        // By default toString() gives the portable spelling, so the texts do not depend on the
        // user's language.
        QStringList onCommand;
        for (const QKeySequence& key : Frame().Router().Action(id)->shortcuts())
            onCommand << key.toString();
        EXPECT_EQ(onCommand, keys) << "command " << id;
        all << keys;
    }
    // An action can turn up both among the frame's children and in its own action list, so doubles
    // are removed. Both lists are sorted because the search does not follow the order of the
    // table.
    QStringList shortcuts;
    for (const QAction* action : Frame().findChildren<QAction*>())
        for (const QKeySequence& key : action->shortcuts())
            shortcuts << key.toString();
    for (const QAction* action : Frame().actions())
        for (const QKeySequence& key : action->shortcuts())
            shortcuts << key.toString();
    shortcuts.removeDuplicates();
    shortcuts.sort();
    all.sort();
    EXPECT_EQ(shortcuts, all);
    // A QShortcut object binds a key without an action and would not show up in the comparison
    // above.
    EXPECT_TRUE(Frame().findChildren<QShortcut*>().isEmpty());
}

// The keys are told where the commands are shown: in the tooltips (title,
// then the keys) and in the application menu's shortcut column.
TEST_F(MainFrameRibbonTest, ShortcutsAreShownWithTheirCommands)
{
    // The texts are looked for inside the tooltip, not compared whole. Cut has no keys, so the
    // line break follows its title at once, with no brackets between.
    const std::pair<int, const char*> tooltips[] = {
        {ID_EDIT_UNDO, "<b>Undo</b> (Ctrl+Z)"},
        {ID_EDIT_REDO, "<b>Redo</b> (Ctrl+Y, Ctrl+Shift+Z)"},
        {ID_HELP, "F1"},
        {ID_EDIT_CUT, "<b>Cut</b><br>"},
    };
    for (const auto& [id, text] : tooltips) {
        const QWidget* element = Ribbon().FindByID(id, false, true);
        ASSERT_NE(element, nullptr) << id;
        EXPECT_TRUE(element->toolTip().contains(text)) << element->toolTip().toStdString();
    }
    // The quick access toolbar's copy tells it too.
    EXPECT_TRUE(Ribbon().FindByID(ID_FILE_NEW, false)->toolTip().contains("(Ctrl+N)"));

    // In a menu text a tab divides the title from the shortcut column, and & marks the access key.
    // Separators carry no command and are left out.
    QStringList menu;
    for (const QAction* item : Ribbon().ApplicationMenu()->actions())
        if (!item->isSeparator())
            menu << item->text();
    for (const char* item : {"&New\tCtrl+N", "&Open...\tCtrl+O", "&Save\tCtrl+S", "Save &As...\tCtrl+Shift+S", "&Print\tCtrl+P"})
        EXPECT_TRUE(menu.contains(item)) << item << " in " << menu.join(" | ").toStdString();
}

}  // namespace
