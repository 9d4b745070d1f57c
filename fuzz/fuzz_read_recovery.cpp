// Feeds arbitrary bytes to the reader of recovery copies. Inputs whose first
// byte is odd get a right length and checksum first, so that the fuzzer gets
// past the checksum to the body's reader. Whatever the reader accepts must be
// what the writer makes of it, byte for byte, and must open as a pattern.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "document/Crc32.h"
#include "document/RecoveryImage.h"
#include "document/TrindelDoc.h"

namespace {

constexpr size_t kLengthAt = 12;
constexpr size_t kBodyAt = 16;

void PutLe32(std::vector<uint8_t>& bytes, size_t at, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + static_cast<size_t>(i)] = static_cast<uint8_t>(value >> (8 * i));
}

std::vector<uint8_t> Sealed(const uint8_t* data, size_t size)
{
    std::vector<uint8_t> bytes(data, data + size);
    if (size < kBodyAt + 4 || (data[0] & 1) == 0)
        return bytes;
    bytes[0] = 'F';
    PutLe32(bytes, kLengthAt, static_cast<uint32_t>(size - kBodyAt - 4));
    PutLe32(bytes, size - 4, Crc32(bytes.data(), size - 4));
    return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::vector<uint8_t> bytes = Sealed(data, size);
    const auto image = DecodeRecoveryImage(bytes.data(), bytes.size());
    if (!image)
        return 0;
    if (EncodeRecoveryImage(*image) != bytes)
        std::abort();
    CTrindelDoc doc;
    doc.RestoreRecoveryImage(*image);
    if (doc.GetCount() != static_cast<int>(image->points.size()) || !doc.IsModified())
        std::abort();
    return 0;
}
