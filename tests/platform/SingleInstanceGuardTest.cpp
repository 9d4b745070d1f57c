/*
 * Checks that the first start in a folder becomes the editor, and that later starts pass their
 * request to it over a socket and end. Tests that need real processes run this executable again in
 * probe mode and read the words it prints, such as "first", "other", "unguarded" and "activated";
 * the remaining ones use a guard inside the test process. Lock file and socket lie in a temporary
 * folder, so the tests share nothing. A probe that became the editor keeps running until the test
 * kills it, and it has to be known as the editor before the next one starts.
 */
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <QLockFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <csignal>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/SingleInstanceGuard.h"

namespace {

// A start of the guarded probe program (this test executable in probe mode).
std::unique_ptr<QProcess> StartProbe(const QString& folder, const QString& file = QString())
{
    // The caller owns the process. Nothing here waits for it, so several starts can overlap.
    auto process = std::make_unique<QProcess>();
    process->setProgram(QCoreApplication::applicationFilePath());
    QStringList arguments{QStringLiteral("--instance-probe"), folder};
    // Without a file the argument is left out altogether, so the probe sees a plain start and not
    // one with an empty name.
    if (!file.isEmpty())
        arguments << file;
    process->setArguments(arguments);
    process->start();
    return process;
}

// Waits until the probe has printed `line`; returns everything it printed.
bool WaitForLine(QProcess& process, const QByteArray& line, QByteArray& printed, int ms = 10000)
{
    // Output may arrive in pieces, so each poll adds up to 20 ms of reading to the caller's buffer
    // and the whole buffer is searched again. Only a complete line counts: "activated" does not
    // match "activated /home/u/x.stx". A line left from an earlier call with the same buffer
    // matches at once.
    return QTest::qWaitFor(
        [&] {
            process.waitForReadyRead(20);
            printed += process.readAllStandardOutput();
            return printed.split('\n').contains(line);
        },
        ms);
}

// Kills without giving the process a chance to clean up, then waits, so that it is gone before its
// QProcess and the temporary folder are destroyed.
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
    // Being asked to come forward must not end the first editor, which is needed for the next
    // hand-over.
    EXPECT_EQ(first->state(), QProcess::Running);

    // A start with a file hands the file over with the request.
    auto withFile = StartProbe(folder.path(), "/home/u/Patterns/flower field.stx");
    ASSERT_TRUE(withFile->waitForFinished(10000));
    EXPECT_EQ(withFile->readAllStandardOutput().trimmed(), "other");
    // The buffer already holds a bare "activated" from the second start; the path makes this line
    // a different one. Its blank shows that the name arrives whole.
    EXPECT_TRUE(WaitForLine(*first, "activated /home/u/Patterns/flower field.stx", firstOutput)) << firstOutput.toStdString();
    Stop(*first);
}

TEST_F(SingleInstanceGuardTest, StartAfterKillMinus9IsTheEditor)
{
    auto first = StartProbe(folder.path());
    QByteArray output;
    // The kill below must hit a process that already holds the lock, or there would be nothing
    // left behind to test.
    ASSERT_TRUE(WaitForLine(*first, "first", output));
    ::kill(static_cast<pid_t>(first->processId()), SIGKILL);
    // Also reaps the process: until then its id still exists, and the next start could take the
    // owner of the lock for alive.
    first->waitForFinished(5000);
    // What a crash leaves behind: the lock file and the socket file.
    EXPECT_TRUE(QFile::exists(folder.filePath("FabrinoS.lock")));
    EXPECT_TRUE(QFile::exists(folder.filePath("FabrinoS.socket")));

    auto next = StartProbe(folder.path());
    // Drops the "first" of the killed process, which would satisfy the next wait at once.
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
                // A probe that ends without printing stops the wait as well. The result of the
                // wait is ignored because the counts below show what is missing.
                return output.contains('\n') || start->state() == QProcess::NotRunning;
            },
            10000);
        // contains gives a bool, so each start adds 0 or 1 however often it prints the word.
        firsts += output.split('\n').contains("first");
        others += output.split('\n').contains("other");
    }
    EXPECT_EQ(firsts, 1);
    // One and three account for all four starts, so none of them may end up with another outcome
    // or without any.
    EXPECT_EQ(others, 3);
    // Stopped only after all have been counted: killing the winner earlier would let a slower
    // start become a second "first". For those that have ended, the kill does nothing.
    for (auto& start : starts)
        Stop(*start);
}

TEST_F(SingleInstanceGuardTest, StaleSocketWithoutLockDoesNotBlock)
{
    // A socket file without a living editor, e.g. from a crash before the lock file was cleaned.
    QFile stale(folder.filePath("FabrinoS.socket"));
    // A plain file at the socket's path is enough, since binding a Unix socket fails when the path
    // exists, whatever is there.
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.close();
    SingleInstanceGuard guard(QStringLiteral("FabrinoS"), folder.path());
    EXPECT_EQ(guard.Acquire(), SingleInstanceGuard::Outcome::First);
    // An orderly release removes both files, unlike the kill above, which leaves them.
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
        // The word the damaged start must print. With a folder in the way no lock can be taken,
        // yet the editor must run, hence "unguarded".
        QByteArray outcome;
    };
    auto oldFile = [](const QByteArray& contents) {
        // Captures the contents by value, as the temporary passed to oldFile is gone when the case
        // runs. A failing ASSERT inside leaves only this lambda.
        return [contents](const QString& path) {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(contents);
            // Dated a minute back so that it counts as left over, not as a lock that another start
            // has just made and is about to fill.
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
            // With null pointers getLockInfo only tells whether the file can be read as a lock, so
            // the empty or garbled contents must have been replaced.
            EXPECT_TRUE(QLockFile(lockPath).getLockInfo(nullptr, nullptr, nullptr)) << "a lock of its own now";
        }
        auto later = StartProbe(instanceFolder.path());
        ASSERT_TRUE(later->waitForFinished(10000));
        // Holds for the unguarded editor too: the hand-over goes through the socket and does not
        // need the lock.
        EXPECT_EQ(later->readAllStandardOutput().trimmed(), "other");
        EXPECT_TRUE(WaitForLine(*editor, "activated", output));
        Stop(*editor);
    }
}

// What reaches the running editor on its socket: exactly a request, or nothing.
TEST_F(SingleInstanceGuardTest, RequestsAreReadExactlyAndAnythingElseIsIgnored)
{
    SingleInstanceGuard guard(QStringLiteral("FabrinoS"), folder.path());
    ASSERT_EQ(guard.Acquire(), SingleInstanceGuard::Outcome::First);
    std::vector<QByteArray> received;
    // Guard and clients share this thread, so a request is delivered only while one of the waits
    // below runs the event loop.
    QObject::connect(&guard, &SingleInstanceGuard::ActivationRequested,
                     [&](const QByteArray& file) { received.push_back(file); });

    // A line break would end the request early and \xff is not valid UTF-8, so the name travels as
    // Base64 and is compared as raw bytes.
    const QByteArray path("/home/u/Patterns/line\nbreak \xff.stx");
    struct Case {
        const char* what;
        QByteArray sent;
        // An empty array stands for an activation without a file, nullopt for no signal at all.
        std::optional<QByteArray> file;   // nothing: ignored
    };
    // Of two requests in one write only the first counts. The name with a NUL gives its length, 7
    // + 1 + 4 = 12 bytes, because it would otherwise be cut at the NUL.
    const Case cases[] = {
        {"activation", "activate\n", QByteArray()},
        {"a file with any bytes", "open " + path.toBase64() + "\n", path},
        {"a relative file", "open " + QByteArray("flower.stx").toBase64() + "\n", std::nullopt},
        {"no Base64", "open /home/u/flower.stx\n", std::nullopt},
        {"no name", "open \n", std::nullopt},
        {"a NUL in the name", "open " + QByteArray("/home/u\0.stx", 12).toBase64() + "\n", std::nullopt},
        {"another word", "close\n", std::nullopt},
        {"two requests in one", "activate\nactivate\n", QByteArray()},
        {"an endless line", QByteArray(20000, 'A'), std::nullopt},
        {"no line end", "activate", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        received.clear();
        QLocalSocket client;
        client.connectToServer(guard.SocketPath());
        ASSERT_TRUE(client.waitForConnected(5000));
        client.write(c.sent);
        // The editor hangs up after a line, or once a line grows too long.
        const bool hungUp = QTest::qWaitFor([&] { return client.state() == QLocalSocket::UnconnectedState; }, 500);
        // Closes the connection where the editor is still waiting for the rest of a line.
        client.abort();
        // A request on a connection of its own still gets through, after the case's.
        QLocalSocket next;
        // Doubles as an end mark: once this request has arrived, the case's own has been dealt
        // with, so an ignored one can be checked without a fixed delay.
        next.connectToServer(guard.SocketPath());
        ASSERT_TRUE(next.waitForConnected(5000));
        next.write("activate\n");
        const std::vector<QByteArray> expected =
            c.file ? std::vector<QByteArray>{*c.file, QByteArray()} : std::vector<QByteArray>{QByteArray()};
        // Waits for at least the expected number; the comparison below then catches a surplus or a
        // wrong order.
        ASSERT_TRUE(QTest::qWaitFor([&] { return received.size() >= expected.size(); }, 5000));
        EXPECT_EQ(received, expected);
        // "activate" without a line end stays connected through the 500 ms, while 20000 bytes pass
        // the limit of 8192 and are cut off without one.
        EXPECT_EQ(hungUp, c.sent.contains('\n') || c.sent.size() > 8192);
    }
}

TEST_F(SingleInstanceGuardTest, SocketIsForThisUserOnly)
{
    SingleInstanceGuard guard(QStringLiteral("FabrinoS"), folder.path());
    ASSERT_EQ(guard.Acquire(), SingleInstanceGuard::Outcome::First);
    const QFile::Permissions permissions = QFile::permissions(guard.SocketPath());
    // None of the four bits may be set; on Linux, write permission on the socket file is what
    // connecting requires.
    EXPECT_FALSE(permissions & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther));
    EXPECT_TRUE(QDir::isAbsolutePath(guard.SocketPath()));
}

}  // namespace
