#pragma once

#include <cstdint>

// The facts CTrindelDoc::AnalyzeMarkers reports about a pattern's markers and
// length range. "First" and "last" marker mean the markers of the first and
// last points that carry any marker.
namespace facts {

constexpr uint32_t kHasEnd = 0x1;
constexpr uint32_t kHasLoop = 0x2;
constexpr uint32_t kHasStart = 0x4;
constexpr uint32_t kManyEnds = 0x10;      // set together with kHasEnd
constexpr uint32_t kManyLoops = 0x20;     // set together with kHasLoop
constexpr uint32_t kManyStarts = 0x40;    // set together with kHasStart
constexpr uint32_t kRepeatedMarkers = kManyEnds | kManyLoops | kManyStarts;
constexpr uint32_t kLastEnd = 0x100;
constexpr uint32_t kLastStart = 0x200;
constexpr uint32_t kLastLoop = 0x400;
constexpr uint32_t kFirstEnd = 0x1000;
constexpr uint32_t kFirstStart = 0x2000;
constexpr uint32_t kFirstLoop = 0x4000;
// Fewer than two points between the Start point and the Loop or End point after it.
constexpr uint32_t kShortRepeat = 0x800000;
// Some length coordinate lies outside -100..1850.
constexpr uint32_t kOutOfRange = 0x1000000;

}  // namespace facts
