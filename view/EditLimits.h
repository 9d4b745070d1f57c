#pragma once

#include "document/PatternLimits.h"

// The two limits of a pattern that the view enforces while the user edits:
// a width within 22 steps (4.4 mm) of the centre line, and at most 30 length
// steps (5 mm) between consecutive points.
namespace editlimits {

constexpr int kMaxWidth = 22;
constexpr int kMaxStep = limits::kMaxFeed;

constexpr bool IsWidthAllowed(int width)
{
    return width >= -kMaxWidth && width <= kMaxWidth;
}

constexpr bool IsStepTooLong(int length, int from)
{
    return length - from > kMaxStep || from - length > kMaxStep;
}

}  // namespace editlimits
