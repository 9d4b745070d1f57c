#pragma once

#include <string>
#include <vector>

// The editor's command line as the shell hands it over: a pattern to open,
// and the framework's standard switches (printing, DDE, registration), which
// the editor does not offer and passes over.
class CShellCommandLine {
public:
#ifdef _WIN32
    static constexpr bool kSlashSwitches = true;
#else
    static constexpr bool kSlashSwitches = false;   // "/..." is a path here
#endif

    // Switches begin with '-', and with '/' too where slashSwitches (Windows).
    static bool IsSwitch(const std::string& argument, bool slashSwitches = kSlashSwitches);
    // The first argument that is not a switch; empty when there is none.
    static std::string FileToOpen(const std::vector<std::string>& arguments, bool slashSwitches = kSlashSwitches);
};
