#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <csignal>
#include <functional>
#include <memory>
#include <vector>

#include "platform/SingleInstanceGuard.h"

namespace {

// A start of the guarded probe program (this test executable in probe mode).
std::unique_ptr<QProcess> StartProbe(const QString& folder)
{
    auto process = std::make_unique<QProcess>();
    process->setProgram(QCoreApplication::applicationFilePath());
    process->setArguments({QStringLiteral("--instance-probe"), folder});
    process->start();
    return process;
}

// Waits until the probe has printed `line`; returns everything it printed.
bool WaitForLine(QProcess& process, const QByteArray& line, QByteArray& printed, int ms = 10000)
{
    return QTest::qWaitFor(
        [&] {
            process.waitForReadyRead(20);
            printed += process.readAllStandardOutput();
            return printed.split('\n').contains(line);
        },
        ms);
}

void Stop(QProcess& process)
{
    process.kill();
    process.waitForFinished(5000);
}

class SingleInstanceGuardTest : public ::testing::Test {
protected:
    QTemporaryDir folder;
};

TEST_F(SingleInstanceGuardTest, SecondStartHandsOverToTheFirstAndEnds)
{
    auto first = StartProbe(folder.path());
    QByteArray firstOutput;
    ASSERT_TRUE(WaitForLine(*first, "first", firstOutput));

    auto second = StartProbe(folder.path());
    ASSERT_TRUE(second->waitForFinished(10000)) << "the second start must end by itself";
    EXPECT_EQ(second->exitCode(), 0);
    EXPECT_EQ(second->readAllStandardOutput().trimmed(), "other");
    EXPECT_TRUE(WaitForLine(*first, "activated", firstOutput)) << "the first editor was never asked to come forward";
    EXPECT_EQ(first->state(), QProcess::Running);
    Stop(*first);
}

TEST_F(SingleInstanceGuardTest, StartAfterKillMinus9IsTheEditor)
{
    auto first = StartProbe(folder.path());
    QByteArray output;
    ASSERT_TRUE(WaitForLine(*first, "first", output));
    ::kill(static_cast<pid_t>(first->processId()), SIGKILL);
    first->waitForFinished(5000);
    // What a crash leaves behind: the lock file and the socket file.
    EXPECT_TRUE(QFile::exists(folder.filePath("FabrinoS.lock")));
    EXPECT_TRUE(QFile::exists(folder.filePath("FabrinoS.socket")));

    auto next = StartProbe(folder.path());
    output.clear();
    EXPECT_TRUE(WaitForLine(*next, "first", output)) << "a dead editor blocked the start: " << output.toStdString();

    // And the new one receives hand-overs on the socket it made anew.
    auto later = StartProbe(folder.path());
    ASSERT_TRUE(later->waitForFinished(10000));
    EXPECT_EQ(later->readAllStandardOutput().trimmed(), "other");
    EXPECT_TRUE(WaitForLine(*next, "activated", output));
    Stop(*next);
}

TEST_F(SingleInstanceGuardTest, StartsAtTheSameTimeMakeOneEditor)
{
    std::vector<std::unique_ptr<QProcess>> starts;
    for (int i = 0; i < 4; ++i)
        starts.push_back(StartProbe(folder.path()));
    int firsts = 0;
    int others = 0;
    for (auto& start : starts) {
        QByteArray output;
        (void)QTest::qWaitFor(
            [&] {
                start->waitForReadyRead(20);
                output += start->readAllStandardOutput();
                return output.contains('\n') || start->state() == QProcess::NotRunning;
            },
            10000);
        firsts += output.split('\n').contains("first");
        others += output.split('\n').contains("other");
    }
    EXPECT_EQ(firsts, 1);
    EXPECT_EQ(others, 3);
    for (auto& start : starts)
        Stop(*start);
}

TEST_F(SingleInstanceGuardTest, StaleSocketWithoutLockDoesNotBlock)
{
    // A socket file without a living editor, e.g. from a crash before the lock file was cleaned.
    QFile stale(folder.filePath("FabrinoS.socket"));
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.close();
    SingleInstanceGuard guard(QStringLiteral("FabrinoS"), folder.path());
    EXPECT_EQ(guard.Acquire(), SingleInstanceGuard::Outcome::First);
    guard.Release();
    EXPECT_FALSE(QFile::exists(folder.filePath("FabrinoS.lock")));
    EXPECT_FALSE(QFile::exists(folder.filePath("FabrinoS.socket")));
}

// What a kill between making and filling the lock file leaves, and a folder
// where the lock file belongs: neither may keep the editor from starting, and
// the editor that starts still takes the hand-over of the next start.
TEST_F(SingleInstanceGuardTest, DamagedLocksDoNotBlockTheStart)
{
    struct Case {
        const char* what;
        std::function<void(const QString&)> damage;
        QByteArray outcome;
    };
    auto oldFile = [](const QByteArray& contents) {
        return [contents](const QString& path) {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(contents);
            ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(-60), QFileDevice::FileModificationTime));
        };
    };
    const Case cases[] = {
        {"empty lock file", oldFile(QByteArray()), "first"},
        {"garbled lock file", oldFile(QByteArray("\xff\xfe not a process\n")), "first"},
        {"folder in its place", [](const QString& path) { ASSERT_TRUE(QDir().mkpath(path)); }, "unguarded"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir instanceFolder;
        const QString lockPath = QDir(instanceFolder.path()).filePath("FabrinoS.lock");
        c.damage(lockPath);

        auto editor = StartProbe(instanceFolder.path());
        QByteArray output;
        ASSERT_TRUE(WaitForLine(*editor, c.outcome, output)) << output.toStdString();
        if (c.outcome == "first") {
            EXPECT_TRUE(QLockFile(lockPath).getLockInfo(nullptr, nullptr, nullptr)) << "a lock of its own now";
        }
        auto later = StartProbe(instanceFolder.path());
        ASSERT_TRUE(later->waitForFinished(10000));
        EXPECT_EQ(later->readAllStandardOutput().trimmed(), "other");
        EXPECT_TRUE(WaitForLine(*editor, "activated", output));
        Stop(*editor);
    }
}

TEST_F(SingleInstanceGuardTest, SocketIsForThisUserOnly)
{
    SingleInstanceGuard guard(QStringLiteral("FabrinoS"), folder.path());
    ASSERT_EQ(guard.Acquire(), SingleInstanceGuard::Outcome::First);
    const QFile::Permissions permissions = QFile::permissions(guard.SocketPath());
    EXPECT_FALSE(permissions & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther));
    EXPECT_TRUE(QDir::isAbsolutePath(guard.SocketPath()));
}

}  // namespace
