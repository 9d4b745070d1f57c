#include "AppFixture.h"

namespace {

using CommandLineTest = AppFixture;

TEST_F(CommandLineTest, PatternNamedOnTheCommandLineIsOpened)
{
    const QString path = WritePattern("rose.stx", 5);
    ASSERT_TRUE(Start({path}));
    EXPECT_EQ(Doc().GetCount(), 5);
    EXPECT_EQ(Doc().GetTitle(), "rose.stx");
    EXPECT_EQ(Frame().windowTitle(), "rose.stx[*] - Fabrino");
    EXPECT_TRUE(Frame().isVisible());
    EXPECT_TRUE(MessagesOtherThanBrevik().empty());
}

TEST_F(CommandLineTest, CapitalExtensionAndSwitchesAreAccepted)
{
    const QString path = WritePattern("ROSE.STX", 2);
    ASSERT_TRUE(Start({"-style=fusion", path}));
    EXPECT_EQ(Doc().GetCount(), 2);
}

TEST_F(CommandLineTest, NameWithoutStxExtensionEndsTheProgramWithoutAWindow)
{
    const QString path = WriteBytes("notes.txt", "hello");
    EXPECT_FALSE(Start({path}));
    EXPECT_TRUE(app->MainFrame() == nullptr || !app->MainFrame()->isVisible());
    EXPECT_TRUE(prompter.messages.empty()) << "the program ends silently";
}

TEST_F(CommandLineTest, RefusedPatternShowsItsMessageAndStartsEmptyWithItsName)
{
    const QString path = WriteBytes("big.stx", QByteArray(5000, '\0'));
    ASSERT_TRUE(Start({path}));
    const auto texts = MessagesOtherThanBrevik();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0], "Exceed limit of file size as STX format.");
    EXPECT_EQ(Doc().GetCount(), 0);
    EXPECT_EQ(Doc().GetTitle(), "big.stx");
    EXPECT_TRUE(Frame().isVisible());
}

TEST_F(CommandLineTest, MissingPatternEndsTheProgramAfterSayingSo)
{
    EXPECT_FALSE(Start({QDir(patternFolder.path()).filePath("gone.stx")}));
    const auto texts = MessagesOtherThanBrevik();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_TRUE(texts[0].startsWith("Cannot open the file")) << texts[0].toStdString();
}

}  // namespace
