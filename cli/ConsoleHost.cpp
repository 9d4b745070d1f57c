#include "ConsoleHost.h"

#include "resources/StringTable.h"

namespace {

std::string English(int id)
{
    const char* text = FindEnglishString(id);
    return text ? text : "#" + std::to_string(id);
}

}  // namespace

int CConsoleHost::ShowMessage(const MessageRequest& request)
{
    std::fprintf(m_pOut, "%s\n", ComposeMessageText(request, English).c_str());
    return DocumentHost::ShowMessage(request);
}
