#include "FileFingerprint.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "Fnv1a.h"
#include "Utf8Path.h"

namespace fs = std::filesystem;

namespace {

// Size and time as the file system has them; false when path is no regular file.
bool Stat(const fs::path& path, FileFingerprint& print)
{
    std::error_code error;
    if (!fs::is_regular_file(path, error))
        return false;
    const auto size = fs::file_size(path, error);
    if (error)
        return false;
    const auto time = fs::last_write_time(path, error);
    if (error)
        return false;
    print.bExists = true;
    print.nSize = size;
    print.nModified = static_cast<int64_t>(time.time_since_epoch().count());
    return true;
}

}  // namespace

// The time is taken before the bytes: a change in between shows as a new
// time, and the hash then decides.
FileFingerprint FileFingerprint::OfFile(const std::string& path, std::string* contents)
{
    FileFingerprint print;
    const fs::path file = PathFromUtf8(path);
    if (!Stat(file, print))
        return print;
    std::ifstream in(file, std::ios::binary);
    if (!in.is_open())
        return FileFingerprint();   // there, but not for this process to read
    std::string bytes(static_cast<size_t>(std::min<uint64_t>(print.nSize, kHashedBytes)), '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<size_t>(in.gcount()));
    print.nHash = Fnv1a64(bytes.data(), bytes.size());
    if (contents)
        *contents = std::move(bytes);
    return print;
}

FileFingerprint FileFingerprint::OfWritten(const std::string& path, const void* data, size_t size)
{
    FileFingerprint print;
    if (!Stat(PathFromUtf8(path), print))
        return print;
    print.nSize = size;
    print.nHash = Fnv1a64(data, std::min(size, kHashedBytes));
    return print;
}

bool FileFingerprint::IsSameFileAs(const FileFingerprint& other) const
{
    if (!bExists || !other.bExists)
        return bExists == other.bExists;
    // Beyond the hashed part only the time can tell a change.
    return nSize == other.nSize && nHash == other.nHash && (nSize <= kHashedBytes || nModified == other.nModified);
}

bool operator==(const FileFingerprint& a, const FileFingerprint& b)
{
    return a.bExists == b.bExists && a.nSize == b.nSize && a.nModified == b.nModified && a.nHash == b.nHash;
}
