#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "FileFingerprint.h"
#include "Stitch.h"
#include "StxHeader.h"

// A recovery copy of the open pattern, written while it is modified so that a
// crash, a kill or a lost session does not lose it. It holds what an STX file
// cannot: any number of points, their highlight bits, the pattern's file (name
// and folder) as the editor last read or saved it, and the time of the copy.
//
// The bytes, little-endian:
//   0     8  "FBNRECOV"
//   8     4  format version (1)
//   12    4  N, the length of the body
//   16    N  body
//   16+N  4  CRC-32 of everything before it
// The body of version 1:
//   8           time of the copy, seconds since 1970 (UTC)
//   4 + bytes   the pattern's file (UTF-8, empty for a pattern never saved)
//   4 + bytes   the title
//   1, 8, 8, 8  the file as last read or saved: exists, size, time, hash
//   68          the settings record, laid out as in the STX header
//   4           spacing
//   4 + 16 each the points: width, length, tension, attribute (signed 32-bit)
struct RecoveryImage {
    int64_t nSavedAt = 0;
    std::string strPathName;
    std::string strTitle;
    FileFingerprint diskFile;
    StxHeader header{};
    int nSpacing = 0;
    std::vector<CStitch> points;
};

std::vector<uint8_t> EncodeRecoveryImage(const RecoveryImage& image);

// The copy in bytes, or nothing when they are not a whole, intact copy of a
// version this reader knows (wrong mark or version, a length that does not
// add up, a checksum that does not match, a point attribute no pattern has).
std::optional<RecoveryImage> DecodeRecoveryImage(const uint8_t* data, size_t size);
