#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>

// A local socket that takes one-line requests, open to this user only: on
// POSIX systems a Unix domain socket at an absolute path (made with the
// system's own calls: the editor needs no network library for it), on Windows
// a named pipe (Qt's local server). A connection sends one line ended by a
// line feed; the line (with its line feed) goes to `take`, the connection
// gets `answer` back when `take` accepts it, and is closed. A connection that
// sends more than maxLineBytes without a line feed, or hangs up first, is
// closed unheard.
class CLocalRequestServer : public QObject {
public:
    using Take = std::function<bool(const QByteArray& line)>;

    CLocalRequestServer(qint64 maxLineBytes, QByteArray answer, Take take, QObject* parent = nullptr);
    ~CLocalRequestServer() override;

    // Listens at path, after removing a socket left there by a process that is gone.
    bool Listen(const QString& path);
    // Stops listening and removes the socket.
    void Close();
    bool IsListening() const;

    // Connects to the server at path (trying for up to connectMs while its
    // queue of new connections is full), sends request, waits up to answerMs
    // for the answer and hangs up. False when nothing could be connected to.
    static bool Ask(const QString& path, const QByteArray& request, int connectMs, int answerMs);

private:
    class Listener;

    qint64 m_nMaxLineBytes;
    QByteArray m_answer;
    Take m_take;
    std::unique_ptr<Listener> m_pListener;
};
