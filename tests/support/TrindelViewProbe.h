#pragma once

#include "view/BackdropPicture.h"
#include "view/ScrollOutline.h"
#include "view/TrindelView.h"
#include "view/ViewState.h"

// The editor view's state for tests and benchmarks: they put the view into a
// mode directly and read back what an input or a command left behind, where
// the program itself goes through the view's events and commands.
class TrindelViewProbe {
public:
    static ViewState& State(CTrindelView& view) { return view.m_state; }
    static const ViewState& State(const CTrindelView& view) { return view.m_state; }
    // The backdrop picture, or nullptr.
    static const BackdropPicture* Backdrop(const CTrindelView& view) { return view.m_imgIllust.get(); }
    // The scroll outline with its wheel timer, which a test ticks itself.
    static CScrollOutline& ScrollOutline(CTrindelView& view) { return *view.m_pScrollOutline; }
};
