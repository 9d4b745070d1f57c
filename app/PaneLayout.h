#pragma once

#include <QSize>
#include <Qt>
#include <optional>

class QDockWidget;
class QMainWindow;

// The three window layouts of the two docking panes.
struct PaneDock {
    Qt::DockWidgetArea area = Qt::LeftDockWidgetArea;
    QSize size;   // the docked width (left, right) or height (bottom) is what counts
};

struct PaneLayout {
    PaneDock list;
    PaneDock preview;
};

// The layout of a layout command (ID_LAYOUT_BOTH, ID_LAYOUT_LEFT_BOTTOM,
// ID_LAYOUT_RIGHT_BOTTOM); nothing for any other id.
std::optional<PaneLayout> PaneLayoutFor(int command);

// Hides both panes, docks the list pane and then the preview pane to their
// sides at their sizes, and shows both again in the same order, so a layout
// also brings back a pane the user closed.
void ApplyPaneLayout(QMainWindow& frame, QDockWidget& list, QDockWidget& preview, const PaneLayout& layout);
