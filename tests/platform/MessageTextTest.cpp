#include <gtest/gtest.h>

#include "platform/MessageText.h"
#include "ScriptedPrompter.h"

namespace {

TEST(MessageTextTest, TextsComeFromTheStringTable)
{
    const ResourceModule resources = ResourceModule::Editor();
    struct Case {
        MessageRequest request;
        const char* text;
        const char* caption;
    };
    // Caption id 0 falls back to "Fabrino", while 11003 gives "Confirm".
    const Case cases[] = {
        {{11139, 0, "FabDoc", 11003, MessageIcon::Question, MessageButtons::YesNoCancel}, "Save changes to FabDoc?",
         "Confirm"},
        // No "%s": the argument follows the text (the help file's path).
        {{11135, 0, "/opt/fabrino/FabrinoHelp.html", 0, MessageIcon::None, MessageButtons::Ok},
         "Missing the help file  ->  /opt/fabrino/FabrinoHelp.html", "Fabrino"},
        {{11120, 11122, "", 11003, MessageIcon::Question, MessageButtons::YesNo},
         "The Start Point and Loop Point are reversed.\nDo you still want to save the data?", "Confirm"},
        // An argument that itself holds "%s" is shown as it is.
        {{11143, 0, "a%sb.stx", 11003, MessageIcon::Error, MessageButtons::Ok}, "Cannot open the file a%sb.stx.",
         "Confirm"},
    };
    for (const Case& c : cases) {
        const PromptMessage message = ComposeMessage(resources, c.request);
        EXPECT_EQ(message.text, QString::fromUtf8(c.text));
        EXPECT_EQ(message.caption, QString::fromUtf8(c.caption));
        EXPECT_EQ(message.icon, c.request.icon);
        EXPECT_EQ(message.buttons, c.request.buttons);
    }
}

TEST(MessageTextTest, TableFiltersBecomeQtFilters)
{
    EXPECT_EQ(QtFileFilter("Created Stitch|*.stx||"), "Created Stitch (*.stx)");
    // Labels and patterns alternate between bars, and semicolons become the spaces Qt expects.
    // "PNG File(*.png)" already names its pattern, so no second "(*.png)" is appended.
    EXPECT_EQ(QtFileFilter("Image Files|*.bmp;*.jpg|PNG File(*.png)|*.png||"),
              "Image Files (*.bmp *.jpg);;PNG File(*.png)");
    EXPECT_EQ(QtFileFilter(""), "");
}

TEST(MessageTextTest, ScriptedPrompterAnswersInOrderThenChangesNothing)
{
    ScriptedPrompter prompter;
    // The first call uses up the only answer. After that the reply depends on the buttons:
    // IDCANCEL where Cancel is offered, IDNO for a plain yes/no question. Unscripted calls are
    // still recorded, hence three messages.
    prompter.answers = {IDYES};
    EXPECT_EQ(prompter.ShowMessage(nullptr, {"a", "b", MessageIcon::Question, MessageButtons::YesNoCancel}), IDYES);
    EXPECT_EQ(prompter.ShowMessage(nullptr, {"a", "b", MessageIcon::Question, MessageButtons::YesNoCancel}), IDCANCEL);
    EXPECT_EQ(prompter.ShowMessage(nullptr, {"a", "b", MessageIcon::Question, MessageButtons::YesNo}), IDNO);
    EXPECT_EQ(prompter.messages.size(), 3u);
    EXPECT_TRUE(prompter.GetOpenFileName(nullptr, {}).isEmpty());
}

}  // namespace
