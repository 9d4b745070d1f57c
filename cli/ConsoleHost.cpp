#include "ConsoleHost.h"

#include "resources/StringTable.h"

namespace {

std::string English(int id)
{
    const char* text = FindEnglishString(id);
    return text ? text : "#" + std::to_string(id);
}

}  // namespace

// Standard output goes first when the message goes elsewhere, so that the
// two streams read in order when they share a terminal or a file.
int CConsoleHost::ShowMessage(const MessageRequest& request)
{
    if (m_pOut != stdout)
        std::fflush(stdout);
    std::fprintf(m_pOut, "%s%s\n", m_strPrefix.c_str(), ComposeMessageText(request, English).c_str());
    return DocumentHost::ShowMessage(request);
}
