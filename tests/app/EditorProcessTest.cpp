#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <csignal>
#include <memory>

#include "EditorEnvironment.h"

namespace {

// The real editor, started offscreen with settings and runtime folder of its own.
class EditorProcessTest : public ::testing::Test {
protected:
    std::unique_ptr<QProcess> StartEditor(const QStringList& arguments = {})
    {
        auto process = std::make_unique<QProcess>();
        process->setProcessEnvironment(EditorEnvironment(runtime.path(), config.path()));
        process->setProgram(QStringLiteral(FABRINO_EDITOR));
        process->setArguments(arguments);
        process->start();
        process->waitForStarted(5000);
        return process;
    }
    // True when the process is still running after ms.
    static bool StaysUp(QProcess& process, int ms) { return !process.waitForFinished(ms); }
    // Waits until the editor holds the single-instance socket.
    bool WaitUntilListening()
    {
        return QTest::qWaitFor([this] { return QFile::exists(runtime.filePath("FabrinoS.socket")); }, 10000);
    }
    static void Stop(QProcess& process)
    {
        process.kill();
        process.waitForFinished(5000);
    }

    QTemporaryDir runtime;
    QTemporaryDir config;
};

TEST_F(EditorProcessTest, SecondStartHandsOverAndEndsSilently)
{
    auto first = StartEditor();
    ASSERT_TRUE(WaitUntilListening());
    auto second = StartEditor();
    ASSERT_TRUE(second->waitForFinished(10000)) << "the second editor did not end";
    EXPECT_EQ(second->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second->exitCode(), 0);
    EXPECT_TRUE(second->readAllStandardError().isEmpty());
    EXPECT_TRUE(StaysUp(*first, 200)) << "the first editor went away";
    Stop(*first);
}

TEST_F(EditorProcessTest, StartAfterKillMinus9Works)
{
    auto first = StartEditor();
    ASSERT_TRUE(WaitUntilListening());
    ::kill(static_cast<pid_t>(first->processId()), SIGKILL);
    first->waitForFinished(5000);
    auto next = StartEditor();
    EXPECT_TRUE(StaysUp(*next, 1500)) << "the editor's leftovers blocked the next start";
    Stop(*next);
}

// It does not end silently: it waits on its message that the file cannot be
// opened (CommandLineTest reads the message, and sees the program end after it).
TEST_F(EditorProcessTest, NameWithoutStxExtensionWaitsOnItsMessage)
{
    auto editor = StartEditor({config.filePath("notes.txt")});
    EXPECT_TRUE(StaysUp(*editor, 1500));
    Stop(*editor);
}

}  // namespace
