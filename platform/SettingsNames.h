#pragma once

// Names in the settings store, shared by every part that reads or writes it;
// the document's own are in document/DocumentSettingsNames.h.
#include "document/DocumentSettingsNames.h"

namespace settings {

inline constexpr char kRegistryKey[] = "velkor";          // organisation
inline constexpr char kApplication[] = "Fabrino";
inline constexpr char kUserKeyPath[] = "software\\velkor\\Fabrino";

inline constexpr char kSectionSettings[] = "Settings";
inline constexpr char kLatestZoom[] = "LatestZoom";       // view zoom x 10, default 10
inline constexpr char kCustomZoom[] = "CustomZoom";       // view "Custom Size" zoom x 10, default 10
inline constexpr char kPreviewZoom[] = "PreviewZoom";     // preview zoom x 1000, default 40
inline constexpr char kAutosaveInterval[] = "AutosaveInterval";   // seconds between recovery copies, 300; 0 never

inline constexpr char kLanguage[] = "Language";           // 1033 English, 1041 Japanese

// The main window's layout, kept from one run to the next.
inline constexpr char kSectionWorkspace[] = "Workspace";
inline constexpr char kMainWindow[] = "MainWindow";       // size, place, maximised (Qt's geometry, Base64)
inline constexpr char kPanes[] = "Panes";                 // the docking panes (Qt's state, Base64)
inline constexpr char kQuickAccess[] = "QuickAccess";     // command ids of the quick access toolbar, in order

}  // namespace settings
