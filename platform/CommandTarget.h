#pragma once

class CommandRouter;

// One target of the command routing chain (view, document, frame,
// application; see CommandRouter). A command goes to the first target in the
// chain that has a handler for it. Its update goes to the first target that
// has an update handler for it; when no target has one, the command is
// enabled exactly when some target handles it.
struct CommandState {
    bool enabled = true;
    bool checked = false;
};

class CommandTarget {
public:
    CommandTarget() = default;
    CommandTarget(const CommandTarget&) = delete;
    CommandTarget& operator=(const CommandTarget&) = delete;
    // Leaves the router it was added to.
    virtual ~CommandTarget();

    virtual bool HasCommand(int id) const = 0;
    // Called only when HasCommand(id).
    virtual void OnCommand(int id) = 0;
    // Sets the state and returns true when this target has an update handler for id.
    virtual bool OnUpdateCommand(int /*id*/, CommandState& /*state*/) { return false; }

protected:
    // Something this target's update handlers read changed outside one of its
    // commands (an edit with the mouse, a zoom by gesture): the router updates
    // every state once the event loop turns. After a command it does so anyway.
    void CommandStatesChanged();

private:
    friend class CommandRouter;
    CommandRouter* m_pRouter = nullptr;
};
