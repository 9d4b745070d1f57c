/*
 * Turns a recovery copy into one block of bytes and back. Encoding appends prefix, body and
 * checksum to one growing buffer, with the body's length filled in afterwards; decoding checks
 * mark, version, length and checksum before it reads a field of the body. The body carries no
 * field tags, so WriteBody and ReadBody must keep the same fields in the same order and widths.
 */
#include "RecoveryImage.h"

#include <cstring>

#include "Crc32.h"

namespace {

constexpr char kMark[8] = {'F', 'B', 'N', 'R', 'E', 'C', 'O', 'V'};
constexpr uint32_t kVersion = 1;
// Mark, version and body length: 8 + 4 + 4 = 16 bytes, so with the checksum the shortest input the
// decoder looks into is 20 bytes.
constexpr size_t kPrefixSize = sizeof kMark + 4 + 4;
constexpr size_t kChecksumSize = 4;
constexpr size_t kPointSize = 16;

class Writer {
public:
    explicit Writer(size_t expectedSize) { m_bytes.reserve(expectedSize); }
    void Bytes(const void* data, size_t size)
    {
        const auto* bytes = static_cast<const uint8_t*>(data);
        m_bytes.insert(m_bytes.end(), bytes, bytes + size);
    }
    void U8(uint8_t value) { m_bytes.push_back(value); }
    void U32(uint32_t value) { Unsigned(value, 4); }
    void U64(uint64_t value) { Unsigned(value, 8); }
    void I32(int32_t value) { U32(static_cast<uint32_t>(value)); }
    void I64(int64_t value) { U64(static_cast<uint64_t>(value)); }
    void Text(const std::string& text)
    {
        U32(static_cast<uint32_t>(text.size()));
        Bytes(text.data(), text.size());
    }
    std::vector<uint8_t>& Result() { return m_bytes; }

private:
    // Lowest byte first: 0x0102 with size 4 becomes 02 01 00 00. Signed values come here cast to
    // unsigned, so -2 as 32 bits becomes FE FF FF FF.
    void Unsigned(uint64_t value, int size)
    {
        for (int i = 0; i < size; ++i)
            m_bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
    }
    std::vector<uint8_t> m_bytes;
};

// Reads the body; every read past its end leaves the reader failed.
class Reader {
public:
    Reader(const uint8_t* data, size_t size) : m_pData(data), m_nLeft(size) {}

    bool Failed() const { return m_bFailed; }
    size_t Left() const { return m_nLeft; }

    // A failure sticks: later calls return null too, so ReadBody can read a run of fields and test
    // Failed once. Comparing size with the bytes left, instead of advancing the pointer first,
    // keeps a huge size from overflowing.
    const uint8_t* Take(size_t size)
    {
        if (m_bFailed || size > m_nLeft) {
            m_bFailed = true;
            return nullptr;
        }
        const uint8_t* bytes = m_pData;
        m_pData += size;
        m_nLeft -= size;
        return bytes;
    }
    uint64_t Unsigned(int size)
    {
        const uint8_t* bytes = Take(static_cast<size_t>(size));
        uint64_t value = 0;
        for (int i = 0; bytes && i < size; ++i)
            value |= static_cast<uint64_t>(bytes[i]) << (8 * i);
        return value;
    }
    uint8_t U8() { return static_cast<uint8_t>(Unsigned(1)); }
    uint32_t U32() { return static_cast<uint32_t>(Unsigned(4)); }
    uint64_t U64() { return Unsigned(8); }
    int32_t I32() { return static_cast<int32_t>(U32()); }
    int64_t I64() { return static_cast<int64_t>(U64()); }
    std::string Text()
    {
        const uint32_t size = U32();
        // Take checks the stated length before the string is built, so a false length allocates
        // nothing.
        const uint8_t* bytes = Take(size);
        return bytes ? std::string(reinterpret_cast<const char*>(bytes), size) : std::string();
    }

private:
    const uint8_t* m_pData;
    size_t m_nLeft;
    bool m_bFailed = false;
};

uint32_t ReadU32(const uint8_t* bytes)
{
    return static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
           static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24;
}

// A marker 0..3 and at most the highlight bit beside it, as every point of a pattern has.
bool IsPointAttribute(int32_t attribute)
{
    // 0x102 leaves 2 and passes; 4 or 0x200 stays above the markers, and a negative value stays
    // below them.
    return (attribute & ~kHighlightBit) >= kNoMarker && (attribute & ~kHighlightBit) <= kEndMarker;
}

void WriteBody(Writer& out, const RecoveryImage& image)
{
    out.I64(image.nSavedAt);
    out.Text(image.strPathName);
    out.Text(image.strTitle);
    out.U8(image.diskFile.bExists ? 1 : 0);
    out.U64(image.diskFile.nSize);
    out.I64(image.diskFile.nModified);
    out.U64(image.diskFile.nHash);
    uint8_t header[kStxHeaderSize];
    StxHeaderToBytes(image.header, header);
    out.Bytes(header, sizeof header);
    out.I32(image.nSpacing);
    out.U32(static_cast<uint32_t>(image.points.size()));
    for (const CStitch& point : image.points) {
        out.I32(point.m_nX);
        out.I32(point.m_nY);
        out.I32(point.m_nTension);
        out.I32(point.m_nAttribute);
    }
}

std::optional<RecoveryImage> ReadBody(Reader& in)
{
    RecoveryImage image;
    image.nSavedAt = in.I64();
    image.strPathName = in.Text();
    image.strTitle = in.Text();
    const uint8_t exists = in.U8();
    image.diskFile.bExists = exists == 1;
    image.diskFile.nSize = in.U64();
    image.diskFile.nModified = in.I64();
    image.diskFile.nHash = in.U64();
    if (const uint8_t* header = in.Take(kStxHeaderSize))
        StxHeaderFromBytes(header, image.header);
    image.nSpacing = in.I32();
    const uint32_t count = in.U32();
    // The points must fill the rest exactly: 3 points need 48 bytes. Testing this before the
    // resize keeps a false count from allocating memory, and means the reads in the loop below
    // cannot run out.
    if (in.Failed() || exists > 1 || in.Left() != static_cast<size_t>(count) * kPointSize)
        return std::nullopt;
    image.points.resize(count);
    for (CStitch& point : image.points) {
        point.m_nX = in.I32();
        point.m_nY = in.I32();
        point.m_nTension = in.I32();
        point.m_nAttribute = in.I32();
        if (!IsPointAttribute(point.m_nAttribute))
            return std::nullopt;
    }
    return image;
}

}  // namespace

std::vector<uint8_t> EncodeRecoveryImage(const RecoveryImage& image)
{
    // The fixed fields of the body take 117 bytes, so 128 leaves room and the buffer need not grow
    // while it is written.
    Writer out(kPrefixSize + 128 + image.strPathName.size() + image.strTitle.size() + kPointSize * image.points.size() +
               kChecksumSize);
    out.Bytes(kMark, sizeof kMark);
    out.U32(kVersion);
    out.U32(0);   // the body's length, known once it is written
    WriteBody(out, image);
    std::vector<uint8_t>& bytes = out.Result();
    // The buffer holds prefix and body but no checksum yet, so the difference is the body alone.
    // The length has to be in place before the checksum is taken, because the checksum covers it.
    const uint32_t bodySize = static_cast<uint32_t>(bytes.size() - kPrefixSize);
    for (int i = 0; i < 4; ++i)
        bytes[sizeof kMark + 4 + i] = static_cast<uint8_t>(bodySize >> (8 * i));
    out.U32(Crc32(bytes.data(), bytes.size()));
    // The name is a reference to the writer's buffer, so without the move the whole vector would
    // be copied.
    return std::move(bytes);
}

std::optional<RecoveryImage> DecodeRecoveryImage(const uint8_t* data, size_t size)
{
    // The size test comes first because the mark, version and length are read from the first 16
    // bytes.
    if (size < kPrefixSize + kChecksumSize || std::memcmp(data, kMark, sizeof kMark) != 0 ||
        ReadU32(data + sizeof kMark) != kVersion)
        return std::nullopt;
    const size_t bodySize = ReadU32(data + sizeof kMark + 4);
    // The length is compared first, so the stored checksum is read only where it lies inside the
    // data. For 200 bytes the body must be 180.
    if (bodySize != size - kPrefixSize - kChecksumSize ||
        ReadU32(data + kPrefixSize + bodySize) != Crc32(data, kPrefixSize + bodySize))
        return std::nullopt;
    Reader body(data + kPrefixSize, bodySize);
    return ReadBody(body);
}
