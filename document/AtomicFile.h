#pragma once

#include <cstddef>
#include <string>

// What a symbolic link at the path of a write stands for.
enum class LinkAtPath {
    Follow,    // the file it leads to is replaced, and the link keeps pointing there
    Replace,   // the link itself gives way to the file (in a folder that is not the
               // user's own, where a link may lead anywhere)
};

// Replaces the contents of the file at path so that it holds either the old
// bytes or all of the new ones, never a part: the bytes go to a temporary file
// in the same folder, which is flushed to disk and then renamed over the old
// file. An existing file keeps its permission bits (on Windows its
// attributes). On failure the old file is untouched and the temporary file is
// removed. path is UTF-8.
bool WriteFileAtomically(const std::string& path, const void* data, size_t size,
                         LinkAtPath link = LinkAtPath::Follow);

// The file exists and this process may not write it.
bool IsReadOnlyFile(const std::string& path);
