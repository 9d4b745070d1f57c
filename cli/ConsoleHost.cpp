#include "ConsoleHost.h"

#include "resources/StringTable.h"

namespace {

std::string English(int id)
{
    const char* text = FindEnglishString(id);
    return text ? text : "#" + std::to_string(id);
}

}  // namespace

std::string CConsoleHost::MessageText(const MessageRequest& request)
{
    std::string text = English(request.textId);
    const size_t placeholder = text.find("%s");
    if (placeholder != std::string::npos)
        text.replace(placeholder, 2, request.argument);
    else
        text += request.argument;
    if (request.extraTextId != 0)
        text += English(request.extraTextId);
    return text;
}

int CConsoleHost::ShowMessage(const MessageRequest& request)
{
    std::fprintf(m_pOut, "%s\n", MessageText(request).c_str());
    return DocumentHost::ShowMessage(request);
}
