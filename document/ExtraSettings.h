#pragma once

#include <cstdint>
#include <string>

// The pattern settings that the Extra Settings dialog edits, in the units of
// the settings record: sizes in 1/100 mm, the thread tension 0..100.
struct ExtraSettings {
    std::string comment;
    uint16_t wMaxWidth = 0;
    uint16_t wMinWidth = 0;
    uint16_t wAutoWidth = 0;
    uint16_t wMaxLength = 0;
    uint16_t wMinLength = 0;
    uint16_t wAutoLength = 0;
    uint16_t wMaxSpeed = 0;
    uint8_t byStitchType = 0;
    uint8_t byNeedlePosition = 0;
    uint8_t byPresserFoot = 0;
    uint8_t byThreadTension = 0;
};
