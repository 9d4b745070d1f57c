/*
 * Ends a real editor process by a signal and checks that its unsaved points come back at the next
 * start. The test program launches itself with --editing-editor on the fixture's own settings,
 * instance and state folders, and waits until the child prints that it has edited. The recovery
 * copy in the state folder links the two: the ended child leaves it, and the editor then started
 * in this process restores it.
 */
#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTest>
#include <csignal>

#include "AppFixture.h"
#include "RecoveryEdits.h"

namespace {

// The editor as its own process, edited, then ended from outside as a crash,
// a logout or a lost terminal would end it; the next start answers Yes.
class RecoveryProcessTest : public AppFixture {
protected:
    void SetUp() override { PlaceBrevik(); }   // no start-up message before the question
    std::unique_ptr<QProcess> StartEditingEditor(const QString& pattern)
    {
        // The child inherits the environment except for the platform, offscreen so that it needs
        // no display. A QProcess kills a child still running when it is destroyed, so a failed
        // check leaves no editor behind.
        auto process = std::make_unique<QProcess>();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        process->setProcessEnvironment(environment);
        process->setProgram(QCoreApplication::applicationFilePath());
        process->setArguments({"--editing-editor", settingsFolder.path(), instanceFolder.path(), stateFolder.path(),
                               pattern});
        process->start();
        return process;
    }
    static bool WaitForEdits(QProcess& process)
    {
        // Output may arrive in pieces, so it is gathered until the whole line is there.
        QByteArray printed;
        return QTest::qWaitFor(
            [&] {
                process.waitForReadyRead(20);
                printed += process.readAllStandardOutput();
                return printed.contains("edited\n");
            },
            20000);
    }
    int CopyCount() const { return QDir(stateFolder.path()).entryList({"*.fabrec"}, QDir::Files).size(); }
};

TEST_F(RecoveryProcessTest, EditsOfAnEditorEndedFromOutsideComeBackAtTheNextStart)
{
    struct Case {
        const char* what;
        int signal;
        int interval;          // AutosaveInterval
        bool waitForAutosave;  // the kill comes after a copy was made by time
    };
    // SIGKILL cannot be caught, so its copy must exist beforehand: interval 1 and a wait. The
    // other two come long before a copy at interval 300 is due, so the signal itself must bring
    // the copy about.
    const Case cases[] = {
        {"SIGKILL after an autosave", SIGKILL, 1, true},
        {"SIGTERM before any autosave", SIGTERM, 300, false},
        {"SIGHUP before any autosave", SIGHUP, 300, false},
    };
    const QString pattern = WritePattern("flower.stx", 20);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteSetting("Settings/AutosaveInterval", c.interval);
        auto editor = StartEditingEditor(pattern);
        ASSERT_TRUE(WaitForEdits(*editor)) << editor->readAllStandardError().toStdString();
        if (c.waitForAutosave) {
            ASSERT_TRUE(QTest::qWaitFor([this] { return CopyCount() == 1; }, 10000)) << "no autosave";
        }
        ::kill(static_cast<pid_t>(editor->processId()), c.signal);
        ASSERT_TRUE(editor->waitForFinished(10000));
        // Qt reports CrashExit for a process ended by a signal; an editor that caught it and then
        // exited normally would fail here.
        EXPECT_EQ(editor->exitStatus(), QProcess::CrashExit) << "the editor ends as the signal ends it";
        ASSERT_EQ(CopyCount(), 1);

        prompter = ScriptedPrompter();
        prompter.answers = {IDYES};
        ASSERT_TRUE(Start());
        ASSERT_FALSE(MessagesOtherThanBrevik().empty());
        EXPECT_TRUE(MessagesOtherThanBrevik()[0].startsWith("Fabrino did not close normally."));
        const std::vector<CStitch> expected = recovery_edits::Points();
        // 20 points from the file, then the 600 edits. Edit 3, for example, is point 23: X 5, Y 9,
        // tension 29, highlighted.
        ASSERT_EQ(Doc().GetCount(), 20 + recovery_edits::kPoints);
        for (int i = 0; i < recovery_edits::kPoints; ++i) {
            const CStitch& point = *Doc().GetAt(20 + i);
            const CStitch& want = expected[static_cast<size_t>(i)];
            ASSERT_TRUE(point.m_nX == want.m_nX && point.m_nY == want.m_nY && point.m_nTension == want.m_nTension &&
                        point.m_nAttribute == want.m_nAttribute)
                << "point " << 20 + i;
        }
        EXPECT_EQ(QString::fromStdString(Doc().GetPathName()), pattern);
        EXPECT_TRUE(Doc().IsModified());

        // The pattern is put back as it was for the next case.
        Doc().SetModifiedFlag(false);
        // With no changes left, stopping must remove the copy, so the next case starts without
        // one.
        Stop();
        ASSERT_EQ(CopyCount(), 0);
    }
}

}  // namespace
