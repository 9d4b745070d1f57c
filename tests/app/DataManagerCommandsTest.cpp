/*
 * Drives the data manager commands against the real library, whose dialogs are modal and block the
 * command that opens them. A test starts the editor, prepares a pattern and a target folder, arms
 * WhenDialogShows and then executes the command. The watcher's timer fires inside the dialog's own
 * loop and presses a button there, so the command can return. The tests then compare the written
 * file, the modified flag and the recorded dialog titles.
 */
#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTimer>
#include <functional>

#include "AppFixture.h"
#include "app/DataManagerCommands.h"
#include "resources/CommandIds.h"

namespace {

// The editor started with the real data-manager library in its program folder.
class DataManagerCommandsTest : public AppFixture {
protected:
    // Copies the library before any start. Start itself is left to the tests, so that one of them
    // can write a setting first.
    void SetUp() override
    {
        ASSERT_TRUE(QFile::copy(QStringLiteral(FABRINO_BREVIK),
                                QDir(programFolder.path()).filePath(ProgramLibrary::FileName("Brevik"))));
    }
    // Stops a watcher whose dialog never came, as after a refused pattern.
    void TearDown() override { watcher.stop(); }

    // The library's dialog runs its own modal loop; action runs on it once it shows.
    void WhenDialogShows(std::function<void(QDialog&)> action)
    {
        watcher.setInterval(5);
        // Drops the action of an earlier call, otherwise both would run on the next dialog.
        QObject::disconnect(&watcher, nullptr, nullptr, nullptr);
        QObject::connect(&watcher, &QTimer::timeout, [this, action] {
            // The active modal widget is null until the dialog runs, so the timer just tries again
            // 5 ms later.
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                // Stopped before the action, so that a further tick cannot run it twice on the
                // same dialog.
                watcher.stop();
                dialogTitles << dialog->windowTitle();
                action(*dialog);
            }
        });
        watcher.start();
    }
    static void Write(QDialog& dialog) { dialog.findChild<QPushButton*>("write")->click(); }
    static void Cancel(QDialog& dialog) { dialog.reject(); }

    // A pattern the send check accepts: Start first, End three from the end.
    void SendablePattern(int points = 10)
    {
        EditPattern(points);
        Doc().GetAt(0)->m_nAttribute = kStartMarker;
        // With the default 10 points, End goes to index 7 and points 8 and 9 follow it. Fewer than
        // 4 points would put End on the Start point or before the first one.
        Doc().GetAt(points - 3)->m_nAttribute = kEndMarker;
    }
    // The library writes where it wrote last: the test's folder, as another folder.
    void WriteInto(const QString& folder)
    {
        CDataManagerCommands& commands = Frame().DataManagerCommands();
        const QString native = QDir::toNativeSeparators(folder);
        // The extra element copies the terminating zero that utf16() provides.
        std::copy(native.utf16(), native.utf16() + native.size() + 1, commands.m_szDataFolder);
        commands.m_nDataSelection = BREVIK_SELECTION_FOLDER;
    }
    QByteArray ExpectedBytes()
    {
        // Built from the document as it is at the call, so the pattern must not change between the
        // write and the comparison.
        const std::vector<uint8_t> image = Doc().BuildStxImage();
        return QByteArray(reinterpret_cast<const char*>(image.data()), static_cast<qsizetype>(image.size()));
    }
    static QByteArray Contents(const QString& path)
    {
        QFile file(path);
        // A file that cannot be opened reads as empty, so a write that never happened shows up as
        // a difference in the bytes.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTimer watcher;
    QStringList dialogTitles;
    QTemporaryDir drive;
};

TEST_F(DataManagerCommandsTest, TheLibraryInTheProgramFolderLeavesNoMissingLibraryMessage)
{
    ASSERT_TRUE(Start());
    EXPECT_TRUE(prompter.messages.empty());
    EXPECT_TRUE(Frame().m_bDataManager);
    SendablePattern();
    // Brings the actions up to date with the pattern just edited before their enabled state is
    // read.
    Frame().Router().UpdateCommands();
    EXPECT_TRUE(Frame().Router().Action(ids::ID_WRITE_SEND_STX)->isEnabled());
    EXPECT_TRUE(Frame().Router().Action(ids::ID_FILE_MANAGER)->isEnabled());
}

TEST_F(DataManagerCommandsTest, WriteADesignWritesTheTitledFileAndMarksThePatternUnmodified)
{
    ASSERT_TRUE(Start());
    SendablePattern();
    WriteInto(drive.path());
    // Armed before Execute, which does not return until the dialog has closed.
    WhenDialogShows(Write);
    EXPECT_TRUE(Frame().Router().Execute(ids::ID_WRITE_SEND_STX));
    EXPECT_EQ(dialogTitles, QStringList{"Write a Design"});
    EXPECT_FALSE(Doc().IsModified());
    EXPECT_EQ(Contents(drive.filePath("FabDoc.stx")), ExpectedBytes()) << "not the bytes of BuildStxImage";
    EXPECT_EQ(Frame().DataManagerCommands().m_nDataSelection, BREVIK_SELECTION_FOLDER);
    // The folder field works both ways: the library leaves the folder it used there, with native
    // separators, hence the conversion before comparing.
    EXPECT_EQ(QDir::fromNativeSeparators(QString::fromUtf16(Frame().DataManagerCommands().m_szDataFolder)),
              QFileInfo(drive.path()).absoluteFilePath());
}

TEST_F(DataManagerCommandsTest, CancelledWriteLeavesThePatternModified)
{
    ASSERT_TRUE(Start());
    SendablePattern();
    WriteInto(drive.path());
    WhenDialogShows(Cancel);
    Frame().Router().Execute(ids::ID_WRITE_SEND_STX);
    EXPECT_EQ(dialogTitles.size(), 1);
    EXPECT_TRUE(Doc().IsModified());
    EXPECT_TRUE(QDir(drive.path()).isEmpty());
}

TEST_F(DataManagerCommandsTest, TransferStxWritesAndLeavesTheModifiedFlagAlone)
{
    ASSERT_TRUE(Start());
    SendablePattern();
    WriteInto(drive.path());
    WhenDialogShows(Write);
    EXPECT_TRUE(Frame().Router().Execute(ids::ID_OFFLINE_WRITE_STX));
    EXPECT_EQ(dialogTitles, QStringList{"Transfer STX"});
    EXPECT_EQ(Contents(drive.filePath("FabDoc.stx")), ExpectedBytes());
    EXPECT_TRUE(Doc().IsModified());
}

TEST_F(DataManagerCommandsTest, RefusingCheckShowsItsMessageAndWritesNothing)
{
    ASSERT_TRUE(Start());
    EditPattern(3);
    WriteInto(drive.path());
    // Should a dialog appear after all, it is cancelled and its title recorded, instead of
    // blocking the test.
    WhenDialogShows(Cancel);
    Frame().Router().Execute(ids::ID_WRITE_SEND_STX);
    EXPECT_TRUE(dialogTitles.isEmpty()) << "the library was called for a refused pattern";
    EXPECT_EQ(prompter.MessageTexts(), std::vector<QString>{"Three or more stitch points are required after the End Point."});
    EXPECT_TRUE(QDir(drive.path()).isEmpty());
    EXPECT_TRUE(Doc().IsModified());
}

TEST_F(DataManagerCommandsTest, JapaneseEditorTellsTheLibraryWhichSpeaksJapanese)
{
    // Written before Start, so that the editor finds the language when it starts.
    WriteSetting("Language", 1041);
    ASSERT_TRUE(Start());
    SendablePattern();
    WriteInto(drive.path());
    WhenDialogShows(Cancel);
    Frame().Router().Execute(ids::ID_WRITE_SEND_STX);
    EXPECT_EQ(dialogTitles, QStringList{QString::fromUtf8("模様の書き込み")});
}

TEST_F(DataManagerCommandsTest, FileManagerOpensTheLibrarysFileManager)
{
    ASSERT_TRUE(Start());
    WhenDialogShows(Cancel);
    EXPECT_TRUE(Frame().Router().Execute(ids::ID_FILE_MANAGER));
    EXPECT_EQ(dialogTitles, QStringList{"File Manager"});
    EXPECT_FALSE(Doc().IsModified());
}

TEST(DataManagerFileNameTest, TitleWithoutFolderAndExtensionThenStx)
{
    // Just the last extension is removed, so "my.rose.stx" keeps "my.rose". "old/flower.STX" loses
    // its folder and gets the extension back in lower case.
    const std::pair<const char*, const char*> cases[] = {
        {"FabDoc", "FabDoc.stx"},
        {"flower.stx", "flower.stx"},
        {"my.rose.stx", "my.rose.stx"},
        {"old/flower.STX", "flower.stx"},
    };
    for (const auto& [title, name] : cases)
        EXPECT_EQ(CDataManagerCommands::StxFileName(title), name) << title;
}

}  // namespace
