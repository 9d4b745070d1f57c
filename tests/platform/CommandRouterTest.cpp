/*
 * Exercises the command router with a chain of recording targets, one each for the view, document,
 * frame and application links. A test fills in which ids a target handles and how it answers state
 * queries, drives the router by a direct call, an action, a menu or a key, and then compares a
 * shared log with the expected target and id. The log keeps call order, so one comparison shows
 * both who ran and that nobody else did. Other tests read the texts and state that the router puts
 * on its actions.
 */
#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "QtPrinters.h"
#include "platform/CommandRouter.h"
#include "resources/CommandIds.h"

namespace {

// A chain link that handles a set of commands, records what reached it and
// optionally answers updates.
class RecordingTarget : public CommandTarget {
public:
    // Keeps a reference to the caller's log, so the log must outlive the target. Sharing one log
    // is what makes the order between targets visible.
    RecordingTarget(std::string name, std::vector<std::string>& log) : m_name(std::move(name)), m_log(log) {}

    std::set<int> handles;
    // Separate from handles on purpose: a target can answer updates for a command it doesn't run,
    // and run a command it has no update for.
    std::map<int, std::function<CommandState()>> updates;

    bool HasCommand(int id) const override { return handles.count(id) != 0; }
    // Writes the target's name and the numeric id, so the view receiving 57607 leaves "view
    // 57607".
    void OnCommand(int id) override { m_log.push_back(m_name + " " + std::to_string(id)); }
    bool OnUpdateCommand(int id, CommandState& state) override
    {
        const auto it = updates.find(id);
        // Returning false leaves state untouched and tells the router that this target has no
        // opinion, so that a later link may answer.
        if (it == updates.end())
            return false;
        state = it->second();
        return true;
    }

private:
    std::string m_name;
    std::vector<std::string>& m_log;
};

// The targets are added from the application down to the view, the reverse of the order in which
// the tests expect them to be asked. The link value passed to AddTarget must therefore set the
// precedence, not the order of the calls.
class CommandRouterTest : public ::testing::Test {
protected:
    CommandRouterTest()
    {
        router.AddTarget(CommandLink::Application, &application);
        router.AddTarget(CommandLink::Frame, &frame);
        router.AddTarget(CommandLink::Document, &document);
        router.AddTarget(CommandLink::View, &view);
    }

    // Declared ahead of the targets, which hold a reference to it. Members are destroyed in
    // reverse, so the router goes first, then the targets, and the log last.
    std::vector<std::string> log;
    RecordingTarget view{"view", log};
    RecordingTarget document{"document", log};
    RecordingTarget frame{"frame", log};
    RecordingTarget application{"application", log};
    CommandRouter router{ResourceModule::Editor()};
};

TEST_F(CommandRouterTest, CommandGoesToTheFirstLinkThatHandlesIt)
{
    // Printing is the case that matters: the view prints, the frame only
    // handles it while print preview is open.
    view.handles = {ids::ID_FILE_PRINT};
    frame.handles = {ids::ID_FILE_PRINT, ids::ID_LAYOUT_BOTH};
    document.handles = {ids::ID_FILE_SAVE};
    application.handles = {ids::ID_FILE_SAVE, ids::ID_APP_ABOUT};

    EXPECT_TRUE(router.Execute(ids::ID_FILE_PRINT));
    EXPECT_TRUE(router.Execute(ids::ID_FILE_SAVE));
    EXPECT_TRUE(router.Execute(ids::ID_LAYOUT_BOTH));
    EXPECT_TRUE(router.Execute(ids::ID_APP_ABOUT));
    // No target lists this id, so Execute returns false and the log below has four entries for
    // five calls.
    EXPECT_FALSE(router.Execute(ids::ID_HELP));

    EXPECT_EQ(log, (std::vector<std::string>{"view 57607", "document 57603", "frame 32785", "application 57664"}));
}

TEST_F(CommandRouterTest, MissingLinkIsSkipped)
{
    frame.handles = {ids::ID_EDIT_UNDO};
    view.handles = {ids::ID_EDIT_UNDO};
    // With the view gone the same id falls through to the frame; had it stayed, the log would read
    // "view 57643".
    router.RemoveTarget(&view);
    EXPECT_TRUE(router.Execute(ids::ID_EDIT_UNDO));
    EXPECT_EQ(log, std::vector<std::string>{"frame 57643"});
}

// A subsystem adds its handler to a link instead of having the frame forward
// to it: the link's targets are asked by their order, then as they were added.
TEST_F(CommandRouterTest, TargetsOfOneLinkAreAskedInTheirOrder)
{
    RecordingTarget print{"print", log};
    RecordingTarget backdrop{"backdrop", log};
    RecordingTarget first{"first", log};
    // Four targets of the frame link all claim printing, so each removal below uncovers the next
    // in line.
    for (RecordingTarget* target : {&frame, &print, &backdrop, &first})
        target->handles = {ids::ID_FILE_PRINT};
    backdrop.handles.insert(ids::ID_ILLUST_OPEN);
    view.handles = {ids::ID_ILLUST_OPEN};
    router.AddTarget(CommandLink::Frame, &print);
    router.AddTarget(CommandLink::Frame, &backdrop);
    // The order of -1 puts this target ahead of the frame, although it is added last. The targets
    // added without an order keep the sequence of their AddTarget calls.
    router.AddTarget(CommandLink::Frame, &first, -1);

    router.Execute(ids::ID_FILE_PRINT);
    router.RemoveTarget(&first);
    router.Execute(ids::ID_FILE_PRINT);
    router.RemoveTarget(&frame);
    router.Execute(ids::ID_FILE_PRINT);
    // The backdrop handles this id too and is still registered, but it sits on the frame link, and
    // the view link is asked before that.
    router.Execute(ids::ID_ILLUST_OPEN);
    EXPECT_EQ(log, (std::vector<std::string>{"first 57607", "frame 57607", "print 57607", "view 32829"}))
        << "the earlier link still goes first";
}

TEST_F(CommandRouterTest, DestroyedTargetLeavesTheChain)
{
    frame.handles = {ids::ID_EDIT_CUT};
    {
        RecordingTarget pane{"pane", log};
        pane.handles = {ids::ID_EDIT_CUT};
        // The pane is never removed by hand. Its destruction at the closing brace has to take it
        // out of the router, which would otherwise ask a dead object before reaching the frame.
        router.AddTarget(CommandLink::View, &pane);
    }
    EXPECT_TRUE(router.Execute(ids::ID_EDIT_CUT));
    EXPECT_EQ(log, std::vector<std::string>{"frame 57635"});
}

TEST_F(CommandRouterTest, TriggeringTheActionRoutesTheCommand)
{
    view.handles = {ids::ID_VIEW_ZOOMIN};
    frame.handles = {ids::ID_VIEW_ZOOMIN};
    router.Action(ids::ID_VIEW_ZOOMIN)->trigger();
    EXPECT_EQ(log, std::vector<std::string>{"view 32774"});
}

TEST_F(CommandRouterTest, ActionCarriesTheCommandTexts)
{
    QAction* open = router.Action(ids::ID_FILE_OPEN);
    EXPECT_EQ(open->text(), "Open");
    EXPECT_EQ(open->statusTip(), "Open an existing stitch data file");
    EXPECT_EQ(open->toolTip(), "Open");
    EXPECT_EQ(open->data().toInt(), ids::ID_FILE_OPEN);
    // Compares pointers: a second request must return the existing action, or menus and callers
    // would hold actions whose states drift apart.
    EXPECT_EQ(router.Action(ids::ID_FILE_OPEN), open) << "one action per command id";

    // No tooltip title of its own: the prompt stands in.
    EXPECT_EQ(router.Action(ids::ID_FILE_PRINT_SETUP)->text(), "Change the printer settings.");
    // A doubled ampersand is one ampersand for the user.
    EXPECT_EQ(router.Action(ids::ID_LAYOUT_BOTH)->toolTip(), "Left & Right");
    EXPECT_EQ(router.Action(ids::ID_LAYOUT_BOTH)->statusTip(), "Change the list view to the Left & Right format.");
}

TEST_F(CommandRouterTest, FirstUpdateHandlerDecidesElseAnyHandlerEnables)
{
    frame.handles = {ids::ID_WRITE_SEND_STX, ids::ID_PREVW_PLAY};
    // The application has the update handler, the frame the command: the
    // update handler still decides.
    application.updates[ids::ID_WRITE_SEND_STX] = [] { return CommandState{false, false}; };
    // The first value of CommandState is enabled, the second checked. View and frame disagree
    // here, and the checked result below shows that the view's answer is taken.
    view.updates[ids::ID_CHECK_GRID] = [] { return CommandState{true, true}; };
    frame.updates[ids::ID_CHECK_GRID] = [] { return CommandState{false, false}; };

    EXPECT_FALSE(router.QueryState(ids::ID_WRITE_SEND_STX).enabled);
    // The frame runs this command and nobody has an update for it, so having a handler is enough
    // to enable it.
    EXPECT_TRUE(router.QueryState(ids::ID_PREVW_PLAY).enabled);
    EXPECT_FALSE(router.QueryState(ids::ID_HELP).enabled) << "nobody handles it";
    EXPECT_TRUE(router.QueryState(ids::ID_CHECK_GRID).checked);
    // The frame would handle the command, but the application's update says disabled. Execute has
    // to consult the state before it dispatches, which is why the log stays empty.
    EXPECT_FALSE(router.Execute(ids::ID_WRITE_SEND_STX)) << "a disabled command does not run";
    EXPECT_TRUE(log.empty());
}

TEST_F(CommandRouterTest, StateIsAppliedAfterEachCommand)
{
    bool grid = false;
    view.handles = {ids::ID_CHECK_GRID};
    // Captures grid by reference, so changing the variable changes the answer at the next update
    // pass.
    view.updates[ids::ID_CHECK_GRID] = [&grid] { return CommandState{true, grid}; };
    frame.handles = {ids::ID_EDIT_UNDO};
    frame.updates[ids::ID_EDIT_UNDO] = [&grid] { return CommandState{grid, false}; };
    QAction* gridAction = router.Action(ids::ID_CHECK_GRID);
    QAction* undo = router.Action(ids::ID_EDIT_UNDO);
    // No command has run yet. A new QAction is enabled by default, so the disabled undo shows that
    // the router applies the state when it creates the action.
    EXPECT_FALSE(gridAction->isChecked());
    EXPECT_FALSE(undo->isEnabled());

    grid = true;
    // Running one command refreshes the others as well: undo becomes enabled although it was not
    // the command executed.
    router.Execute(ids::ID_CHECK_GRID);
    EXPECT_TRUE(gridAction->isCheckable());
    EXPECT_TRUE(gridAction->isChecked());
    EXPECT_TRUE(undo->isEnabled());

    // A check button clicked by the user toggles itself; the update pass puts
    // back what the handler says.
    grid = true;
    gridAction->trigger();
    EXPECT_TRUE(gridAction->isChecked());
}

TEST_F(CommandRouterTest, MenuAndRequestRefreshTheState)
{
    bool enabled = false;
    int updates = 0;
    frame.handles = {ids::ID_FILE_MANAGER};
    frame.updates[ids::ID_FILE_MANAGER] = [&] {
        ++updates;
        return CommandState{enabled, false};
    };

    QMenu menu;
    menu.addAction(router.Action(ids::ID_FILE_MANAGER));
    router.WatchMenu(&menu);
    EXPECT_FALSE(router.Action(ids::ID_FILE_MANAGER)->isEnabled());

    enabled = true;
    // Emitting the signal by hand stands for the user opening the menu, and the watched menu must
    // refresh its actions before it appears.
    emit menu.aboutToShow();
    EXPECT_TRUE(router.Action(ids::ID_FILE_MANAGER)->isEnabled());

    // Requests are gathered into one update when the event loop turns.
    enabled = false;
    // Earlier passes have already counted, so the counter starts again for the three requests.
    updates = 0;
    for (int i = 0; i < 3; ++i)
        router.RequestUpdate();
    EXPECT_TRUE(router.Action(ids::ID_FILE_MANAGER)->isEnabled()) << "not before the loop turns";
    EXPECT_TRUE(QTest::qWaitFor([&] { return !router.Action(ids::ID_FILE_MANAGER)->isEnabled(); }, 2000));
    // Gives any further queued update the chance to run; without this a second pass could arrive
    // after the count was checked.
    QCoreApplication::processEvents();
    EXPECT_EQ(updates, 1);
}

TEST_F(CommandRouterTest, ShortcutsReachTheSameHandlersAndFollowTheUpdates)
{
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int id;
    };
    const Case cases[] = {
        {Qt::Key_Z, Qt::ControlModifier, ids::ID_EDIT_UNDO},
        {Qt::Key_Y, Qt::ControlModifier, ids::ID_EDIT_REDO},
        {Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier, ids::ID_EDIT_REDO},
        {Qt::Key_N, Qt::ControlModifier, ids::ID_FILE_NEW},
        {Qt::Key_O, Qt::ControlModifier, ids::ID_FILE_OPEN},
        {Qt::Key_S, Qt::ControlModifier, ids::ID_FILE_SAVE},
        {Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier, ids::ID_FILE_SAVE_AS},
        {Qt::Key_P, Qt::ControlModifier, ids::ID_FILE_PRINT},
        {Qt::Key_Q, Qt::ControlModifier, ids::ID_APP_EXIT},
        {Qt::Key_F1, Qt::NoModifier, ids::ID_HELP},
    };
    for (const Case& c : cases)
        frame.handles.insert(c.id);
    // Cut has a handler, so the empty log after Ctrl+X means that the key is unbound and not that
    // the command went unanswered.
    frame.handles.insert(ids::ID_EDIT_CUT);
    QMainWindow window;
    router.InstallAccelerators(&window);
    router.UpdateCommands();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // Qt delivers window shortcuts to the active window, so being exposed is not enough for the
    // key clicks below.
    window.activateWindow();
    for (const Case& c : cases) {
        // Cleared for each key, so a key that runs nothing or runs two commands fails on its own
        // case.
        log.clear();
        QTest::keyClick(&window, c.key, c.modifiers);
        EXPECT_EQ(log, std::vector<std::string>{"frame " + std::to_string(c.id)})
            << QKeySequence(c.key | c.modifiers).toString().toStdString();
    }
    log.clear();
    QTest::keyClick(&window, Qt::Key_X, Qt::ControlModifier);
    EXPECT_TRUE(log.empty()) << "Ctrl+X is no accelerator";

    // A command its update disables takes no key either.
    frame.updates[ids::ID_FILE_SAVE] = [] { return CommandState{false, false}; };
    // The handler was replaced after the last pass, so another pass is needed to carry its answer
    // to the action. The log is still empty from the Ctrl+X check.
    router.UpdateCommands();
    QTest::keyClick(&window, Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(log.empty()) << "a disabled Save ran by its key";
}

TEST_F(CommandRouterTest, ExecutedSignalNamesTheCommand)
{
    application.handles = {ids::ID_APP_ABOUT};
    // The spy records from its construction on, so it must exist before the command runs.
    QSignalSpy spy(&router, &CommandRouter::CommandExecuted);
    router.Execute(ids::ID_APP_ABOUT);
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).toInt(), ids::ID_APP_ABOUT);
}

}  // namespace
