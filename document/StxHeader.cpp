/*
 * Moves the settings record between its struct and its 68 bytes, through small helpers that read
 * or write one number at a fixed offset. The two public functions mirror each other, so an offset
 * changed in one must change in the other. Neither checks a value or the buffer's length: the
 * caller must supply at least 68 bytes.
 */
#include "StxHeader.h"

#include <cstring>

namespace {

uint16_t Get16(const uint8_t* p)
{
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

uint32_t Get32(const uint8_t* p)
{
    // Each byte is widened to unsigned before the shift; as a signed int, a top byte of 0x80 or
    // more would be shifted into the sign bit.
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

void Put16(uint8_t* p, uint16_t value)
{
    // The cast keeps the low eight bits: 700, which is 0x2BC, is stored as BC 02.
    p[0] = static_cast<uint8_t>(value);
    p[1] = static_cast<uint8_t>(value >> 8);
}

void Put32(uint8_t* p, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<uint8_t>(value >> (8 * i));
}

}  // namespace

void StxHeaderFromBytes(const uint8_t* bytes, StxHeader& header)
{
    // All 32 bytes are copied as they are, so a comment that fills the field has no terminating
    // zero.
    std::memcpy(header.szComment, bytes, sizeof header.szComment);
    header.dwFileSize = Get32(bytes + 32);
    header.wHeaderSize = Get16(bytes + 36);
    header.wReserved1 = Get16(bytes + 38);
    header.wRecordCount = Get16(bytes + 40);
    header.byNeedlePosition = bytes[42];
    header.byReserved2 = bytes[43];
    header.byPresserFoot = bytes[44];
    header.byThreadTension = bytes[45];
    header.wAutoWidth = Get16(bytes + 46);
    header.wMaxWidth = Get16(bytes + 48);
    header.wMinWidth = Get16(bytes + 50);
    header.wAutoLength = Get16(bytes + 52);
    header.wMaxLength = Get16(bytes + 54);
    header.wMinLength = Get16(bytes + 56);
    header.wMaxSpeed = Get16(bytes + 58);
    header.wReserved3 = Get16(bytes + 60);
    header.byStitchType = bytes[62];
    header.byReserved4 = bytes[63];
    header.dwReserved5 = Get32(bytes + 64);
}

void StxHeaderToBytes(const StxHeader& header, uint8_t* bytes)
{
    // The fields together cover all 68 bytes, reserved ones included, so the caller's buffer needs
    // no clearing beforehand.
    std::memcpy(bytes, header.szComment, sizeof header.szComment);
    Put32(bytes + 32, header.dwFileSize);
    Put16(bytes + 36, header.wHeaderSize);
    Put16(bytes + 38, header.wReserved1);
    Put16(bytes + 40, header.wRecordCount);
    bytes[42] = header.byNeedlePosition;
    bytes[43] = header.byReserved2;
    bytes[44] = header.byPresserFoot;
    bytes[45] = header.byThreadTension;
    Put16(bytes + 46, header.wAutoWidth);
    Put16(bytes + 48, header.wMaxWidth);
    Put16(bytes + 50, header.wMinWidth);
    Put16(bytes + 52, header.wAutoLength);
    Put16(bytes + 54, header.wMaxLength);
    Put16(bytes + 56, header.wMinLength);
    Put16(bytes + 58, header.wMaxSpeed);
    Put16(bytes + 60, header.wReserved3);
    bytes[62] = header.byStitchType;
    bytes[63] = header.byReserved4;
    Put32(bytes + 64, header.dwReserved5);
}
