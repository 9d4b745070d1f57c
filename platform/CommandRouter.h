#pragma once

#include <QObject>
#include <QTimer>
#include <map>
#include <vector>

#include "CommandTarget.h"
#include "ResourceModule.h"

class QAction;
class QMenu;
class QWidget;

// The links of the routing chain, in the order a command visits them.
enum class CommandLink { View, Document, Frame, Application };

// One QAction per command id, and the routing of commands and their updates
// through the chain view -> document -> frame -> application. The ribbon, the
// menus, the accelerators and tests all trigger the same actions, so a command
// reaches the same handler whichever way it was given.
//
//   router.AddTarget(CommandLink::View, view);        // a link may hold several targets
//   menu->addAction(router.Action(ids::ID_FILE_OPEN));
//   router.WatchMenu(menu);                           // state refreshed before it shows
//   router.Execute(ids::ID_EDIT_UNDO);                // what triggering the action does
//
// UpdateCommands() asks the chain for every action's state and applies it:
// the first target with an update handler decides; without one the command is
// enabled exactly when some target handles it. It runs after every command and
// before a watched menu shows; a change outside a command asks for it with
// RequestUpdate() (or a target's CommandStatesChanged()). Nothing polls. An
// action becomes checkable the first time its update reports it checked
// (ribbon check buttons may also set it checkable from the start).
class CommandRouter : public QObject {
    Q_OBJECT
public:
    explicit CommandRouter(ResourceModule resources, QObject* parent = nullptr);
    ~CommandRouter() override;

    // Adds target to a link of the chain. The targets of one link are asked
    // in the order of `order`, lower first, then in the order they were added.
    // A target is in one router at a time and leaves it when destroyed.
    void AddTarget(CommandLink link, CommandTarget* target, int order = 0);
    void RemoveTarget(CommandTarget* target);

    // The action of a command, created on first use with the command's texts:
    // text = tooltip title (or the prompt when there is none), status tip = the
    // prompt, tooltip = the title. Owned by the router.
    QAction* Action(int id);

    // Routes a command to the first target that handles it, then updates every
    // action. Returns false when no target handles it or it is disabled.
    bool Execute(int id);
    CommandState QueryState(int id) const;
    void UpdateCommands();
    // What some update handler reads may have changed: UpdateCommands() runs
    // once when the event loop next turns, however often this was called.
    void RequestUpdate();

    // Updates the actions each time menu is about to show.
    void WatchMenu(QMenu* menu);
    // The keyboard shortcuts, on the commands' own actions and active anywhere
    // in window: Ctrl+Z and Ctrl+Y for Undo and Redo, and the keys desktop
    // programs share: Ctrl+N, Ctrl+O, Ctrl+S, Ctrl+Shift+S, Ctrl+P, Ctrl+Q,
    // F1 and Ctrl+Shift+Z (Redo). Install them before the ribbon is built,
    // which shows them in its tooltips.
    void InstallAccelerators(QWidget* window);

    const ResourceModule& Resources() const { return m_resources; }

signals:
    // After a command ran (before the update pass).
    void CommandExecuted(int id);

private:
    // The first target of the chain that handles id, or nullptr.
    CommandTarget* Handler(int id) const;
    void ApplyTexts(QAction* action, int id) const;
    void ApplyState(QAction* action, const CommandState& state) const;

    struct ChainEntry {
        CommandLink link;
        int order;
        CommandTarget* target;
    };

    ResourceModule m_resources;
    std::vector<ChainEntry> m_chain;   // in the order a command visits them
    std::map<int, QAction*> m_actions;
    QTimer m_pendingUpdate;
};
