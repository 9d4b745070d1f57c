#include "RestartRegistration.h"

#include <windows.h>

void RegisterForRestart(const std::wstring& documentPath)
{
    // The system adds the program itself; a name with blanks needs its quotes.
    std::wstring arguments;
    if (!documentPath.empty())
        arguments = L"\"" + documentPath + L"\"";
    // Too long for the restart manager: the editor still comes back, without the file.
    if (arguments.size() >= RESTART_MAX_CMD_LINE)
        arguments.clear();
    RegisterApplicationRestart(arguments.empty() ? nullptr : arguments.c_str(), 0);
}
