#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTest>
#include <csignal>

#include "AppFixture.h"
#include "app/SessionEnd.h"
#include "panes/StitchListView.h"
#include "document/RecoveryImage.h"
#include "platform/RecoveryStore.h"

namespace {

// What an editor session left in the state folder, and what the next start makes of it.
class RecoveryTest : public AppFixture {
protected:
    void SetUp() override { PlaceBrevik(); }

    // The pattern has to match the whole name, so a file ending in .damaged does not count as a
    // copy.
    QStringList Copies() const { return QDir(stateFolder.path()).entryList({"*.fabrec"}, QDir::Files); }
    QStringList SetAside() const { return QDir(stateFolder.path()).entryList({"*.damaged"}, QDir::Files); }
    bool WaitForCopy() const
    {
        return QTest::qWaitFor([this] { return !Copies().isEmpty(); }, 10000);
    }
    // A copy as an editor that is gone left it: written through a store that has closed since.
    void PlantCopy(const std::vector<uint8_t>& bytes)
    {
        CRecoveryStore store(stateFolder.path());
        ASSERT_TRUE(store.Open());
        ASSERT_TRUE(store.Write(bytes));
    }
    // flower.stx of 20 points, edited to 30 with highlighted ones, as copied at savedAt.
    RecoveryImage EditedFlower(const QDateTime& savedAt)
    {
        // Also sets flower, which the tests use afterwards as the path. The edits are made in a
        // separate document and not saved, so the file keeps 20 points while the image holds 30.
        flower = WritePattern("flower.stx", 20);
        CTrindelDoc edited;
        edited.OnOpenDocument(flower.toStdString());
        for (int i = 20; i < 30; ++i) {
            CStitch* point = edited.AddPoint();
            point->m_nX = 3;
            point->m_nY = i * 10;
            point->m_nTension = 40;
            // Odd points are highlighted: 21, 23, 25, 27 and 29. Point 21, for example, has X 3, Y
            // 210 and tension 40.
            point->m_nAttribute = i % 2 ? kHighlightBit : 0;
        }
        return edited.MakeRecoveryImage(savedAt.toSecsSinceEpoch());
    }
    void SetFileTime(const QString& path, const QDateTime& time)
    {
        QFile file(path);
        // ReadWrite opens the file without emptying it, as WriteOnly would. The time can be set on
        // an open file only.
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(time, QFileDevice::FileModificationTime));
    }
    // A fixed local time of the current day, so that a message can be compared with the exact text
    // 14:32.
    static QDateTime Today(int hour, int minute) { return QDateTime(QDate::currentDate(), QTime(hour, minute)); }

    QString flower;
};

TEST_F(RecoveryTest, CopyIsWrittenWhileModifiedAndGoesWithTheSaveOrTheDroppedChanges)
{
    // An interval of one second lets the test wait for copies made by time. Three rounds follow,
    // each with a new edit and a new copy that ends in another way: saved, replaced by a new
    // pattern, closed with the window.
    WriteSetting("Settings/AutosaveInterval", 1);
    ASSERT_TRUE(Start({WritePattern("flower.stx", 20)}));
    EditPattern(5);
    ASSERT_TRUE(WaitForCopy()) << "no copy within a second of the edit";
    prompter.answers = {IDYES};   // the check's question about the missing markers
    Doc().OnFileSave();
    EXPECT_FALSE(Doc().IsModified());
    EXPECT_TRUE(Copies().isEmpty()) << "a save removes the copy";

    EditPattern(5);
    ASSERT_TRUE(WaitForCopy());
    prompter.answers = {IDNO};    // Save changes? No
    Doc().OnFileNew();
    EXPECT_TRUE(Copies().isEmpty()) << "dropping the changes removes the copy";

    EditPattern(5);
    ASSERT_TRUE(WaitForCopy());
    prompter.answers = {IDNO};
    ASSERT_TRUE(Frame().close());
    Stop();
    EXPECT_TRUE(Copies().isEmpty()) << "a normal end removes the copy";
}

// A run that changes nothing leaves nothing in the state folder; the first
// copy comes with the lock that tells the next start this editor still runs.
TEST_F(RecoveryTest, SlotIsTakenWithTheFirstCopy)
{
    WriteSetting("Settings/AutosaveInterval", 1);
    ASSERT_TRUE(Start({WritePattern("flower.stx", 20)}));
    const QDir folder(stateFolder.path());
    EXPECT_TRUE(folder.entryList(QDir::Files).isEmpty());
    EditPattern(5);
    ASSERT_TRUE(WaitForCopy());
    EXPECT_EQ(folder.entryList({"*.lock"}, QDir::Files).size(), 1);
    Stop();
    EXPECT_TRUE(folder.entryList(QDir::Files).isEmpty()) << "a normal end takes the slot away";
}

TEST_F(RecoveryTest, SettingZeroMakesNoCopiesByTime)
{
    WriteSetting("Settings/AutosaveInterval", 0);
    ASSERT_TRUE(Start());
    EditPattern(5);
    // Longer than the one second other tests set, so a copy made at that pace would show.
    QTest::qWait(1500);
    EXPECT_TRUE(Copies().isEmpty());
}

TEST_F(RecoveryTest, StateFolderThatCannotHoldCopiesIsNamedOnce)
{
    // A file where the state folder should be.
    const QString folder = stateFolder.path();
    // With a plain file under the folder's name, no copy can be written inside it.
    ASSERT_TRUE(QDir(folder).removeRecursively());
    QFile blocker(folder);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    WriteSetting("Settings/AutosaveInterval", 1);
    ASSERT_TRUE(Start());
    EditPattern(5);
    ASSERT_TRUE(QTest::qWaitFor([this] { return !MessagesOtherThanBrevik().empty(); }, 5000));
    // At least one more interval passes here, so a warning repeated at the next try would show up
    // as a second message.
    QTest::qWait(1500);
    EXPECT_EQ(MessagesOtherThanBrevik(),
              std::vector<QString>{"Fabrino cannot write recovery copies to " + QDir::toNativeSeparators(folder) +
                                   ".\nChanges that are not saved are lost if Fabrino does not close normally."});
    Stop();
    // The folder is put back once the editor has stopped, so the fixture finds it as it was set
    // up.
    QFile::remove(folder);
    QDir().mkpath(folder);
}

// The signal's handler only hands over; the event loop writes the copy, and
// the editor ends (here: the fixture's stand-in) keeping it for the next start.
TEST_F(RecoveryTest, TerminationSignalWritesTheCopyAtOnceAndKeepsIt)
{
    int endedBy = 0;
    // Stands in for the real end of the process, which would take the test program with it, and
    // records the signal. It holds endedBy by reference, so it may be called only while this test
    // runs.
    endBySignal = [&](int number) { endedBy = number; };
    ASSERT_TRUE(Start({WritePattern("flower.stx", 20)}));
    EditPattern(5);
    EXPECT_TRUE(Copies().isEmpty()) << "the interval has not passed";
    ::raise(SIGTERM);
    ASSERT_TRUE(QTest::qWaitFor([&] { return endedBy != 0; }, 5000));
    EXPECT_EQ(endedBy, SIGTERM);
    EXPECT_EQ(Copies().size(), 1);
    Stop();
    EXPECT_EQ(Copies().size(), 1) << "kept for the next start";

    prompter = ScriptedPrompter();
    prompter.answers = {IDYES};
    ASSERT_TRUE(Start());
    // 20 points from the file and 5 from the edit.
    EXPECT_EQ(Doc().GetCount(), 25);
    EXPECT_TRUE(Doc().IsModified());
    EXPECT_EQ(Doc().GetTitle(), "flower.stx");
}

TEST_F(RecoveryTest, YesRestoresTheCopyAsAModifiedPatternOfItsFile)
{
    const RecoveryImage image = EditedFlower(Today(14, 32));
    PlantCopy(EncodeRecoveryImage(image));
    prompter.answers = {IDYES};
    ASSERT_TRUE(Start());

    // One message and no second question: Yes restores at once.
    ASSERT_EQ(MessagesOtherThanBrevik().size(), 1u);
    EXPECT_EQ(MessagesOtherThanBrevik()[0],
              "Fabrino did not close normally. Restore the pattern autosaved at 14:32 (flower.stx)?");
    EXPECT_EQ(prompter.messages.back().buttons, MessageButtons::YesNo);
    ASSERT_EQ(Doc().GetCount(), 30);
    for (int i = 0; i < 30; ++i)
        EXPECT_EQ(Doc().GetAt(i)->m_nAttribute, image.points[static_cast<size_t>(i)].m_nAttribute) << "point " << i;
    EXPECT_TRUE(Doc().IsModified());
    EXPECT_EQ(QString::fromStdString(Doc().GetPathName()), flower);
    EXPECT_EQ(Frame().StitchList()->RowCount(), 30);
    EXPECT_EQ(Copies().size(), 1) << "the restored pattern has its own copy at once, the old one is gone";

    prompter.answers = {IDYES};   // the check's question about the missing markers
    Doc().OnFileSave();
    // Read back by a second document, so the 30 points come from the file and not from the
    // editor's memory.
    CTrindelDoc saved;
    ASSERT_TRUE(saved.OnOpenDocument(flower.toStdString()));
    EXPECT_EQ(saved.GetCount(), 30) << "Save writes to the pattern's own file";
    EXPECT_TRUE(Copies().isEmpty());
}

TEST_F(RecoveryTest, NoRemovesTheCopyAfterASecondQuestionWhenItIsNewerThanTheFile)
{
    struct Case {
        const char* what;
        // Seconds from the file's time to the copy's: with the file at 10:00, -3600 puts the copy
        // at 09:00 and 3600 at 11:00. The second question comes with the newer copy alone, which
        // holds work the file does not.
        int copyAfterFileSeconds;
        std::deque<int> answers;
        int questions;
        bool kept;
    };
    const Case cases[] = {
        {"older than the file: removed at once", -3600, {IDNO}, 1, false},
        {"newer, and No again: kept for the next start", 3600, {IDNO, IDNO}, 2, true},
        {"newer, and Yes to the second question: removed", 3600, {IDNO, IDYES}, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The second case leaves its copy behind on purpose, so leftovers are cleared before each
        // round, once the editor has stopped.
        Stop();
        for (const QString& name : Copies())
            QFile::remove(QDir(stateFolder.path()).filePath(name));
        const QDateTime fileTime = Today(10, 0);
        const RecoveryImage image = EditedFlower(fileTime.addSecs(c.copyAfterFileSeconds));
        // Must follow EditedFlower, which writes the file and so gives it the current time.
        SetFileTime(flower, fileTime);
        PlantCopy(EncodeRecoveryImage(image));

        // A new prompter drops the messages of the case before, so the count below belongs to this
        // start alone.
        prompter = ScriptedPrompter();
        prompter.answers = c.answers;
        ASSERT_TRUE(Start());
        const auto texts = MessagesOtherThanBrevik();
        ASSERT_EQ(texts.size(), static_cast<size_t>(c.questions));
        if (c.questions == 2) {
            EXPECT_EQ(texts[1], "The autosaved pattern (flower.stx) holds changes that were not saved.\nDelete it anyway?");
        }
        EXPECT_EQ(Doc().GetCount(), 0) << "nothing is restored";
        EXPECT_EQ(Copies().size(), c.kept ? 1 : 0);
    }
}

TEST_F(RecoveryTest, DamagedCopyIsReportedAndKeptAsideNeverOpened)
{
    std::vector<uint8_t> bytes = EncodeRecoveryImage(EditedFlower(Today(14, 32)));
    // XOR with 0xFF flips all eight bits, so the byte is sure to differ whatever it was.
    bytes[bytes.size() / 2] ^= 0xFF;
    PlantCopy(bytes);
    ASSERT_TRUE(Start());

    // Fatal on failure, because the first name is read from the list next.
    ASSERT_EQ(SetAside().size(), 1);
    const QString keptAs = QDir::toNativeSeparators(QDir(stateFolder.path()).filePath(SetAside()[0]));
    EXPECT_EQ(MessagesOtherThanBrevik(),
              std::vector<QString>{"An autosaved pattern is damaged and cannot be restored.\nIt has been kept as " +
                                   keptAs + "."});
    EXPECT_EQ(Doc().GetCount(), 0);
    EXPECT_TRUE(Copies().isEmpty());
}

// The session manager's request to save the work, as Qt hands it over with
// or without leave to ask the user, and the end of the session after it.
TEST_F(RecoveryTest, SessionEndAsksWhenItMayAndElseKeepsACopy)
{
    ASSERT_TRUE(Start({WritePattern("flower.stx", 20)}));
    EditPattern(5);
    prompter.answers = {IDCANCEL};
    EXPECT_FALSE(app->SessionEnd()->CommitData(true)) << "Cancel cancels the end of the session";
    EXPECT_EQ(prompter.messages.back().text, "Save changes to flower.stx?");

    prompter.messages.clear();
    // There are unsaved changes but no leave to ask, so a copy takes the place of the question and
    // true lets the session end go on.
    EXPECT_TRUE(app->SessionEnd()->CommitData(false));
    EXPECT_TRUE(prompter.messages.empty()) << "the user may not be asked";
    EXPECT_EQ(Copies().size(), 1);
    // The given arguments stay in order and the pattern's path is added last, so the restarted
    // editor is handed the same file.
    EXPECT_EQ(app->SessionEnd()->RestartCommand({"fabrino", "-session", "x"}),
              QStringList({"fabrino", "-session", "x", QDir::toNativeSeparators(QString::fromStdString(Doc().GetPathName()))}));

    // The session ends the editor (the session manager's Quit; a real Quit
    // would end every event loop of this test program): the window closes
    // without asking again, the copy stays.
    app->SessionEnd()->EndNow();
    EXPECT_TRUE(Frame().close());
    EXPECT_TRUE(prompter.messages.empty());
    Stop();
    EXPECT_EQ(Copies().size(), 1);
}

TEST_F(RecoveryTest, SessionEndAfterTheChangesWereDroppedKeepsNoCopy)
{
    WriteSetting("Settings/AutosaveInterval", 1);
    ASSERT_TRUE(Start({WritePattern("flower.stx", 20)}));
    EditPattern(5);
    ASSERT_TRUE(WaitForCopy());
    // No drops the changes but does not stop the session end, so CommitData gives true. The copy
    // made by time must go as well, or the next start would offer changes the user has refused.
    prompter.answers = {IDNO};
    EXPECT_TRUE(app->SessionEnd()->CommitData(true));
    app->SessionEnd()->EndNow();
    EXPECT_TRUE(Frame().close());
    // The one message is the question of CommitData; the close after it asks nothing more.
    EXPECT_EQ(prompter.messages.size(), 1u) << "asked once";
    EXPECT_TRUE(Copies().isEmpty());
}

}  // namespace
