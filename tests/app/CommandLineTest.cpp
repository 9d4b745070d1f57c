/*
 * Starts the application with different argument lists and checks what the user and a calling
 * script get: the open pattern, the window, the messages and the exit status. Most cases write a
 * file into the fixture's own pattern folder first and then start on its path. A refused pattern
 * still leaves a running editor, while a name that cannot be opened makes the start fail.
 */
#include "AppFixture.h"
#include "app/ShellCommandLine.h"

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
    EXPECT_EQ(EndStatus(), 0);
}

// A name from an old stick in a legacy code page is no UTF-8: the editor
// opens and saves the file under the very bytes it was given.
TEST_F(CommandLineTest, NameThatIsNotUtf8IsOpenedAndSavedByItsBytes)
{
    // Only the folder goes through encodeName. The file name is appended as raw bytes, because
    // decoding \xE4 and \xFF as UTF-8 and encoding them again would not give the same bytes back.
    const std::string name = QFile::encodeName(patternFolder.path()).toStdString() + "/Rosen\xE4ndern \xFF.stx";
    {
        CTrindelDoc pattern;
        for (int i = 0; i < 5; ++i)
            pattern.AddPoint()->m_nY = i * 10;
        std::ofstream file(name, std::ios::binary);
        pattern.WriteStx(file);
    }
    std::vector<std::string> argv = {"Fabrino", name};
    std::vector<char*> pointers;
    // These pointers refer into the strings of argv, so argv must neither change nor go away
    // before the arguments are read.
    for (std::string& argument : argv)
        pointers.push_back(argument.data());
    ASSERT_TRUE(StartWith(CTrindelApp::CommandLineArguments(static_cast<int>(pointers.size()), pointers.data())));
    EXPECT_EQ(Doc().GetCount(), 5);
    EXPECT_EQ(Doc().GetPathName(), name);

    Doc().GetAt(1)->m_nX = 4;
    Doc().SetModifiedFlag(true);
    prompter.answers = {IDYES};   // the unmarked pattern's question before saving
    ASSERT_TRUE(Doc().DoFileSave());
    // A second document reads the file from disk, so the check covers what was saved and not what
    // the first one still holds in memory.
    CTrindelDoc reread;
    std::ifstream saved(name, std::ios::binary);
    ASSERT_TRUE(reread.ReadStx(saved));
    ASSERT_EQ(reread.GetCount(), 5);
    EXPECT_EQ(reread.GetAt(1)->m_nX, 4);
    EXPECT_TRUE(app->RecentFiles().Paths().isEmpty()) << "the list could not give this name back";
}

TEST_F(CommandLineTest, CapitalExtensionAndSwitchesAreAccepted)
{
    const QString path = WritePattern("ROSE.STX", 2);
    // The switch stands before the path, so taking the first argument as the file would fail here.
    ASSERT_TRUE(Start({"-style=fusion", path}));
    EXPECT_EQ(Doc().GetCount(), 2);
}

// The window never shows; the message says why nothing opened.
TEST_F(CommandLineTest, NameWithoutStxExtensionSaysSoAndEndsTheProgramWithoutAWindow)
{
    const QString path = WriteBytes("notes.txt", "hello");
    EXPECT_FALSE(Start({path}));
    EXPECT_TRUE(app->MainFrame() == nullptr || !app->MainFrame()->isVisible());
    const auto texts = MessagesOtherThanBrevik();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0], "Cannot open the file " + QDir::toNativeSeparators(path) + ".");
    EXPECT_EQ(prompter.messages[0].caption, "Confirm");
    EXPECT_EQ(prompter.messages[0].icon, MessageIcon::Error);
    EXPECT_EQ(EndStatus(), CTrindelApp::kStartFailed);
}

// The shell's switches are no file names: they begin with '-', and on Windows,
// as the framework there writes them, with '/' too.
TEST(ShellCommandLine, TheFileIsTheFirstArgumentThatIsNoSwitch)
{
    // A leading '-' marks a switch under both settings, '/' only when slashSwitches is true. That
    // is why /home/u/rose.stx is a file in its row, while /dde leaves no file at all.
    const struct {
        std::vector<std::string> arguments;
        bool slashSwitches;
        std::string file;
    } cases[] = {
        {{"-style=fusion", "rose.stx"}, false, "rose.stx"},
        {{"-p", "rose.stx"}, true, "rose.stx"},
        {{"/p", "C:\\Patterns\\rose.stx"}, true, "C:\\Patterns\\rose.stx"},
        {{"/dde"}, true, ""},
        {{"/home/u/rose.stx"}, false, "/home/u/rose.stx"},
        {{}, false, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CShellCommandLine::FileToOpen(c.arguments, c.slashSwitches), c.file) << c.arguments.size();
}

TEST_F(CommandLineTest, RefusedPatternShowsItsMessageAndStartsEmptyWithItsName)
{
    // The 5000 bytes are refused for their number, before their content matters to the message
    // expected below.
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
    // The extension is right and only the file is absent, so this start fails for another reason
    // than notes.txt does.
    EXPECT_FALSE(Start({QDir(patternFolder.path()).filePath("gone.stx")}));
    const auto texts = MessagesOtherThanBrevik();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_TRUE(texts[0].startsWith("Cannot open the file")) << texts[0].toStdString();
    EXPECT_EQ(EndStatus(), CTrindelApp::kStartFailed) << "a script sees that nothing opened";
}

}  // namespace
