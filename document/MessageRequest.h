#pragma once

#include <string>

enum class MessageIcon { None, Error, Exclamation, Question, Information };
enum class MessageButtons { Ok, YesNo, YesNoCancel };

// A message box named by string ids. captionId 0 means the application title.
struct MessageRequest {
    int textId = 0;
    int extraTextId = 0;
    std::string argument;
    int captionId = 0;
    MessageIcon icon = MessageIcon::None;
    MessageButtons buttons = MessageButtons::Ok;
};

// The text the message box shows: the string textId with its "%s" replaced by
// the argument (or the argument appended when the text has no "%s"), followed
// by the string extraTextId when it is not 0. lookup(id) gives a string of the
// active string table, so the editor and fabrino-stx show the same texts.
template <class Lookup>
std::string ComposeMessageText(const MessageRequest& request, Lookup&& lookup)
{
    std::string text = lookup(request.textId);
    const size_t placeholder = text.find("%s");
    if (placeholder != std::string::npos)
        text.replace(placeholder, 2, request.argument);
    else
        text += request.argument;
    if (request.extraTextId != 0)
        text += lookup(request.extraTextId);
    return text;
}
