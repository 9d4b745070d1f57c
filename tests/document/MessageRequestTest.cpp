/*
 * Checks that ComposeMessageText puts the argument in place of the first %s, or appends it where
 * the text has none, and then adds the text of a non-zero second id.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "document/MessageRequest.h"

namespace {

TEST(MessageText, ArgumentTakesThePlaceholderOrFollowsAndTheExtraTextComesLast)
{
    const std::map<int, std::string> table = {
        {1, "Save changes to %s?"},
        {2, "Missing the help file  ->  "},
        {3, "Reversed."},
        {4, "\nSave anyway?"},
        {5, "%s and %s"},
    };
    // at() throws for an unlisted id, so looking up 0, which stands for no extra text, would fail
    // the test.
    const auto lookup = [&table](int id) { return table.at(id); };
    struct Case {
        MessageRequest request;
        const char* text;
    };
    const Case cases[] = {
        {{1, 0, "FabDoc"}, "Save changes to FabDoc?"},
        {{2, 0, "/opt/help.html"}, "Missing the help file  ->  /opt/help.html"},
        {{3, 4, ""}, "Reversed.\nSave anyway?"},
        {{1, 4, "a.stx"}, "Save changes to a.stx?\nSave anyway?"},
        // Only the first placeholder is the argument's; one inside the argument stays as it is.
        {{5, 0, "x"}, "x and %s"},
        {{1, 0, "a%sb"}, "Save changes to a%sb?"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ComposeMessageText(c.request, lookup), c.text) << "text id " << c.request.textId;
}

}  // namespace
