#include <QElapsedTimer>
#include <QEventLoop>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <gtest/gtest.h>
#include <future>
#include <memory>
#include <optional>

#include "platform/LocalRequestServer.h"

namespace {

// A peer made of Qt's own local sockets, on a thread of its own (Ask blocks
// the thread that calls it). It takes one connection, reads its first line and
// answers it with `answer` unless that is empty.
class QtPeer {
public:
    QtPeer(QString path, QByteArray answer) : m_strPath(std::move(path)), m_answer(std::move(answer))
    {
        std::promise<bool> listening;
        std::future<bool> listened = listening.get_future();
        m_pThread.reset(QThread::create([this, &listening] { Run(listening); }));
        m_pThread->start();
        m_bListening = listened.get();
    }
    ~QtPeer()
    {
        m_pThread->quit();
        m_pThread->wait();
    }
    bool Listening() const { return m_bListening; }
    // The line the peer read, once the connection has ended.
    QByteArray ReadLine()
    {
        m_pThread->quit();
        m_pThread->wait();
        return m_line;
    }

private:
    void Run(std::promise<bool>& listening)
    {
        QLocalServer server;
        const bool listened = server.listen(m_strPath);
        QObject::connect(&server, &QLocalServer::newConnection, &server, [this, &server] {
            QLocalSocket* socket = server.nextPendingConnection();
            QObject::connect(socket, &QLocalSocket::readyRead, socket, [this, socket] {
                if (!socket->canReadLine())
                    return;
                m_line = socket->readLine();
                if (!m_answer.isEmpty())
                    socket->write(m_answer);
            });
        });
        listening.set_value(listened);
        QEventLoop().exec();
    }

    QString m_strPath;
    QByteArray m_answer;
    std::unique_ptr<QThread> m_pThread;
    bool m_bListening = false;
    QByteArray m_line;
};

// The asking side against a Qt local server: the request arrives as sent, an
// answer ends the wait, no answer ends it after answerMs, and nothing
// listening fails at once.
TEST(LocalRequestServer, AskReachesAQtLocalServer)
{
    constexpr int kAnswerMs = 400;
    struct Case {
        const char* what;
        QByteArray answer;
        int atLeastMs;
    };
    for (const Case& c : {Case{"answered", "ok\n", 0}, Case{"never answered", QByteArray(), kAnswerMs - 50}}) {
        SCOPED_TRACE(c.what);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("FabrinoS.socket"));
        QtPeer peer(path, c.answer);
        ASSERT_TRUE(peer.Listening());
        const QByteArray request = "open " + QByteArray("/home/u/ä b.stx").toBase64() + "\n";
        QElapsedTimer clock;
        clock.start();
        EXPECT_TRUE(CLocalRequestServer::Ask(path, request, 500, kAnswerMs));
        EXPECT_GE(clock.elapsed(), c.atLeastMs);
        EXPECT_LT(clock.elapsed(), kAnswerMs + 1000);
        EXPECT_EQ(peer.ReadLine(), request);
    }

    QTemporaryDir folder;
    QElapsedTimer clock;
    clock.start();
    EXPECT_FALSE(CLocalRequestServer::Ask(folder.filePath(QStringLiteral("nothing")), "activate\n", 500, kAnswerMs));
    EXPECT_LT(clock.elapsed(), 1000);
}

// The listening side seen from a QLocalSocket: an accepted line gets the
// answer and the connection closes; a refused one closes unanswered.
TEST(LocalRequestServer, QtLocalSocketGetsTheAnswerThenTheClose)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("FabrinoS.socket"));
    CLocalRequestServer server(64, "ok\n", [](const QByteArray& line) { return line == "activate\n"; });
    ASSERT_TRUE(server.Listen(path));
    for (const auto& [line, answer] : {std::pair<QByteArray, QByteArray>{"activate\n", "ok\n"},
                                       std::pair<QByteArray, QByteArray>{"close\n", QByteArray()}}) {
        SCOPED_TRACE(line.toStdString());
        QLocalSocket client;
        client.connectToServer(path);
        ASSERT_TRUE(client.waitForConnected(2000));
        client.write(line);
        QByteArray received;
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                received += client.readAll();
                return client.state() == QLocalSocket::UnconnectedState;
            },
            2000));
        received += client.readAll();
        EXPECT_EQ(received, answer);
    }
}

}  // namespace
