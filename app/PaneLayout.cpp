/*
 * Looks up where the list and preview panes go for a layout command, then moves them there.
 * PaneLayoutFor only picks the areas and sizes and touches no window; ApplyPaneLayout takes its
 * result and works in passes over both panes: hide, dock, show, resize.
 */
#include "PaneLayout.h"

#include <QDockWidget>
#include <QMainWindow>

#include "resources/CommandIds.h"

std::optional<PaneLayout> PaneLayoutFor(int command)
{
    switch (command) {
    case ids::ID_LAYOUT_BOTH:
        return PaneLayout{{Qt::LeftDockWidgetArea, {220, 300}}, {Qt::RightDockWidgetArea, {180, 300}}};
    case ids::ID_LAYOUT_LEFT_BOTTOM:
        return PaneLayout{{Qt::LeftDockWidgetArea, {220, 300}}, {Qt::BottomDockWidgetArea, {300, 170}}};
    case ids::ID_LAYOUT_RIGHT_BOTTOM:
        return PaneLayout{{Qt::RightDockWidgetArea, {220, 300}}, {Qt::BottomDockWidgetArea, {300, 170}}};
    default:
        return std::nullopt;
    }
}

namespace {

void Dock(QMainWindow& frame, QDockWidget& pane, const PaneDock& dock)
{
    // A pane floating as its own window returns to the frame before it gets its area.
    pane.setFloating(false);
    frame.addDockWidget(dock.area, &pane);
}

void Resize(QMainWindow& frame, QDockWidget& pane, const PaneDock& dock)
{
    // A side dock can change only its width and a bottom dock only its height, so one number of
    // the size is used: {220, 300} on the left passes 220, {300, 170} at the bottom passes 170.
    const bool sideways = dock.area == Qt::LeftDockWidgetArea || dock.area == Qt::RightDockWidgetArea;
    frame.resizeDocks({&pane}, {sideways ? dock.size.width() : dock.size.height()},
                      sideways ? Qt::Horizontal : Qt::Vertical);
}

}  // namespace

void ApplyPaneLayout(QMainWindow& frame, QDockWidget& list, QDockWidget& preview, const PaneLayout& layout)
{
    // The pane docked first takes its whole side; the bottom pane then runs
    // between the side pane and the frame's other edge.
    frame.setCorner(Qt::BottomLeftCorner, Qt::LeftDockWidgetArea);
    frame.setCorner(Qt::BottomRightCorner, Qt::RightDockWidgetArea);
    frame.setCorner(Qt::TopLeftCorner, Qt::LeftDockWidgetArea);
    frame.setCorner(Qt::TopRightCorner, Qt::RightDockWidgetArea);
    list.hide();
    preview.hide();
    Dock(frame, list, layout.list);
    Dock(frame, preview, layout.preview);
    list.show();
    preview.show();
    // Sizes come last, since a hidden dock takes up no room to resize.
    Resize(frame, list, layout.list);
    Resize(frame, preview, layout.preview);
}
