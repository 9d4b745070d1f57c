#include <QFile>
#include <QTest>

#include "AppFixture.h"
#include "app/FileChangeWatcher.h"

namespace {

// Another program writes the open pattern's file while the editor runs.
class FileChangeWatcherTest : public AppFixture {
protected:
    void SetUp() override
    {
        PlaceBrevik();
        path = WritePattern("shared.stx", 10);
        ASSERT_TRUE(Start({path}));
    }
    // What the other program does: the same file with another number of points.
    void WriteFromOutside(int points) { WritePattern("shared.stx", points); }
    bool WaitForMessages(size_t count)
    {
        return QTest::qWaitFor([&] { return prompter.messages.size() >= count; }, 5000);
    }
    // Longer than the watcher waits for a change to settle, for what must not come.
    static void WaitOutTheSettling() { QTest::qWait(3 * CFileChangeWatcher::kSettleMs); }

    QString path;
};

TEST_F(FileChangeWatcherTest, UnmodifiedPatternIsOfferedToBeReadAgain)
{
    prompter.answers = {IDYES};
    WriteFromOutside(12);
    ASSERT_TRUE(WaitForMessages(1));
    EXPECT_EQ(prompter.messages[0].text, path + " was changed by another program.\nReload it?");
    EXPECT_EQ(prompter.messages[0].buttons, MessageButtons::YesNo);
    EXPECT_EQ(Doc().GetCount(), 12);
    EXPECT_FALSE(Doc().IsModified());

    // Declined: the pattern stays, and the same change is not offered twice.
    prompter.answers = {IDNO};
    WriteFromOutside(14);
    ASSERT_TRUE(WaitForMessages(2));
    WriteFromOutside(15);
    WaitOutTheSettling();
    EXPECT_EQ(prompter.messages.size(), 2u);
    EXPECT_EQ(Doc().GetCount(), 12);
}

TEST_F(FileChangeWatcherTest, ModifiedPatternIsToldOnceAndTheNextSaveAsks)
{
    EditPattern(3);
    WriteFromOutside(12);
    ASSERT_TRUE(WaitForMessages(1));
    EXPECT_EQ(prompter.messages[0].text,
              path + " was changed by another program.\nYour changes stay as they are; the next Save asks whether to "
                     "overwrite the file.");
    EXPECT_EQ(prompter.messages[0].buttons, MessageButtons::Ok);
    WriteFromOutside(14);
    WaitOutTheSettling();
    EXPECT_EQ(prompter.messages.size(), 1u) << "said once";
    EXPECT_EQ(Doc().GetCount(), 13);

    prompter.answers = {IDYES, IDCANCEL};   // the check's question about the markers, then Cancel
    Doc().OnFileSave();
    ASSERT_EQ(prompter.messages.size(), 3u);
    EXPECT_TRUE(prompter.messages[2].text.startsWith(path + " was changed by another program after Fabrino opened"));
    CTrindelDoc onDisk;
    ASSERT_TRUE(onDisk.OnOpenDocument(path.toStdString()));
    EXPECT_EQ(onDisk.GetCount(), 14) << "Cancel leaves the other program's file";
}

TEST_F(FileChangeWatcherTest, OwnSavesAndARemovedFileAreNoChange)
{
    EditPattern(3);
    prompter.answers = {IDYES};   // the check's question about the markers
    Doc().OnFileSave();
    WaitOutTheSettling();
    EXPECT_EQ(prompter.messages.size(), 1u);

    QFile::remove(path);
    WaitOutTheSettling();
    EXPECT_EQ(prompter.messages.size(), 1u);
    EditPattern(1);
    prompter.answers = {IDYES};
    Doc().OnFileSave();
    EXPECT_TRUE(QFile::exists(path)) << "Save writes the removed file again";

    // Written anew by another program after that: noticed again.
    WriteFromOutside(12);
    ASSERT_TRUE(WaitForMessages(3));
    EXPECT_TRUE(prompter.messages[2].text.endsWith("Reload it?"));
}

}  // namespace
