#pragma once

#include <QList>
#include <optional>

class QMainWindow;
class SettingsStore;

// The main window's layout between runs, in the settings store: its size,
// place and maximised state, where the panes stand (docked where, floating,
// closed, their sizes) and the commands of the quick access toolbar. A value
// that is missing or damaged leaves the first-run layout as it is.
namespace window_layout {

void Save(SettingsStore& settings, const QMainWindow& frame, const QList<int>& quickAccess);

// Size, place and maximised state, on a screen that is there now; false when
// nothing usable is stored.
bool RestoreGeometry(const SettingsStore& settings, QMainWindow& frame);
// The panes as they were; false when nothing usable is stored.
bool RestorePanes(const SettingsStore& settings, QMainWindow& frame);
// The quick access toolbar's commands by id, in its order.
std::optional<QList<int>> StoredQuickAccess(const SettingsStore& settings);

}  // namespace window_layout
