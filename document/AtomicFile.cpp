#include "AtomicFile.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <type_traits>

#include "Fnv1a.h"
#include "Utf8Path.h"

#ifdef _WIN32
#include "WindowsApi.h"
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#endif

namespace fs = std::filesystem;

namespace {

// The file a chain of symbolic links leads to; nothing for a loop or a link
// that cannot be read, which must not be replaced by a plain file.
std::optional<fs::path> FollowLinks(fs::path path)
{
    for (int depth = 0; depth < 40; ++depth) {
        std::error_code error;
        if (!fs::is_symlink(fs::symlink_status(path, error)))
            return path;
        const fs::path target = fs::read_symlink(path, error);
        if (error)
            return std::nullopt;
        path = target.is_absolute() ? target : path.parent_path() / target;
    }
    return std::nullopt;
}

using NativeName = fs::path::string_type;   // bytes, or UTF-16 units on Windows

// The longest file name the file systems take (bytes; UTF-16 units on Windows).
constexpr size_t kMaxName = 255;
// What a temporary name adds around its stem: ".", then "." with a random
// number of up to 10 digits and ".tmp".
constexpr size_t kTemporaryFrame = 1 + 1 + 10 + 4;
// A long name is cut and marked with a hash of the whole name: "~" and 16 hex digits.
constexpr size_t kHashMark = 1 + 16;
// Our temporary files that are older than this belong to saves that were
// killed: a save writes a few kilobytes and is done within seconds.
constexpr auto kStaleTemporaryAge = std::chrono::minutes(10);

NativeName Native(const std::string& ascii)
{
    return NativeName(ascii.begin(), ascii.end());
}

// Not in the middle of a character: a UTF-8 continuation byte, or the second
// half of a UTF-16 surrogate pair, cannot begin the part cut off.
size_t CharacterBoundary(const NativeName& name, size_t length)
{
    auto continues = [](auto unit) {
        const auto code = static_cast<std::make_unsigned_t<decltype(unit)>>(unit);
        return sizeof unit == 1 ? (code & 0xC0) == 0x80 : code >= 0xDC00 && code <= 0xDFFF;
    };
    while (length > 0 && continues(name[length]))
        --length;
    return length;
}

std::string HashOf(const NativeName& name)
{
    const uint64_t hash = Fnv1a64(name.data(), name.size() * sizeof(NativeName::value_type));
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
    return hex;
}

// The start of every temporary name for target, "." + name + ".": a name
// too long for that is cut, on a character boundary, and marked with a hash
// of the whole name, so that the temporary files of a target can be told
// from those of another one with the same beginning.
NativeName TemporaryPrefix(const fs::path& target)
{
    NativeName stem = target.filename().native();
    if (stem.size() + kTemporaryFrame > kMaxName) {
        stem.resize(CharacterBoundary(stem, kMaxName - kTemporaryFrame - kHashMark));
        stem += Native("~" + HashOf(target.filename().native()));
    }
    return Native(".") + stem + Native(".");
}

// prefix + <random number> + ".tmp" beside target; the caller creates it
// exclusively. The name is put together as a path, so a file name needs no narrow form.
fs::path TemporaryName(const fs::path& target, std::random_device& random)
{
    return target.parent_path() / (TemporaryPrefix(target) + Native(std::to_string(random()) + ".tmp"));
}

bool IsTemporaryOf(const NativeName& name, const NativeName& prefix)
{
    const NativeName suffix = Native(".tmp");
    if (name.size() <= prefix.size() + suffix.size() || name.compare(0, prefix.size(), prefix) != 0 ||
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
        return false;
    const auto digits = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
    return std::all_of(digits.begin(), digits.end(), [](auto unit) { return unit >= '0' && unit <= '9'; });
}

// A killed save leaves its temporary file; the next save of the same target
// removes those that no save can still be writing.
void RemoveStaleTemporaries(const fs::path& target)
{
    const NativeName prefix = TemporaryPrefix(target);
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    const auto now = fs::file_time_type::clock::now();
    std::error_code error;
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
        std::error_code ignored;
        if (!IsTemporaryOf(entry->path().filename().native(), prefix) ||
            !fs::is_regular_file(entry->symlink_status(ignored)))
            continue;
        const auto written = entry->last_write_time(ignored);
        if (!ignored && now - written > kStaleTemporaryAge)
            fs::remove(entry->path(), ignored);
    }
}

#ifdef _WIN32

bool IsReadOnly(const fs::path& path)
{
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0;
}

bool WriteAll(HANDLE file, const char* data, size_t size)
{
    while (size > 0) {
        const DWORD chunk = static_cast<DWORD>(std::min<size_t>(size, 1u << 30));
        DWORD written = 0;
        if (!WriteFile(file, data, chunk, &written, nullptr) || written == 0)
            return false;
        data += written;
        size -= written;
    }
    return true;
}

// A new file beside target with the given attributes and the access rights
// the folder gives new files.
HANDLE CreateTemporary(const fs::path& target, DWORD attributes, fs::path& name)
{
    std::random_device random;
    for (int attempt = 0; attempt < 16; ++attempt) {
        name = TemporaryName(target, random);
        const HANDLE file = CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, attributes, nullptr);
        if (file != INVALID_HANDLE_VALUE || GetLastError() != ERROR_FILE_EXISTS)
            return file;
    }
    return INVALID_HANDLE_VALUE;
}

// The new file keeps the old one's attributes (hidden, archive...). The
// replacing move is written through: it is on disk when it returns, so the
// folder needs no flush of its own.
bool ReplaceContents(const fs::path& target, const void* data, size_t size)
{
    const DWORD old = GetFileAttributesW(target.c_str());
    const bool exists = old != INVALID_FILE_ATTRIBUTES;
    if (exists && ((old & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) != 0 || IsReadOnly(target)))
        return false;
    constexpr DWORD kKept = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE |
                            FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
    const DWORD attributes = exists && (old & kKept) != 0 ? old & kKept : FILE_ATTRIBUTE_NORMAL;

    fs::path temporary;
    const HANDLE file = CreateTemporary(target, attributes, temporary);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    bool ok = WriteAll(file, static_cast<const char*>(data), size) && FlushFileBuffers(file);
    ok = CloseHandle(file) && ok;
    ok = ok && MoveFileExW(temporary.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
    if (!ok)
        DeleteFileW(temporary.c_str());
    return ok;
}

#else

bool IsReadOnly(const fs::path& path)
{
    return ::access(path.c_str(), F_OK) == 0 && ::access(path.c_str(), W_OK) != 0;
}

bool WriteAll(int fd, const char* data, size_t size)
{
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        data += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

// A new file beside target, created with the usual mode (the umask applies).
int CreateTemporary(const fs::path& target, fs::path& name)
{
    std::random_device random;
    for (int attempt = 0; attempt < 16; ++attempt) {
        name = TemporaryName(target, random);
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

// On macOS fsync leaves the data in the drive's own cache; F_FULLFSYNC
// flushes that too, where the file system supports it.
int SyncToDisk(int fd)
{
#ifdef F_FULLFSYNC
    if (::fcntl(fd, F_FULLFSYNC) == 0)
        return 0;
#endif
    return ::fsync(fd);
}

// The rename lives in the folder; without this a crash could still lose it.
void SyncFolder(const fs::path& folder)
{
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        SyncToDisk(fd);
        ::close(fd);
    }
}

// A link at target (there is one only when it is to be replaced) is no old
// file to take anything from.
bool ReplaceContents(const fs::path& target, const void* data, size_t size)
{
    struct stat old {};
    const bool exists = ::lstat(target.c_str(), &old) == 0 && !S_ISLNK(old.st_mode);
    if (exists && (!S_ISREG(old.st_mode) || IsReadOnly(target)))
        return false;

    fs::path temporary;
    const int fd = CreateTemporary(target, temporary);
    if (fd < 0)
        return false;
    bool ok = true;
    if (exists) {
        // Best effort: only a privileged process may hand the file to its old owner.
        if (old.st_uid != ::geteuid() || old.st_gid != ::getegid())
            (void)::fchown(fd, old.st_uid, old.st_gid);
        ok = ::fchmod(fd, old.st_mode & 07777) == 0;
    }
    ok = ok && WriteAll(fd, static_cast<const char*>(data), size) && SyncToDisk(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    ok = ok && ::rename(temporary.c_str(), target.c_str()) == 0;
    if (!ok) {
        ::unlink(temporary.c_str());
        return false;
    }
    SyncFolder(target.parent_path());
    return true;
}

#endif

}  // namespace

bool IsReadOnlyFile(const std::string& path)
{
    return IsReadOnly(PathFromUtf8(path));
}

bool WriteFileAtomically(const std::string& path, const void* data, size_t size, LinkAtPath link)
{
    const fs::path named = PathFromUtf8(path);
    const std::optional<fs::path> target = link == LinkAtPath::Follow ? FollowLinks(named) : named;
    if (!target)
        return false;
    RemoveStaleTemporaries(*target);
    return ReplaceContents(*target, data, size);
}
