#include <csignal>

#include <QContextMenuEvent>
#include <QDockWidget>
#include <QMenu>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include "AppFixture.h"
#include "app/SessionEnd.h"
#include "panes/StitchListView.h"
#include "panes/StitchPreView.h"
#include "platform/ribbon/RibbonBar.h"
#include "resources/CommandIds.h"

namespace {

using namespace ids;

// The window as the user leaves it is the window the next start shows.
class WindowLayoutTest : public AppFixture {
protected:
    void SetUp() override
    {
        PlaceBrevik();   // no start-up message in the way
        ASSERT_TRUE(Start());
    }
    // The user closes the window and starts the editor again.
    void Restart()
    {
        ASSERT_TRUE(Frame().close());
        Stop();
        ASSERT_TRUE(Start());
        QApplication::processEvents();
    }
    CRibbonBar& Ribbon() { return *Frame().RibbonBar(); }
    QDockWidget& List() { return *Frame().StitchList(); }
    QDockWidget& Preview() { return *Frame().Preview(); }
    QRect Available() const { return QGuiApplication::primaryScreen()->availableGeometry(); }
    // The element's context menu as the user opens it: whether it offers to
    // add the command to the toolbar, which it then does.
    bool AddedFromContextMenu(int id)
    {
        QWidget* element = Ribbon().FindByID(id, false, true);
        if (!element)
            return false;
        bool offered = false;
        QTimer::singleShot(0, [&offered] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu)
                return;
            QAction* add = menu->actions().value(0);
            offered = add && add->isEnabled();
            if (offered)
                add->trigger();
            menu->close();
        });
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(1, 1), element->mapToGlobal(QPoint(1, 1)));
        QApplication::sendEvent(element, &event);
        return offered;
    }

    const QList<int> firstRunQuickAccess{ID_FILE_NEW,    ID_FILE_OPEN,       ID_FILE_SAVE_AS, ID_CHECK_STNUM,
                                         ID_VIEW_ZOOMIN, ID_VIEW_ZOOMOUT,    ID_VIEW_MYSIZE,  ID_PREVW_PLAY,
                                         ID_EDIT_SWITCH, ID_EDIT_LOCKSTITCH, ID_EDIT_UNDO,    ID_EDIT_REDO,
                                         ID_EDIT_INSERT_BETWEEN, ID_EDIT_CUT};
};

TEST_F(WindowLayoutTest, SizePlacePanesAndQuickAccessAreKept)
{
    Frame().setGeometry(QRect(Available().topLeft() + QPoint(30, 20), QSize(760, 540)));
    Frame().ApplyLayout(ID_LAYOUT_RIGHT_BOTTOM);
    Frame().resizeDocks({&List()}, {260}, Qt::Horizontal);
    Preview().close();
    Ribbon().RemoveFromQuickAccess(ID_EDIT_CUT);
    Ribbon().AddToQuickAccess(ID_EDIT_EMPHASIZE);
    const QRect geometry = Frame().geometry();
    QList<int> quickAccess = firstRunQuickAccess;
    quickAccess.removeAll(ID_EDIT_CUT);
    quickAccess.append(ID_EDIT_EMPHASIZE);
    ASSERT_EQ(Ribbon().QuickAccessCommands(), quickAccess);

    Restart();
    EXPECT_EQ(Frame().geometry(), geometry);
    EXPECT_EQ(Frame().dockWidgetArea(&List()), Qt::RightDockWidgetArea);
    EXPECT_FALSE(List().isFloating());
    EXPECT_EQ(List().width(), 260);
    EXPECT_FALSE(Preview().isVisible()) << "a closed pane stays closed";
    EXPECT_EQ(Ribbon().QuickAccessCommands(), quickAccess);

    // A layout command still brings the closed pane back.
    Frame().ApplyLayout(ID_LAYOUT_BOTH);
    EXPECT_TRUE(Preview().isVisible());
}

// The system ends the editor without the close the user makes: at the end of
// the session (after its request to save the work) and by a termination signal.
TEST_F(WindowLayoutTest, TheLayoutIsKeptWhenTheSystemEndsTheEditor)
{
    int endedBy = 0;
    endBySignal = [&](int number) { endedBy = number; };
    const struct {
        const char* how;
        std::function<void()> end;
    } cases[] = {
        {"the session's end", [this] {
             app->SessionEnd()->EndNow();
             EXPECT_TRUE(Frame().close());
         }},
        {"SIGTERM", [&] {
             ::raise(SIGTERM);
             EXPECT_TRUE(QTest::qWaitFor([&] { return endedBy == SIGTERM; }, 5000));
         }},
    };
    for (const auto& c : cases) {
        Frame().ApplyLayout(ID_LAYOUT_RIGHT_BOTTOM);
        Frame().resizeDocks({&List()}, {250}, Qt::Horizontal);
        Ribbon().RemoveFromQuickAccess(ID_EDIT_CUT);
        c.end();
        Stop();
        ASSERT_TRUE(Start());
        QApplication::processEvents();
        EXPECT_EQ(Frame().dockWidgetArea(&List()), Qt::RightDockWidgetArea) << c.how;
        EXPECT_EQ(List().width(), 250) << c.how;
        EXPECT_FALSE(Ribbon().QuickAccessCommands().contains(ID_EDIT_CUT)) << c.how;
        Frame().ApplyLayout(ID_LAYOUT_BOTH);
        Ribbon().AddToQuickAccess(ID_EDIT_CUT);
    }
}

TEST_F(WindowLayoutTest, AMaximisedWindowAndAFloatingPaneAreKept)
{
    List().setFloating(true);
    List().setGeometry(QRect(Available().topLeft() + QPoint(100, 80), QSize(240, 300)));
    Frame().showMaximized();
    QApplication::processEvents();

    Restart();
    EXPECT_TRUE(Frame().isMaximized());
    EXPECT_TRUE(List().isFloating());
    EXPECT_EQ(List().size(), QSize(240, 300));
}

// A window left on a monitor that is gone comes back where it can be seen.
TEST_F(WindowLayoutTest, AWindowOrPaneOffTheScreensComesBackOnOne)
{
    Frame().setGeometry(QRect(Available().bottomRight() + QPoint(3000, 2000), QSize(700, 500)));
    List().setFloating(true);
    List().setGeometry(QRect(Available().topLeft() - QPoint(4000, 4000), QSize(240, 300)));

    Restart();
    EXPECT_TRUE(Available().contains(Frame().geometry())) << "the window lies on the screen";
    ASSERT_TRUE(List().isFloating());
    EXPECT_TRUE(Available().intersects(List().frameGeometry())) << "the floating pane can be reached";
}

TEST_F(WindowLayoutTest, DamagedValuesGiveTheFirstRunLayout)
{
    const QSize firstRun = Frame().size();
    Frame().ApplyLayout(ID_LAYOUT_LEFT_BOTTOM);
    Frame().close();
    Stop();
    for (const char* key : {"Workspace/MainWindow", "Workspace/Panes", "Workspace/QuickAccess"})
        WriteSetting(key, "@@not a layout, 1, x");

    ASSERT_TRUE(Start());
    EXPECT_EQ(Frame().size(), firstRun);
    EXPECT_EQ(Frame().dockWidgetArea(&List()), Qt::LeftDockWidgetArea);
    EXPECT_EQ(Frame().dockWidgetArea(&Preview()), Qt::RightDockWidgetArea);
    EXPECT_TRUE(Preview().isVisible());
    EXPECT_EQ(Ribbon().QuickAccessCommands(), firstRunQuickAccess);
}

// Only what the next start keeps can be added; the speed slider's copy lasts
// for the run.
TEST_F(WindowLayoutTest, TheContextMenuAddsOnlyWhatTheNextStartKeeps)
{
    const struct {
        int id;
        bool offered;
        bool keptAtNextStart;
    } cases[] = {
        {ID_EDIT_EMPHASIZE, true, true},   {ID_PREVW_STOP, true, true},   {ID_EDIT_COPY, false, false},
        {ID_CHECK_GRID, false, false},     {ID_ILLUST_OPEN, false, false}, {ID_PREVW_SLIDER, true, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AddedFromContextMenu(c.id), c.offered) << c.id;
        EXPECT_EQ(Ribbon().QuickAccessCommands().contains(c.id), c.offered) << c.id;
    }
    EXPECT_NE(Ribbon().VisibleSlider(ID_PREVW_SLIDER), Ribbon().RibbonSlider(ID_PREVW_SLIDER))
        << "the slider's copy stands in the toolbar";

    Restart();
    for (const auto& c : cases)
        EXPECT_EQ(Ribbon().QuickAccessCommands().contains(c.id), c.keptAtNextStart) << c.id;
}

// The prune still runs over the kept toolbar: a transfer command written into
// the settings never gets a button.
TEST_F(WindowLayoutTest, TheKeptQuickAccessToolbarIsPrunedAtStartUp)
{
    Frame().close();
    Stop();
    WriteSetting("Workspace/QuickAccess", QStringLiteral("%1 %2 %3").arg(ID_EDIT_UNDO).arg(ID_REMOTE_LINK_STX).arg(ID_FILE_NEW));
    ASSERT_TRUE(Start());
    EXPECT_EQ(Ribbon().QuickAccessCommands(), (QList<int>{ID_EDIT_UNDO, ID_FILE_NEW}));
}

}  // namespace
