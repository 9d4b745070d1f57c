#pragma once

#include <cstdint>

// A plain copy of one point, as kept by the undo history and the copy buffer.
struct stNeedlePoint {
    int32_t x = 0;
    int32_t y = 0;
    int32_t tension = 0;
    int16_t index = 0;
    int16_t attribute = 0;
};

static_assert(sizeof(stNeedlePoint) == 16, "stNeedlePoint is a 16-byte record");
