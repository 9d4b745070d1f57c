/*
 * Finds the file to open by passing over switches and empty arguments: "-x", "", "a.stx", "b.stx"
 * gives a.stx, and b.stx is ignored.
 */
#include "ShellCommandLine.h"

bool CShellCommandLine::IsSwitch(const std::string& argument, bool slashSwitches)
{
    return !argument.empty() && (argument.front() == '-' || (slashSwitches && argument.front() == '/'));
}

std::string CShellCommandLine::FileToOpen(const std::vector<std::string>& arguments, bool slashSwitches)
{
    for (const std::string& argument : arguments)
        if (!argument.empty() && !IsSwitch(argument, slashSwitches))
            return argument;
    return {};
}
