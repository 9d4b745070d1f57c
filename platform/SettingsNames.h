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

}  // namespace settings
