#pragma once

// One link of the command routing chain (view, document, frame, application).
// A command goes to the first target in the chain that has a handler for it.
// Its update goes to the first target that has an update handler for it; when
// no target has one, the command is enabled exactly when some target handles it.
struct CommandState {
    bool enabled = true;
    bool checked = false;
};

class CommandTarget {
public:
    virtual ~CommandTarget() = default;

    virtual bool HasCommand(int id) const = 0;
    // Called only when HasCommand(id).
    virtual void OnCommand(int id) = 0;
    // Sets the state and returns true when this target has an update handler for id.
    virtual bool OnUpdateCommand(int /*id*/, CommandState& /*state*/) { return false; }
};
