#pragma once

#include <cstdint>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "PatternBuilder.h"
#include "document/TrindelDoc.h"

// Helpers of the STX, check and life-cycle tests, beside those of PatternBuilder.h.
namespace stxtest {

using Bytes = std::vector<uint8_t>;

// A pattern written as one character per point: '.' plain, 'S' Start, 'L' Loop,
// 'E' End; lower case 's', 'l', 'e' the same marker highlighted. Points lie 3
// length steps apart on the centre line (497 of them stay within the length range).
inline void AppendMarkers(CTrindelDoc& doc, const std::string& layout)
{
    int y = 0;
    for (const char c : layout) {
        int attribute = kNoMarker;
        switch (c) {
        case 'S': attribute = kStartMarker; break;
        case 'L': attribute = kLoopMarker; break;
        case 'E': attribute = kEndMarker; break;
        case 's': attribute = kStartMarker | kHighlightBit; break;
        case 'l': attribute = kLoopMarker | kHighlightBit; break;
        case 'e': attribute = kEndMarker | kHighlightBit; break;
        default: break;
        }
        AppendPoints(doc, {{0, y, 26, attribute}});
        y += 3;
    }
}

inline Bytes Write(CTrindelDoc& doc)
{
    std::ostringstream out;
    doc.WriteStx(out);
    const std::string s = out.str();
    return Bytes(s.begin(), s.end());
}

inline bool Read(CTrindelDoc& doc, const Bytes& bytes)
{
    std::istringstream in(std::string(bytes.begin(), bytes.end()));
    return doc.ReadStx(in);
}

inline Bytes Records(const Bytes& file)
{
    return Bytes(file.begin() + kStxHeaderSize, file.end());
}

inline std::string DataPath(const std::string& name)
{
    return std::string(FABRINO_TEST_DATA_DIR) + "/" + name;
}

inline Bytes LoadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline uint16_t Le16(const Bytes& b, size_t offset)
{
    return static_cast<uint16_t>(b.at(offset) | (b.at(offset + 1) << 8));
}

inline uint32_t Le32(const Bytes& b, size_t offset)
{
    return static_cast<uint32_t>(Le16(b, offset)) | (static_cast<uint32_t>(Le16(b, offset + 2)) << 16);
}

// A file image: a header whose size and count fields match the records.
inline Bytes FileWith(const Bytes& records)
{
    CTrindelDoc doc;
    Bytes file = Write(doc);   // an empty pattern: the new-pattern header
    file.insert(file.end(), records.begin(), records.end());
    const uint32_t size = static_cast<uint32_t>(file.size());
    const uint16_t count = static_cast<uint16_t>(records.size() / 4);
    for (int i = 0; i < 4; ++i)
        file[32 + i] = static_cast<uint8_t>(size >> (8 * i));
    file[40] = static_cast<uint8_t>(count);
    file[41] = static_cast<uint8_t>(count >> 8);
    return file;
}

}  // namespace stxtest
