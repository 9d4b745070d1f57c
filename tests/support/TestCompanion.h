#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <vector>

// A stand-in for the companion program: a QLocalServer named
// "FBNtoTWYInput" in a folder of its own (a fresh temporary folder, or the one
// given, e.g. a runtime folder handed to a child process), behaving with each
// connection as told. What it reads arrives while the sender's event loop runs.
class TestCompanion {
public:
    enum class Behaviour {
        Read,                   // reads every message until the sender closes
        CloseAtOnce,            // takes the connection and closes it
        CloseAfterFirstBytes,   // closes when the first bytes arrive
        NeverRead,              // takes the connection and reads nothing
    };

    explicit TestCompanion(Behaviour behaviour = Behaviour::Read, const QString& folder = QString())
        : m_behaviour(behaviour)
    {
        m_strPath = QDir(folder.isEmpty() ? m_folder.path() : folder).filePath(QStringLiteral("FBNtoTWYInput"));
        QObject::connect(&m_server, &QLocalServer::newConnection, &m_server, [this] { TakeConnections(); });
    }

    bool Listen() { return m_server.listen(m_strPath); }
    // The full socket path, to pass as the pipe's server name.
    const QString& ServerName() const { return m_strPath; }
    QLocalServer& Server() { return m_server; }
    // The messages read whole: the bytes of each connection, once its sender closed.
    const std::vector<QByteArray>& Messages() const { return m_messages; }
    int Connections() const { return m_nConnections; }

    // Runs the event loop until `count` messages arrived or the time is up.
    bool WaitForMessages(size_t count, int ms = 10000)
    {
        return SpinUntil([&] { return m_messages.size() >= count; }, ms);
    }
    static bool SpinUntil(const std::function<bool()>& done, int ms)
    {
        const QDeadlineTimer deadline(ms);
        while (!done() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        return done();
    }

private:
    void TakeConnections()
    {
        while (QLocalSocket* socket = m_server.nextPendingConnection()) {
            ++m_nConnections;
            switch (m_behaviour) {
            case Behaviour::Read: Read(socket); break;
            case Behaviour::CloseAtOnce: socket->abort(); break;
            case Behaviour::CloseAfterFirstBytes:
                QObject::connect(socket, &QLocalSocket::readyRead, socket, [socket] { socket->abort(); });
                break;
            case Behaviour::NeverRead:
                // Qt would read ahead into the socket's buffer; a full small one stops it.
                socket->setReadBufferSize(1);
                break;
            }
        }
    }
    void Read(QLocalSocket* socket)
    {
        auto bytes = std::make_shared<QByteArray>();
        QObject::connect(socket, &QLocalSocket::readyRead, socket, [socket, bytes] { *bytes += socket->readAll(); });
        QObject::connect(socket, &QLocalSocket::disconnected, socket, [this, socket, bytes] {
            *bytes += socket->readAll();
            m_messages.push_back(*bytes);
        });
    }

    QTemporaryDir m_folder;
    QString m_strPath;
    Behaviour m_behaviour;
    QLocalServer m_server;
    std::vector<QByteArray> m_messages;
    int m_nConnections = 0;
};
