/*
 * Drives the dialog that writes one design to a drive or a chosen folder. A test opens it with a
 * request holding the design's bytes, a file name, the place written to last and a mode, then
 * clicks Write and checks the dialog's result, the messages and the files on disk. A successful
 * write closes the dialog as accepted, while a refusal leaves it open with a message. The failing
 * writes run through one shared helper, which compares the folder before and after.
 */
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <sys/stat.h>

#include "BrevikFixture.h"
#include "TinyMount.h"
#include "brevik/DesignSummary.h"
#include "brevik/DriveChooser.h"
#include "brevik/WriteSendStxDialog.h"

namespace {

class WriteSendStxDialogTest : public BrevikFixture {
protected:
    // The defaults stand for a user who has written nothing yet: no folder and selection -1.
    // Change the environment or the drives before calling this, as the dialog is built from them.
    std::unique_ptr<CWriteSendStxDialog> Open(const QString& lastFolder = {}, int lastSelection = -1, int mode = 0)
    {
        WriteSendRequest request{design, "FabDoc.stx", lastFolder, lastSelection, mode};
        auto dialog = std::make_unique<CWriteSendStxDialog>(environment, request);
        dialog->show();
        return dialog;
    }
    static void ClickWrite(CWriteSendStxDialog& dialog) { QTest::mouseClick(dialog.WriteButton(), Qt::LeftButton); }
    static QString CurrentRoot(const CWriteSendStxDialog& dialog)
    {
        // With nothing chosen there is no current drive, and the null text returned equals no real
        // path.
        const auto current = dialog.Drives()->Current();
        return current ? current->rootPath : QString();
    }
    // Looks through every statement recorded so far, not just the last, and skips questions. A
    // test that checks several refusals in turn has to clear the messages between them.
    bool Told(const QString& part) const
    {
        for (const auto& message : prompter.messages)
            if (!message.question && message.text.contains(part))
                return true;
        return false;
    }

    const QByteArray design = DesignBytes();
};

TEST_F(WriteSendStxDialogTest, ShowsTheNameThePointsAndTheModesTitleAndPrompt)
{
    struct Case {
        int mode;
        int language;
        const char* title;
        const char* prompt;
    };
    const Case cases[] = {
        {0, 1033, "Write a Design", "Write a design to USB flash drive or sewing machin."},
        {2, 1033, "Transfer STX", "Transfer composed stitch data to the flash drive."},
        {0, 1041, "模様の書き込み", "模様を USB フラッシュドライブまたはミシンに書き込みます。"},
    };
    for (const Case& c : cases) {
        environment.texts = BrevikTexts(c.language);
        const auto dialog = Open({}, -1, c.mode);
        EXPECT_EQ(dialog->windowTitle(), QString::fromUtf8(c.title));
        const QList<QLabel*> labels = dialog->findChildren<QLabel*>();
        // The prompt is looked for among all labels by its whole text, so its place in the layout
        // may change.
        EXPECT_TRUE(std::any_of(labels.begin(), labels.end(),
                                [&](QLabel* label) { return label->text() == QString::fromUtf8(c.prompt); }))
            << c.title;
        EXPECT_EQ(dialog->FileNameEdit()->text(), "FabDoc.stx");
        const int points = DesignSummary::FromBytes(design).PointCount();
        EXPECT_TRUE(dialog->findChild<QLabel*>("points")->text().contains(QString::number(points)));
    }
}

TEST_F(WriteSendStxDialogTest, OpensOnThePlaceWrittenToLast)
{
    // Making a temporary folder and removing it gives a path known not to exist. The path is
    // copied before the removal.
    QTemporaryDir gone;
    const QString goneFolder = gone.path();
    gone.remove();
    struct Case {
        const char* what;
        QString folder;
        int selection;
        QString expected;
        bool folderChosen;
    };
    // Selection 0 stands for a listed drive and 1 for another folder, as WrittenSelection()
    // reports after a write. A place that can no longer be found falls back to the first drive,
    // not to an empty choice.
    const Case cases[] = {
        {"nothing written yet", {}, -1, stick.path(), false},
        {"the second drive", machine.path(), 0, machine.path(), false},
        {"another folder", computer.path(), 1, computer.path(), true},
        {"a drive that is not connected", "/media/nobody/OLD", 0, stick.path(), false},
        {"a folder that is gone", goneFolder, 1, stick.path(), false},
    };
    for (const Case& c : cases) {
        const auto dialog = Open(c.folder, c.selection);
        EXPECT_EQ(CurrentRoot(*dialog), c.expected) << c.what;
        EXPECT_EQ(dialog->Drives()->IsFolderChosen(), c.folderChosen) << c.what;
        EXPECT_TRUE(dialog->WriteButton()->isEnabled()) << c.what;
    }
    drives.clear();
    const auto dialog = Open();
    EXPECT_FALSE(dialog->Drives()->Current());
    EXPECT_FALSE(dialog->WriteButton()->isEnabled()) << "no drive, nothing to write to";
}

TEST_F(WriteSendStxDialogTest, WritesTheDesignAndTellsWhere)
{
    const auto dialog = Open(machine.path(), 0);
    // The spaces are trimmed and the ending added, so the file is Rose.stx.
    dialog->FileNameEdit()->setText("  Rose  ");
    ClickWrite(*dialog);
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(FileBytes(InFolder(machine, "Rose.stx")), design);
    EXPECT_EQ(Listing(machine.path()), QStringList{"Rose.stx"}) << "a temporary file was left behind";
    EXPECT_EQ(dialog->WrittenFolder(), machine.path());
    EXPECT_EQ(dialog->WrittenSelection(), 0);
    EXPECT_TRUE(prompter.messages.empty());
}

TEST_F(WriteSendStxDialogTest, AnotherFolderIsChosenInAFolderDialog)
{
    const auto dialog = Open();
    // An empty path is the answer of a cancelled folder dialog.
    prompter.folders = {QString()};
    QTest::mouseClick(dialog->Drives()->AnotherFolderButton(), Qt::LeftButton);
    EXPECT_EQ(CurrentRoot(*dialog), stick.path()) << "a cancelled folder dialog changes nothing";

    prompter.folders = {computer.path()};
    QTest::mouseClick(dialog->Drives()->AnotherFolderButton(), Qt::LeftButton);
    ASSERT_EQ(CurrentRoot(*dialog), computer.path());
    ClickWrite(*dialog);
    EXPECT_EQ(FileBytes(InFolder(computer, "FabDoc.stx")), design);
    EXPECT_EQ(dialog->WrittenSelection(), 1);
}

TEST_F(WriteSendStxDialogTest, ReplacingAFileAsksFirst)
{
    const QByteArray old = DesignBytes(6);
    WriteBytes(InFolder(stick, "FabDoc.stx"), old);
    const auto dialog = Open();
    prompter.answers = {false};
    ClickWrite(*dialog);
    // Exactly one message: the refusal to replace is not followed by a further notice.
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_TRUE(prompter.messages[0].question);
    EXPECT_TRUE(prompter.messages[0].text.contains("\"FabDoc.stx\" already exists on STICK"));
    EXPECT_TRUE(dialog->isVisible()) << "No goes back to the dialog";
    EXPECT_EQ(FileBytes(InFolder(stick, "FabDoc.stx")), old);

    // The same dialog is used again. The first No is not remembered, so the second click asks once
    // more and needs its own answer.
    prompter.answers = {true};
    ClickWrite(*dialog);
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(FileBytes(InFolder(stick, "FabDoc.stx")), design);
}

// A stick from elsewhere may hold a link under a design's name: Replace puts
// the design on the drive in its place, and the file it led to stays as it was.
TEST_F(WriteSendStxDialogTest, ALinkOnTheDriveIsReplacedNotWhatItLeadsTo)
{
    const QByteArray mine = "a file of the user's";
    WriteBytes(InFolder(computer, "notes.txt"), mine);
    ASSERT_TRUE(QFile::link(InFolder(computer, "notes.txt"), InFolder(stick, "FabDoc.stx")));
    // This link leads to a file that does not exist. QFile::exists() follows links and reports
    // false for it, and simply opening it for writing would create nothing.txt on the computer.
    ASSERT_TRUE(QFile::link(InFolder(computer, "nothing.txt"), InFolder(stick, "Rose.stx")));
    for (const char* name : {"FabDoc.stx", "Rose.stx"}) {
        const auto dialog = Open();
        dialog->FileNameEdit()->setText(name);
        // Assigning the queue drops an answer left from the turn before, so the test works whether
        // or not a name leads to a question.
        prompter.answers = {true};
        ClickWrite(*dialog);
        EXPECT_EQ(dialog->result(), QDialog::Accepted) << name;
        EXPECT_FALSE(QFileInfo(InFolder(stick, name)).isSymLink()) << name;
        EXPECT_EQ(FileBytes(InFolder(stick, name)), design) << name;
    }
    EXPECT_EQ(FileBytes(InFolder(computer, "notes.txt")), mine);
    EXPECT_FALSE(QFileInfo::exists(InFolder(computer, "nothing.txt"))) << "a dangling link led the design elsewhere";
}

TEST_F(WriteSendStxDialogTest, NameTheDriveRefusesIsExplainedAndNothingIsWritten)
{
    const auto dialog = Open();
    // A Linux file system such as ext4 would take these names, so the refusal has to come from the
    // check made for the drive, before any file is created.
    for (const char* name : {"a:b", "why?", "<rose>", "pipe|", "star*", "\"q\""}) {
        dialog->FileNameEdit()->setText(name);
        ClickWrite(*dialog);
        EXPECT_TRUE(Told("cannot be used on STICK")) << name;
        EXPECT_TRUE(dialog->isVisible()) << name;
        // Without this, the message of the previous name would satisfy the next check.
        prompter.messages.clear();
    }
    EXPECT_TRUE(Listing(stick.path()).isEmpty());
}

TEST_F(WriteSendStxDialogTest, RemovedDriveIsExplainedAndTheChoiceDropped)
{
    const auto dialog = Open();
    // The folder goes while the list of drives still names it, as when a stick is pulled between
    // two refreshes: the write itself has to notice.
    QDir(stick.path()).removeRecursively();
    ClickWrite(*dialog);
    EXPECT_TRUE(Told("STICK is no longer there"));
    EXPECT_TRUE(dialog->isVisible());

    drives.removeFirst();
    dialog->Drives()->Refresh();
    // The drive that is left is not chosen in its place, so a design cannot land on a drive the
    // user did not pick.
    EXPECT_FALSE(dialog->Drives()->Current()) << "the removed drive stays chosen";
    EXPECT_FALSE(dialog->WriteButton()->isEnabled());
    EXPECT_EQ(dialog->Drives()->List()->count(), 1);
}

TEST_F(WriteSendStxDialogTest, DrivesConnectedWhileOpenAreListed)
{
    drives.removeLast();
    const auto dialog = Open();
    ASSERT_EQ(dialog->Drives()->List()->count(), 1);
    drives.append(Drive(machine, "MACHINE"));
    dialog->Drives()->Refresh();
    EXPECT_EQ(dialog->Drives()->List()->count(), 2);
    EXPECT_EQ(CurrentRoot(*dialog), stick.path()) << "the choice moved";
    // The label stands on the first line of the item's text.
    EXPECT_TRUE(dialog->Drives()->List()->item(1)->text().startsWith("MACHINE\n"));
}

// The old design on the drive survives a write that cannot be done; the
// dialog says why and stays open, and Cancel then gives 0.
class FailedWriteTest : public WriteSendStxDialogTest {
protected:
    // The folder must already hold FabDoc.stx. Its bytes and the folder's listing are taken before
    // the dialog opens and compared after the failed write, which shows both a damaged old design
    // and a leftover temporary file.
    void ExpectRefusedAndUnchanged(const QString& folder, const QString& why)
    {
        const QByteArray old = FileBytes(QDir(folder).filePath("FabDoc.stx"));
        const QStringList before = Listing(folder);
        // As the only drive it is chosen on opening, and its label appears in the messages
        // whatever the real file system is.
        drives = {DriveVolume{folder, "STICK", "vfat", -1, false}};
        const auto dialog = Open();
        // The old file leads to a question first; the Yes lets the write go on to the failure
        // under test.
        prompter.answers = {true};
        ClickWrite(*dialog);
        EXPECT_TRUE(Told(why)) << (prompter.messages.empty() ? QString() : prompter.messages.back().text).toStdString();
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(FileBytes(QDir(folder).filePath("FabDoc.stx")), old);
        EXPECT_EQ(Listing(folder), before) << "something was left behind";
        dialog->reject();
        EXPECT_EQ(dialog->result(), QDialog::Rejected);
    }
};

TEST_F(FailedWriteTest, ReadOnlyDrive)
{
    TinyMount mount;
    if (mount.IsMounted()) {
        // The old design must be written before the mount turns read-only.
        WriteBytes(QDir(mount.Path()).filePath("FabDoc.stx"), DesignBytes(6));
        ASSERT_TRUE(mount.MakeReadOnly());
        ExpectRefusedAndUnchanged(mount.Path(), "STICK is read-only");
        return;
    }
    // Permission bits do not stop root from writing, so the chmod below would prove nothing for
    // it.
    if (::geteuid() == 0)
        GTEST_SKIP() << "root may write any folder and could not mount a read-only one";
    WriteBytes(InFolder(stick, "FabDoc.stx"), DesignBytes(6));
    ::chmod(stick.path().toLocal8Bit().constData(), 0555);
    // Mode 0555 takes the write permission from the folder. It is given back afterwards, because
    // the files in it could not be removed otherwise.
    ExpectRefusedAndUnchanged(stick.path(), "STICK is read-only");
    ::chmod(stick.path().toLocal8Bit().constData(), 0755);
}

TEST_F(FailedWriteTest, FullDrive)
{
    TinyMount mount("size=8k");
    if (!mount.IsMounted())
        GTEST_SKIP() << "a full file system needs root to mount a tiny one";
    // The old design goes in first, while there is still room; the filler then takes what is left.
    WriteBytes(QDir(mount.Path()).filePath("FabDoc.stx"), DesignBytes(6));
    QFile filler(QDir(mount.Path()).filePath("filler"));
    // Unbuffered, so that each write reaches the file system. With a buffer, write() would report
    // success for bytes that do not fit.
    ASSERT_TRUE(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    // Ends when a write fails or stores nothing. At most 16 pieces of 512 bytes fit into 8192, so
    // the loop is short.
    while (filler.write(QByteArray(512, 'x')) > 0) {
    }
    filler.close();
    ExpectRefusedAndUnchanged(mount.Path(), "not enough free space on STICK");
}

}  // namespace
