#pragma once

#include <filesystem>
#include <string>

// The document's paths are UTF-8 text, as the window hands them over. A
// narrow path means the ANSI code page to Windows, so there the path goes
// through UTF-16; elsewhere the bytes are the path.
inline std::filesystem::path PathFromUtf8(const std::string& path)
{
#ifdef _WIN32
    return std::filesystem::path(std::u8string(path.begin(), path.end()));
#else
    return std::filesystem::path(path);
#endif
}

inline std::string Utf8FromPath(const std::filesystem::path& path)
{
#ifdef _WIN32
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
#else
    return path.string();
#endif
}
