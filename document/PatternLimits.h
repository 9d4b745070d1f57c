#pragma once

// What the machine takes of a pattern, in the pattern's units. The checks
// before saving and sending enforce the count and the length range; the
// editing operations and the STX encoding keep every feed within kMaxFeed.
namespace limits {

constexpr int kMaxPoints = 497;
constexpr int kMinLength = -100;   // length coordinates, 1/6 mm steps
constexpr int kMaxLength = 1850;
constexpr int kMaxFeed = 30;       // length steps between consecutive points (5 mm)

}  // namespace limits
