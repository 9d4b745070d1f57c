/*
 * Collects the command line's arguments as UTF-8, converting from UTF-16 on Windows and copying
 * argv elsewhere.
 */
#include "Arguments.h"

#ifdef _WIN32
#include "document/WindowsApi.h"
#include <shellapi.h>

namespace {

std::string Utf8(const wchar_t* text)
{
    // The size includes the terminator: "ab" gives 3, an empty text 1 and a failure 0.
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (size <= 1)
        return std::string();
    std::string bytes(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, bytes.data(), size, nullptr, nullptr);
    bytes.pop_back();   // the terminator the call wrote
    return bytes;
}

}  // namespace

std::vector<std::string> Utf8Arguments(int argc, char** argv)
{
    int count = 0;
    if (wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count)) {
        std::vector<std::string> args;
        for (int i = 1; i < count; ++i)
            args.push_back(Utf8(wide[i]));
        // One call frees the whole array, strings included.
        LocalFree(wide);
        return args;
    }
    // Used when the split fails; argv is then taken as it is.
    return std::vector<std::string>(argv + 1, argv + argc);
}

#else

std::vector<std::string> Utf8Arguments(int argc, char** argv)
{
    return std::vector<std::string>(argv + 1, argv + argc);
}

#endif
