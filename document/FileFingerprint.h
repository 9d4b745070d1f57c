#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// What the editor knows of a pattern file as it read or last saved it: its
// size, its time of last change and a hash of its bytes. Another program that
// writes other bytes changes the size or the hash (times can be too coarse to
// tell two quick writes apart); a file that was only touched (a new time, the
// same bytes) still counts as the same file.
struct FileFingerprint {
    bool bExists = false;
    uint64_t nSize = 0;
    int64_t nModified = 0;   // the file system's time of last change, in its own ticks
    uint64_t nHash = 0;      // of the first kHashedBytes bytes

    // Files longer than this are told apart by size and time alone; every
    // pattern file is far shorter.
    static constexpr size_t kHashedBytes = 1 << 20;

    // The file at path (UTF-8) as it is now on disk; not bExists when there
    // is no such regular file. contents, when given, gets the bytes that were
    // hashed (the whole file, up to kHashedBytes), so a reader can take the
    // very bytes the fingerprint stands for.
    static FileFingerprint OfFile(const std::string& path, std::string* contents = nullptr);
    // The file at path, which holds exactly these bytes (just read or written).
    static FileFingerprint OfWritten(const std::string& path, const void* data, size_t size);

    // Both name the same contents: neither file exists, or both do with the
    // same size and hash (and, past the hashed part, the same time).
    bool IsSameFileAs(const FileFingerprint& other) const;
};

bool operator==(const FileFingerprint& a, const FileFingerprint& b);
