#include <QProcess>
#include <QTest>

#include "AppFixture.h"
#include "EditorEnvironment.h"
#include "resources/CommandIds.h"

namespace {

// This editor runs; a second start of the built editor, a real process, is
// given a file.
class SecondStartTest : public AppFixture {
protected:
    // Starts the second editor in `folder` with the arguments and lets this one
    // answer it; true when it ended by itself with status 0.
    bool StartSecond(const QStringList& arguments, const QString& folder)
    {
        QProcess second;
        second.setProcessEnvironment(EditorEnvironment(instanceFolder.path(), settingsFolder.path()));
        second.setWorkingDirectory(folder);
        second.start(QStringLiteral(FABRINO_EDITOR), arguments);
        const bool ended = QTest::qWaitFor([&] { return second.state() == QProcess::NotRunning; }, 15000);
        if (!ended)
            second.kill();
        return ended && second.exitStatus() == QProcess::NormalExit && second.exitCode() == 0;
    }
};

// The file, named relative to the second start's folder, opens here after the
// question about unsaved changes, as File Open would open it; a name that is
// no pattern's is refused with the command line's message, without a question.
TEST_F(SecondStartTest, FileGivenToASecondStartOpensInTheRunningEditor)
{
    struct Case {
        const char* what;
        const char* file;
        int editedPoints;
        std::deque<int> answers;
        bool opens;
    };
    const Case cases[] = {
        {"an unchanged pattern", "flower.stx", 0, {}, true},
        {"changes the user lets go", "flower.stx", 3, {IDNO}, true},
        {"changes the user keeps (Cancel)", "flower.stx", 3, {IDCANCEL}, false},
        {"a name that is no pattern's", "notes.txt", 3, {}, false},
    };
    const QString flower = WritePattern("flower.stx", 5);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(Start());
        WaitForFirstPaint();
        EditPattern(c.editedPoints);
        prompter.answers = c.answers;
        ASSERT_TRUE(StartSecond({c.file}, patternFolder.path())) << "the second start did not end by itself";
        const bool asked = c.editedPoints == 0 || QTest::qWaitFor([&] { return !MessagesOtherThanBrevik().empty(); }, 5000);
        EXPECT_TRUE(asked) << "nothing was asked or told";
        const QString named = QDir(patternFolder.path()).filePath(c.file);
        if (!CTrindelDoc::IsStxPath(c.file)) {
            EXPECT_EQ(MessagesOtherThanBrevik(), std::vector<QString>{"Cannot open the file " + named + "."});
        }
        if (c.opens) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return Doc().GetPathName() == flower.toStdString(); }, 5000))
                << "the running editor shows " << Doc().GetPathName();
            EXPECT_EQ(Doc().GetCount(), 5);
        } else {
            EXPECT_EQ(Doc().GetCount(), 3) << "the unsaved pattern was replaced";
            EXPECT_TRUE(Doc().IsModified());
        }
        EXPECT_TRUE(Frame().isVisible());
        Stop();
        prompter.messages.clear();
    }
}

// While a dialog of the running editor is open the file waits, and opens once
// the dialog has closed.
TEST_F(SecondStartTest, FileWaitsForAnOpenDialog)
{
    ASSERT_TRUE(Start());
    const QString flower = WritePattern("flower.stx", 5);
    bool startedDuringDialog = false;
    prompter.dialogHandler = [&](QDialog& dialog) {
        dialog.setModal(true);
        dialog.show();
        startedDuringDialog = StartSecond({flower}, patternFolder.path());
        QCoreApplication::processEvents();   // the hand-over, queued when it arrived
        const bool openedUnderTheDialog = Doc().GetPathName() == flower.toStdString();
        EXPECT_FALSE(openedUnderTheDialog) << "the file was opened under the open dialog";
        dialog.hide();
        return int(QDialog::Rejected);
    };
    Frame().Router().Execute(ids::ID_APP_ABOUT);
    EXPECT_TRUE(startedDuringDialog);
    EXPECT_TRUE(QTest::qWaitFor([&] { return Doc().GetPathName() == flower.toStdString(); }, 5000));
}

}  // namespace
