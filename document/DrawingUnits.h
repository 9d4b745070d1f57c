#pragma once

// The drawing units of the editor view and the printout: one logical unit is
// 0.1 mm, and at zoom 1 a pattern is drawn about ten times enlarged.
namespace units {

constexpr double kLogicalPerWidthStep = 450.0 / 22.0;   // 0.2 mm steps, 4.4 mm = 450 units
constexpr double kLogicalPerLengthStep = 100.0 / 6.0;   // 1/6 mm steps, 1 mm = 100 units

}  // namespace units
