// CLocalRequestServer on Windows: a named pipe, through Qt's local server.
#include "LocalRequestServer.h"

#include <QLocalServer>
#include <QLocalSocket>

class CLocalRequestServer::Listener {
public:
    // Sockets from nextPendingConnection() are children of this server, so destroying it also
    // drops connections still waiting for their line.
    QLocalServer server;
};

CLocalRequestServer::CLocalRequestServer(qint64 maxLineBytes, QByteArray answer, Take take, QObject* parent)
    : QObject(parent), m_nMaxLineBytes(maxLineBytes), m_answer(std::move(answer)), m_take(std::move(take))
{
}

CLocalRequestServer::~CLocalRequestServer() = default;

bool CLocalRequestServer::Listen(const QString& path)
{
    Close();
    QLocalServer::removeServer(path);
    // Held locally until listening succeeds; on failure m_pListener stays null, as Close() left
    // it.
    auto listener = std::make_unique<Listener>();
    listener->server.setSocketOptions(QLocalServer::UserAccessOption);
    if (!listener->server.listen(path))
        return false;
    QLocalServer* server = &listener->server;
    connect(server, &QLocalServer::newConnection, this, [this, server] {
        while (QLocalSocket* socket = server->nextPendingConnection()) {
            // deleteLater() waits for the event loop, so the readyRead handler below may still be
            // running on the socket when it disconnects.
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
                // An incomplete line stays in the socket's buffer until more bytes arrive. With a
                // limit of 10, 10 bytes without a line feed keep waiting and 11 end the
                // connection.
                if (!socket->canReadLine()) {
                    if (socket->bytesAvailable() > m_nMaxLineBytes)
                        socket->disconnectFromServer();
                    return;
                }
                if (m_take(socket->readLine(m_nMaxLineBytes + 1))) {
                    socket->write(m_answer);
                    socket->flush();
                }
                socket->disconnectFromServer();
            });
        }
    });
    m_pListener = std::move(listener);
    return true;
}

void CLocalRequestServer::Close()
{
    if (!m_pListener)
        return;
    // The name must be read before reset() destroys the server that knows it.
    const QString path = m_pListener->server.fullServerName();
    m_pListener.reset();
    QLocalServer::removeServer(path);
}

bool CLocalRequestServer::IsListening() const
{
    return m_pListener != nullptr;
}

bool CLocalRequestServer::Ask(const QString& path, const QByteArray& request, int connectMs, int answerMs)
{
    QLocalSocket socket;
    socket.connectToServer(path);
    if (!socket.waitForConnected(connectMs))
        return false;
    socket.write(request);
    // The time limits add up: with connectMs 100 and answerMs 200 a call can block for about 500
    // ms, since writing and answering each get the full answerMs.
    socket.waitForBytesWritten(answerMs);
    // The answer only tells that the request arrived; the request counts either way.
    socket.waitForReadyRead(answerMs);
    socket.disconnectFromServer();
    return true;
}
