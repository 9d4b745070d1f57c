#pragma once

// Names in the settings store that the document itself reads and writes
// (through DocumentHost's profile calls). They live here, below the platform
// layer, so the document needs nothing above it; platform/SettingsNames.h
// includes them with the rest.
namespace settings {

inline constexpr char kSectionDesignPath[] = "Design Path";
inline constexpr char kStxDesign[] = "STX Design";        // folder of the last opened pattern

}  // namespace settings
