/*
 * Sends bytes through CCompanionPipe to a TestCompanion in the same process and checks which
 * Result comes back. The companion's Behaviour decides whether it reads, stalls or closes, and its
 * server name is the link between the two sides. Failures are told apart by stage: NotOpened when
 * no connection is made, WriteFailed when one was made but the bytes did not all go through.
 * Clocks around the failing calls keep them from hanging unnoticed.
 */
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QLocalSocket>
#include <QTemporaryDir>
#include <memory>
#include <vector>

#include "TestCompanion.h"
#include "link/CompanionPipe.h"

namespace {

using Behaviour = TestCompanion::Behaviour;

// More than any local socket buffers, so the companion's side must keep reading.
QByteArray LargeMessage()
{
    // 8 << 20 is 8,388,608 bytes. Multiplying by 7 runs through all 256 byte values before
    // repeating, so a piece that is lost or moved shows up unless its shift is a multiple of 256.
    QByteArray bytes(8 << 20, '\0');
    for (qsizetype i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(i * 7);
    return bytes;
}

CCompanionPipe::Result Send(const CCompanionPipe& pipe, const QByteArray& bytes)
{
    return pipe.Send(reinterpret_cast<const uint8_t*>(bytes.constData()), static_cast<uint32_t>(bytes.size()));
}

TEST(CompanionPipe, DefaultEndpointIsInTheUsersRuntimeFolder)
{
    const QString name = CCompanionPipe::DefaultServerName();
    EXPECT_TRUE(name.endsWith(QStringLiteral("/FBNtoTWYInput")));
    const QFileInfo folder(QFileInfo(name).path());
    EXPECT_TRUE(folder.isDir());
    EXPECT_EQ(folder.ownerId(), QFileInfo(QDir::homePath()).ownerId());
    // Only the group and other bits are kept by the mask; none of them may be set, while the
    // owner's bits are left open.
    EXPECT_EQ(folder.permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther |
                                      QFile::WriteOther | QFile::ExeOther),
              QFile::Permissions());
}

TEST(CompanionPipe, CompanionReceivesEveryByteOnce)
{
    for (const QByteArray& message : {QByteArray("<root/>"), LargeMessage()}) {
        SCOPED_TRACE(message.size());
        TestCompanion companion;
        ASSERT_TRUE(companion.Listen());
        EXPECT_EQ(Send(CCompanionPipe(companion.ServerName()), message), CCompanionPipe::Result::Sent);
        ASSERT_TRUE(companion.WaitForMessages(1));
        EXPECT_EQ(companion.Messages()[0].size(), message.size());
        // Compared as a bool, so a mismatch does not print eight megabytes.
        EXPECT_TRUE(companion.Messages()[0] == message);
        EXPECT_EQ(companion.Connections(), 1);
    }
}

TEST(CompanionPipe, NoCompanionFailsToOpenAtOnce)
{
    QTemporaryDir folder;
    const QString nothing = folder.filePath(QStringLiteral("FBNtoTWYInput"));
    const QString plainFile = folder.filePath(QStringLiteral("plain"));
    // The temporary QFile creates an empty file and closes it at once: the path exists, but no
    // server listens there.
    QFile(plainFile).open(QIODevice::WriteOnly);
    QString closed;
    {
        TestCompanion companion;   // listened once, then went away
        ASSERT_TRUE(companion.Listen());
        // The name is kept beyond the block, while the companion that listened under it is
        // destroyed at its end.
        closed = companion.ServerName();
    }
    for (const QString& name : {nothing, plainFile, closed}) {
        SCOPED_TRACE(name.toStdString());
        QElapsedTimer clock;
        clock.start();
        EXPECT_EQ(Send(CCompanionPipe(name), QByteArray("x")), CCompanionPipe::Result::NotOpened);
        EXPECT_LT(clock.elapsed(), 2000);
    }
}

// Every place in the companion's queue of new connections is taken (nothing
// accepts them while no event loop runs): the pipe does not wait for one.
TEST(CompanionPipe, BusyCompanionIsNotWaitedFor)
{
    TestCompanion companion;
    // The backlog has to be set before Listen, because the server hands it to the system when it
    // starts listening.
    companion.Server().setListenBacklogSize(0);
    ASSERT_TRUE(companion.Listen());
    std::vector<std::unique_ptr<QLocalSocket>> waiting;
    for (int i = 0; i < 4; ++i) {
        // The sockets stay alive in the vector, since destroying one would give its place in the
        // queue back.
        waiting.push_back(std::make_unique<QLocalSocket>());
        waiting.back()->connectToServer(companion.ServerName());
    }
    // Without a full queue the send below could connect and the test would prove nothing.
    ASSERT_NE(waiting.back()->state(), QLocalSocket::ConnectedState) << "the queue did not fill";
    EXPECT_EQ(Send(CCompanionPipe(companion.ServerName()), QByteArray("x")), CCompanionPipe::Result::NotOpened);
}

TEST(CompanionPipe, CompanionThatStopsTakingBytesFailsTheWrite)
{
    struct Case {
        Behaviour behaviour;
        int timeoutMs;   // a close is noticed long before this
    };
    // NeverRead can end only by the timeout, hence the short 300 ms; the closing companions get a
    // minute, so that the close and not the clock ends the write.
    for (const Case c : {Case{Behaviour::NeverRead, 300}, Case{Behaviour::CloseAfterFirstBytes, 60000},
                         Case{Behaviour::CloseAtOnce, 60000}}) {
        SCOPED_TRACE(static_cast<int>(c.behaviour));
        TestCompanion companion(c.behaviour);
        ASSERT_TRUE(companion.Listen());
        QElapsedTimer clock;
        clock.start();
        EXPECT_EQ(Send(CCompanionPipe(companion.ServerName(), c.timeoutMs), LargeMessage()),
                  CCompanionPipe::Result::WriteFailed);
        EXPECT_LT(clock.elapsed(), c.timeoutMs + 2000);
        EXPECT_EQ(companion.Connections(), 1);
    }
}

}  // namespace
