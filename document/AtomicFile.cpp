#include "AtomicFile.h"

#include <filesystem>
#include <optional>
#include <random>

#include "Utf8Path.h"

#ifdef _WIN32
#include "WindowsApi.h"

#include <algorithm>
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

// ".name.<random>.tmp" beside target; the caller creates it exclusively. The
// name is put together as a path, so a file name needs no narrow form.
fs::path TemporaryName(const fs::path& target, std::random_device& random)
{
    fs::path name = target.parent_path() / ".";
    name += target.filename();
    name += "." + std::to_string(random()) + ".tmp";
    return name;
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

bool ReplaceContents(const fs::path& target, const void* data, size_t size)
{
    struct stat old {};
    const bool exists = ::stat(target.c_str(), &old) == 0;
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

bool WriteFileAtomically(const std::string& path, const void* data, size_t size)
{
    const std::optional<fs::path> target = FollowLinks(PathFromUtf8(path));
    return target && ReplaceContents(*target, data, size);
}
