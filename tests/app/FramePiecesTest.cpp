#include <gtest/gtest.h>

#include <QComboBox>
#include <QAbstractItemView>
#include <QDockWidget>
#include <QLabel>
#include <QMainWindow>
#include <QTest>

#include "QtPrinters.h"
#include "app/MainStatusBar.h"
#include "app/PaneLayout.h"
#include "app/QuickAccessPrune.h"
#include "app/SpacingCombo.h"
#include "platform/ResourceModule.h"
#include "platform/ribbon/RibbonComboBox.h"
#include "resources/CommandIds.h"

namespace {

using namespace ids;

// --- Status bar ------------------------------------------------------------------

TEST(PointStatusText, NumberWidthAndLengthAreRightAligned)
{
    // The number is padded to two places, so 7 gets an extra space and 497 simply runs wider.
    // Width and length use a field of five characters with one decimal.
    EXPECT_EQ(CMainStatusBar::NumberText(7), "No.  7");
    EXPECT_EQ(CMainStatusBar::NumberText(497), "No. 497");
    // Width turns the sign round and counts 0.2 mm a unit: 10 gives -2.0 and -22 gives 4.4. Zero
    // must come out without a minus sign.
    EXPECT_EQ(CMainStatusBar::WidthText(10), "W :  -2.0 mm");
    EXPECT_EQ(CMainStatusBar::WidthText(-22), "W :   4.4 mm");
    EXPECT_EQ(CMainStatusBar::WidthText(0), "W :   0.0 mm");
    // Length counts six units to the millimetre: 30 / 6 = 5.0, and 1855 / 6 = 309.17 is rounded to
    // 309.2.
    EXPECT_EQ(CMainStatusBar::LengthText(30), "L :   5.0 mm");
    EXPECT_EQ(CMainStatusBar::LengthText(1855), "L : 309.2 mm");
}

class StatusBarTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The window takes ownership of the bar and of the central widget, so the raw pointer
        // needs no delete and is valid as long as the window lives.
        statusBar = new CMainStatusBar(ResourceModule::Editor());
        window.setStatusBar(statusBar);
        window.setCentralWidget(new QWidget);
        window.resize(700, 300);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    QMainWindow window;
    CMainStatusBar* statusBar = nullptr;
};

TEST_F(StatusBarTest, PointPanesShowAndClearThePoint)
{
    for (int id : {CMainStatusBar::kNumberPane, CMainStatusBar::kWidthPane, CMainStatusBar::kLengthPane})
        EXPECT_EQ(statusBar->PaneText(id), "") << id;
    // The end and extended panes start with one space, not an empty text. Clearing the point must
    // leave the end pane's space in place.
    EXPECT_EQ(statusBar->PaneText(CMainStatusBar::kEndPane), " ");
    EXPECT_EQ(statusBar->PaneText(CMainStatusBar::kExtendedPane), " ");

    statusBar->ShowPointStatus(7, 10, 30);
    EXPECT_EQ(statusBar->PaneText(CMainStatusBar::kNumberPane), "No.  7");
    EXPECT_EQ(statusBar->PaneText(CMainStatusBar::kWidthPane), "W :  -2.0 mm");
    EXPECT_EQ(statusBar->PaneText(CMainStatusBar::kLengthPane), "L :   5.0 mm");

    statusBar->ClearPointStatus();
    EXPECT_EQ(statusBar->PaneText(CMainStatusBar::kNumberPane), "");
    EXPECT_EQ(statusBar->PaneText(CMainStatusBar::kLengthPane), "");
    EXPECT_EQ(statusBar->PaneText(CMainStatusBar::kEndPane), " ");
}

TEST_F(StatusBarTest, PanesStandLeftInOrderAndTheExtendedPaneRight)
{
    statusBar->ShowPointStatus(12, 3, 40);
    QTest::qWait(10);
    // Starting at -1 lets the first pane begin at 0. QRect::right() is the last pixel inside the
    // pane, so panes that touch still pass, while an overlap of one pixel fails.
    int x = -1;
    for (int id : {CMainStatusBar::kNumberPane, CMainStatusBar::kWidthPane, CMainStatusBar::kLengthPane,
                   CMainStatusBar::kEndPane}) {
        const QRect pane = statusBar->Pane(id)->geometry();
        EXPECT_GT(pane.left(), x) << id;
        x = pane.right();
    }
    EXPECT_GT(statusBar->Pane(CMainStatusBar::kExtendedPane)->geometry().left(), statusBar->width() / 2);
    // The separators stand between the point panes.
    EXPECT_GE(statusBar->findChildren<QFrame*>().size(), 3);
    EXPECT_EQ(statusBar->PaneLabel(CMainStatusBar::kNumberPane), "Number");
    EXPECT_EQ(statusBar->PaneLabel(CMainStatusBar::kExtendedPane), "Extended");
}

TEST_F(StatusBarTest, PromptTakesThePlaceOfTheLeftPanesOnly)
{
    // QStatusBar hides its normal widgets while a message is shown and leaves the permanent ones
    // alone, so the extended pane has to be added as a permanent one.
    statusBar->showMessage("Set Start Point.");
    EXPECT_FALSE(statusBar->Pane(CMainStatusBar::kNumberPane)->isVisible());
    EXPECT_TRUE(statusBar->Pane(CMainStatusBar::kExtendedPane)->isVisible());
    statusBar->clearMessage();
    EXPECT_TRUE(statusBar->Pane(CMainStatusBar::kNumberPane)->isVisible());
}

// --- Spacing combo ---------------------------------------------------------------------

TEST(SpacingCombo, ItemsRunFromMinusFiveToFiveMillimetres)
{
    // Item i stands for the spacing i - 30, in sixths of a millimetre: item 1 is -29 / 6 = -4.83,
    // shown as -4.8. The texts are padded to seven characters.
    EXPECT_EQ(spacing_combo::ItemText(0), "   -5.0");
    EXPECT_EQ(spacing_combo::ItemText(1), "   -4.8");
    EXPECT_EQ(spacing_combo::ItemText(30), "    0.0");
    EXPECT_EQ(spacing_combo::ItemText(60), "    5.0");
    // Items outside 0 to 60 give the spacing 0, which is also the result for item 30.
    const struct {
        int item;
        int spacing;
    } cases[] = {{0, -30}, {30, 0}, {60, 30}, {61, 0}, {-1, 0}, {1000, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(spacing_combo::SpacingOfItem(c.item), c.spacing) << "item " << c.item;
}

TEST(SpacingCombo, FillingTwiceKeepsSixtyOneItemsWithTheZeroSelected)
{
    CRibbonComboBox combo(36, false);
    spacing_combo::Fill(combo);
    // The second fill must replace the items, not append to them (that would make 122), and must
    // move the selection from 5 back to the zero at 30.
    combo.setCurrentIndex(5);
    spacing_combo::Fill(combo);
    EXPECT_EQ(combo.count(), 61);
    EXPECT_EQ(combo.currentIndex(), 30);
    EXPECT_EQ(combo.DropDownHeight(), 280);
    // Select takes a spacing, not an index: -30 lands on item 0 and 30 on item 60.
    spacing_combo::Select(combo, -30);
    EXPECT_EQ(combo.currentIndex(), 0);
    spacing_combo::Select(combo, 30);
    EXPECT_EQ(combo.currentIndex(), 60);
}

// The box keeps its fixed width, and is as high as a box of the same items
// sized the usual way.
TEST(SpacingCombo, BoxIsAsHighAsAnyComboBoxOfItsItems)
{
    CRibbonComboBox combo(36, false);
    const int width = combo.width();
    spacing_combo::Fill(combo);
    QComboBox usual;
    spacing_combo::Fill(usual);
    EXPECT_EQ(combo.sizeHint().height(), usual.sizeHint().height());
    EXPECT_EQ(combo.minimumSizeHint().height(), usual.minimumSizeHint().height());
    EXPECT_EQ(combo.width(), width);
}

TEST(SpacingCombo, DropDownListIsAbout280PixelsHigh)
{
    QWidget window;
    auto* combo = new CRibbonComboBox(36, false, &window);
    spacing_combo::Fill(*combo);
    window.resize(200, 100);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    combo->showPopup();
    QTest::qWait(20);
    QWidget* popup = combo->view()->window();
    ASSERT_TRUE(popup->isVisible());
    EXPECT_LE(popup->height(), 280);
    // 280 is an upper limit. The popup may fall short of it by less than two rows, which leaves
    // room for a height rounded to whole rows.
    EXPECT_GT(popup->height(), 280 - 2 * combo->view()->sizeHintForRow(0));
    // The list is wide enough for its texts although the box is narrow.
    EXPECT_GE(combo->view()->width(), combo->view()->sizeHintForColumn(0));
    combo->hidePopup();
}

// --- Prune -------------------------------------------------------------------------------

TEST(QuickAccessPrune, TransferCommandsGoAndTheOthersKeepTheirOrder)
{
    // Sixteen commands, two of them for transfer. Those two are not the only ones that can go: in
    // the second call below ID_HELP is dropped as well.
    const QList<int> fromResource{ID_FILE_NEW,    ID_FILE_OPEN,       ID_FILE_SAVE_AS, ID_CHECK_STNUM,
                                  ID_VIEW_ZOOMIN, ID_VIEW_ZOOMOUT,    ID_VIEW_MYSIZE,  ID_PREVW_PLAY,
                                  ID_EDIT_SWITCH, ID_EDIT_LOCKSTITCH, ID_EDIT_UNDO,    ID_EDIT_REDO,
                                  ID_EDIT_INSERT_BETWEEN, ID_EDIT_CUT, ID_REMOTE_LINK_STX, ID_OFFLINE_WRITE_STX};
    // Built from the input itself, so the loss of any other command or a change of order fails
    // too.
    QList<int> expected = fromResource;
    expected.removeAll(ID_REMOTE_LINK_STX);
    expected.removeAll(ID_OFFLINE_WRITE_STX);
    EXPECT_EQ(PruneQuickAccessCommands(fromResource), expected);

    // The toolbar's own order counts, not the order of the allowed list.
    EXPECT_EQ(PruneQuickAccessCommands({ID_PREVW_STOP, ID_OFFLINE_WRITE_STX, ID_FILE_NEW, ID_HELP, ID_EDIT_CUT}),
              (QList<int>{ID_PREVW_STOP, ID_FILE_NEW, ID_EDIT_CUT}));
    EXPECT_TRUE(PruneQuickAccessCommands({}).isEmpty());
}

TEST(QuickAccessPrune, KeepsAtMostTwentyFourCommands)
{
    // Three rounds of ten commands make 30 entries. The first 24 stay, two whole rounds and four
    // commands of the third, so repeated commands are kept and count towards the limit.
    QList<int> many;
    for (int round = 0; round < 3; ++round)
        for (int id : {ID_FILE_NEW, ID_FILE_OPEN, ID_EDIT_UNDO, ID_EDIT_REDO, ID_EDIT_CUT, ID_PREVW_STOP, ID_SET_DETAIL,
                       ID_FILE_MANAGER, ID_ILLUST_ERASE, ID_PREVW_MIDSPEED})
            many.append(id);
    const QList<int> kept = PruneQuickAccessCommands(many);
    EXPECT_EQ(kept.size(), 24);
    EXPECT_EQ(kept, many.mid(0, 24));
}

// --- Layouts -----------------------------------------------------------------------------

class PaneLayoutTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        window.setCentralWidget(new QWidget);
        // Both docks are children of the window but are not yet added to a dock area;
        // ApplyPaneLayout has to do that.
        list = new QDockWidget("list", &window);
        list->setWidget(new QWidget);
        preview = new QDockWidget("preview", &window);
        preview->setWidget(new QWidget);
        window.resize(1000, 700);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    void Apply(int command)
    {
        // PaneLayoutFor gives no value for a command without a layout. A failed ASSERT leaves this
        // helper, not the test that called it.
        const auto layout = PaneLayoutFor(command);
        ASSERT_TRUE(layout.has_value());
        ApplyPaneLayout(window, *list, *preview, *layout);
        // Dock sizes settle in the event loop, so they are read after this wait.
        QTest::qWait(20);
    }
    QMainWindow window;
    QDockWidget* list = nullptr;
    QDockWidget* preview = nullptr;
};

TEST_F(PaneLayoutTest, EachLayoutDocksThePanesAtTheirSides)
{
    const struct {
        int command;
        Qt::DockWidgetArea listArea;
        Qt::DockWidgetArea previewArea;
    } cases[] = {
        {ID_LAYOUT_BOTH, Qt::LeftDockWidgetArea, Qt::RightDockWidgetArea},
        {ID_LAYOUT_LEFT_BOTTOM, Qt::LeftDockWidgetArea, Qt::BottomDockWidgetArea},
        {ID_LAYOUT_RIGHT_BOTTOM, Qt::RightDockWidgetArea, Qt::BottomDockWidgetArea},
    };
    // The cases run on one window, so a later layout has to rearrange the panes as the one before
    // left them.
    for (const auto& c : cases) {
        Apply(c.command);
        EXPECT_EQ(window.dockWidgetArea(list), c.listArea) << c.command;
        EXPECT_EQ(window.dockWidgetArea(preview), c.previewArea) << c.command;
        EXPECT_EQ(list->width(), 220) << c.command;
        // Which size is fixed depends on the side: a preview at the bottom gets its height (170),
        // one at the right its width (180). The list is 220 wide in all three cases.
        if (c.previewArea == Qt::BottomDockWidgetArea) {
            EXPECT_EQ(preview->height(), 170) << c.command;
            // The list pane, docked first, keeps the full height of its side.
            EXPECT_GE(list->geometry().bottom(), preview->geometry().bottom()) << c.command;
            EXPECT_FALSE(preview->geometry().intersects(list->geometry())) << c.command;
        } else {
            EXPECT_EQ(preview->width(), 180) << c.command;
        }
    }
}

TEST_F(PaneLayoutTest, ALayoutBringsBackAClosedPane)
{
    Apply(ID_LAYOUT_BOTH);
    // Closing hides a dock but does not delete it, so the next layout must show it again besides
    // docking it.
    preview->close();
    list->close();
    ASSERT_FALSE(preview->isVisible());
    Apply(ID_LAYOUT_LEFT_BOTTOM);
    EXPECT_TRUE(list->isVisible());
    EXPECT_TRUE(preview->isVisible());
    EXPECT_FALSE(PaneLayoutFor(ID_EDIT_CUT).has_value());
}

}  // namespace
