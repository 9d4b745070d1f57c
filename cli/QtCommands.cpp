/*
 * Hands the commands that need Qt to a separate helper program. RunQtCommand locates this
 * program's own file, looks for the helper relative to it and starts it with the same arguments;
 * the helper's exit status becomes this program's. When the helper is missing or cannot be
 * started, the result is kExitError after a complaint.
 */
#include "QtCommands.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <cwchar>
#include <filesystem>
#include <iterator>
#include <vector>

#include "CommandSupport.h"
#include "document/Utf8Path.h"

#ifdef _WIN32
#include "document/WindowsApi.h"
#else
#include <unistd.h>
#endif
#ifdef __APPLE__
#include <mach-o/dyld.h>
#endif

namespace fs = std::filesystem;

namespace {

const char* const kQtCommands[] = {"message", "send", "sheet"};

#ifdef _WIN32
const char kHelperName[] = "fabrino-stx-qt.exe";
#else
const char kHelperName[] = "fabrino-stx-qt";
#endif

// This program's own file, as the system started it; empty when unknown.
fs::path ProgramPath()
{
    std::error_code error;
#if defined(_WIN32)
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0)
            return fs::path();
        // A length equal to the buffer's size means the path was cut off, so the buffer doubles,
        // from 260 to 520 characters at first, and the call is repeated.
        if (length < path.size())
            return fs::path(path.substr(0, length));
        path.resize(path.size() * 2);
    }
#elif defined(__APPLE__)
    uint32_t size = 0;
    // With no buffer the call only reports the size it needs.
    _NSGetExecutablePath(nullptr, &size);
    std::string path(size, '\0');
    if (_NSGetExecutablePath(path.data(), &size) != 0)
        return fs::path();
    return fs::canonical(path.c_str(), error);
#else
    // An error leaves the path empty, which FindQtHelper takes as not found.
    return fs::read_symlink("/proc/self/exe", error);
#endif
}

// Beside the program (a build folder), else where an installed program's
// private files are: bin/fabrino-stx finds lib/fabrino/fabrino-stx-qt.
fs::path FindQtHelper(const fs::path& programFolder)
{
    if (programFolder.empty())
        return fs::path();   // never a program of whatever the current folder is
    // For /usr/bin the candidates are /usr/bin/fabrino-stx-qt and then
    // /usr/lib/fabrino/fabrino-stx-qt, once the .. is folded away.
    for (const fs::path& folder : {programFolder, programFolder / ".." / "lib" / "fabrino"}) {
        std::error_code error;
        const fs::path helper = (folder / kHelperName).lexically_normal();
        if (fs::is_regular_file(helper, error))
            return helper;
    }
    return fs::path();
}

#ifdef _WIN32

// The command line as this program got it, past its own name (parsed as
// CommandLineToArgvW parses the first argument), so every argument reaches
// the helper exactly as it was written.
const wchar_t* ArgumentsPart(const wchar_t* line)
{
    // From "C:\my tools\x.exe" send a.stx this returns the part after the closing quote, starting
    // with the space.
    if (*line == L'"') {
        const wchar_t* end = std::wcschr(line + 1, L'"');
        return end ? end + 1 : line + std::wcslen(line);
    }
    while (*line && *line != L' ' && *line != L'\t')
        ++line;
    return line;
}

int RunHelper(const fs::path& helper, char** /*argv*/)
{
    std::wstring commandLine = L"\"" + helper.wstring() + L"\"" + ArgumentsPart(GetCommandLineW());
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    PROCESS_INFORMATION process{};
    // CreateProcessW may write into the command line, so it gets the string's own buffer; TRUE
    // lets the helper inherit the standard handles.
    if (!CreateProcessW(helper.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                        &process)) {
        Complain(Utf8FromPath(helper) + ": cannot be run (error " + std::to_string(GetLastError()) + ")");
        return kExitError;
    }
    WaitForSingleObject(process.hProcess, INFINITE);
    // Stays the result if the exit code cannot be read.
    DWORD status = kExitError;
    GetExitCodeProcess(process.hProcess, &status);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return static_cast<int>(status);
}

#else

int RunHelper(const fs::path& helper, char** argv)
{
    const std::string path = helper.string();
    // The helper sees its own path as the first argument in place of this program's; execv needs
    // the closing null pointer.
    std::vector<char*> args = {const_cast<char*>(path.c_str())};
    for (char** arg = argv + 1; *arg; ++arg)
        args.push_back(*arg);
    args.push_back(nullptr);
    execv(path.c_str(), args.data());
    // Reached only when execv failed, since on success the helper replaces this process.
    Complain(path + ": cannot be run: " + std::strerror(errno));
    return kExitError;
}

#endif

}  // namespace

bool IsQtCommand(const std::string& command)
{
    return std::find(std::begin(kQtCommands), std::end(kQtCommands), command) != std::end(kQtCommands);
}

int RunQtCommand(const std::string& command, char** argv)
{
    const fs::path helper = FindQtHelper(ProgramPath().parent_path());
    if (helper.empty()) {
        Complain(command + ": not available: it needs " + kHelperName +
                 ", which is neither beside fabrino-stx nor in ../lib/fabrino/");
        return kExitError;
    }
    return RunHelper(helper, argv);
}
