#pragma once

#include <cstddef>
#include <cstdint>

// The 68-byte settings record at the head of every STX file, kept by the
// document in the same layout. On disk every field is little-endian; the
// reader and writer convert field by field, so the host's byte order and
// padding never reach the file.
struct StxHeader {
    char szComment[32];        //  0: comment in the interface code page, zero-terminated when shorter
    uint32_t dwFileSize;       // 32: wHeaderSize + 4 * wRecordCount
    uint16_t wHeaderSize;      // 36: offset of the first record, 68
    uint16_t wReserved1;       // 38: 100
    uint16_t wRecordCount;     // 40: records including the closing one
    uint8_t byNeedlePosition;  // 42: 1 Left, 2 Center, 3 Right
    uint8_t byReserved2;       // 43
    uint8_t byPresserFoot;     // 44: 1 Foot A, 6 Foot F
    uint8_t byThreadTension;   // 45: 0..100
    uint16_t wAutoWidth;       // 46: 1/100 mm (the file holds it 20 larger, at most 900)
    uint16_t wMaxWidth;        // 48: 1/100 mm (the file holds it 20 larger, at most 900)
    uint16_t wMinWidth;        // 50: 1/100 mm
    uint16_t wAutoLength;      // 52: 1/100 mm
    uint16_t wMaxLength;       // 54: 1/100 mm
    uint16_t wMinLength;       // 56: 1/100 mm
    uint16_t wMaxSpeed;        // 58: 500 or 700 stitches per minute
    uint16_t wReserved3;       // 60
    uint8_t byStitchType;      // 62: 16 Loop, 18 Monogram (0 One Spot from the settings dialog)
    uint8_t byReserved4;       // 63
    uint32_t dwReserved5;      // 64
};

static_assert(sizeof(StxHeader) == 68, "StxHeader is the 68-byte file header");
static_assert(offsetof(StxHeader, dwFileSize) == 32);
static_assert(offsetof(StxHeader, wRecordCount) == 40);
static_assert(offsetof(StxHeader, byThreadTension) == 45);
static_assert(offsetof(StxHeader, wMaxSpeed) == 58);
static_assert(offsetof(StxHeader, byStitchType) == 62);
static_assert(offsetof(StxHeader, dwReserved5) == 64);

constexpr int kStxHeaderSize = 68;
constexpr int kStxMaxFileSize = 4116;   // the largest file the reader takes
constexpr int kStxMaxRecords = 503;

// The 68 header bytes of a file, little-endian field by field.
void StxHeaderFromBytes(const uint8_t* bytes, StxHeader& header);
void StxHeaderToBytes(const StxHeader& header, uint8_t* bytes);
