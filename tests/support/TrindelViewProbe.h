#pragma once

#include "view/TrindelView.h"
#include "view/ViewState.h"

// The editor view's state for tests and benchmarks: they put the view into a
// mode directly and read back what an input or a command left behind, where
// the program itself goes through the view's events and commands.
class TrindelViewProbe {
public:
    static ViewState& State(CTrindelView& view) { return view.m_state; }
    static const ViewState& State(const CTrindelView& view) { return view.m_state; }
};
