#include "CompanionPipe.h"

#include <QDir>
#include <QEventLoop>
#include <QStandardPaths>
#include <QTimer>

#ifdef Q_OS_WIN
#include <QLocalSocket>
#include <qt_windows.h>
#else
#include <QFile>
#include <QSocketNotifier>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#endif

namespace {

const QString kPipeName = QStringLiteral("FBNtoTWYInput");

}  // namespace

QString CCompanionPipe::DefaultServerName()
{
#ifdef Q_OS_WIN
    return kPipeName;
#else
    // Qt gives XDG_RUNTIME_DIR only when it belongs to the user and is private
    // (mode 0700), else a private folder of the user's in the temporary folder.
    return QDir(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation)).filePath(kPipeName);
#endif
}

CCompanionPipe::CCompanionPipe(QString serverName, int writeTimeoutMs)
    : m_strServerName(std::move(serverName)), m_nWriteTimeoutMs(writeTimeoutMs)
{
}

#ifdef Q_OS_WIN

namespace {

// Qt's own connect waits up to five seconds, and then again, for a pipe whose
// instances are all busy. The pipe is opened here instead, at once or not at
// all: write access only, others may read, and as identification only, so the
// companion cannot act as this user. Qt writes to it overlapped.
bool Open(QLocalSocket& socket, const QString& serverName)
{
    const QString path = QStringLiteral("\\\\.\\pipe\\") + serverName;
    const HANDLE pipe = CreateFileW(reinterpret_cast<const wchar_t*>(path.utf16()), GENERIC_WRITE, FILE_SHARE_READ,
                                    nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OVERLAPPED | SECURITY_SQOS_PRESENT |
                                        SECURITY_IDENTIFICATION,
                                    nullptr);
    if (pipe == INVALID_HANDLE_VALUE)
        return false;
    if (!socket.setSocketDescriptor(reinterpret_cast<qintptr>(pipe), QLocalSocket::ConnectedState,
                                    QIODevice::WriteOnly)) {
        CloseHandle(pipe);
        return false;
    }
    return true;
}

bool WriteAll(QLocalSocket& socket, const uint8_t* data, uint32_t size, int timeoutMs)
{
    // The bytes go out while the event loop runs; every byte the companion's
    // side took is counted, so a close after the last one still counts as sent.
    qint64 taken = 0;
    bool over = false;
    QEventLoop loop;
    const auto finish = [&] {
        over = true;
        loop.quit();
    };
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, &loop, finish);
    QObject::connect(&socket, &QLocalSocket::errorOccurred, &loop, finish);
    QObject::connect(&socket, &QLocalSocket::disconnected, &loop, finish);
    QObject::connect(&socket, &QLocalSocket::bytesWritten, &loop, [&](qint64 bytes) {
        taken += bytes;
        if (taken >= size)
            finish();
    });
    if (socket.write(reinterpret_cast<const char*>(data), size) != size)
        return false;
    deadline.start(timeoutMs);
    if (!over && taken < size)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    return taken >= size;
}

}  // namespace

CCompanionPipe::Result CCompanionPipe::Send(const uint8_t* data, uint32_t size) const
{
    QLocalSocket socket;
    if (!Open(socket, m_strServerName))
        return Result::NotOpened;
    const bool written = WriteAll(socket, data, size, m_nWriteTimeoutMs);
    socket.abort();   // closed at once: there is nothing left to go, or it is not to go any more
    return written ? Result::Sent : Result::WriteFailed;
}

#else

namespace {

// Linux and the BSDs make the socket close-on-exec and non-blocking as they make
// it, and keep SIGPIPE away by a flag of each send; macOS has none of those flags
// and is asked by calls of its own. Either way a send to a companion that has
// gone fails with EPIPE instead of ending the editor.
#ifdef SOCK_NONBLOCK
constexpr int kSendFlags = MSG_NOSIGNAL;

int NewSocket()
{
    return ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
}
#else
constexpr int kSendFlags = 0;

int NewSocket()
{
    const int on = 1;
    const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
    const int status = socket < 0 ? -1 : ::fcntl(socket, F_GETFL);
    if (status < 0 || ::fcntl(socket, F_SETFL, status | O_NONBLOCK) != 0
        || ::fcntl(socket, F_SETFD, FD_CLOEXEC) != 0
        || ::setsockopt(socket, SOL_SOCKET, SO_NOSIGPIPE, &on, sizeof on) != 0) {
        if (socket >= 0)
            ::close(socket);
        return -1;
    }
    return socket;
}
#endif

// A local socket connects at once or not at all: one that cannot has found
// nothing listening, or the companion's queue of new connections full (a busy
// companion, which is not waited for). -1 then.
int OpenAtOnce(const QString& serverName)
{
    const QByteArray path = QFile::encodeName(serverName);
    sockaddr_un address;
    std::memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    if (path.isEmpty() || path.size() >= qsizetype(sizeof address.sun_path))
        return -1;
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    const int socket = NewSocket();
    if (socket < 0)
        return -1;
    if (::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        ::close(socket);
        return -1;
    }
    return socket;
}

// The bytes go out while the event loop runs; every byte the companion's side
// took is counted, so a close after the last one still counts as sent.
bool WriteAll(int socket, const uint8_t* data, uint32_t size, int timeoutMs)
{
    uint32_t taken = 0;
    // Writes what the socket takes now; true while the rest must wait for room.
    const auto writeSome = [&] {
        while (taken < size) {
            const ssize_t written = ::send(socket, data + taken, size - taken, kSendFlags);
            if (written > 0)
                taken += static_cast<uint32_t>(written);
            else if (written < 0 && errno == EINTR)
                continue;
            else
                return written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
        }
        return false;
    };
    if (!writeSome())
        return taken >= size;
    QEventLoop loop;
    QSocketNotifier writable(socket, QSocketNotifier::Write);
    QObject::connect(&writable, &QSocketNotifier::activated, &loop, [&] {
        if (!writeSome())
            loop.quit();
    });
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
    deadline.start(timeoutMs);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    return taken >= size;
}

}  // namespace

CCompanionPipe::Result CCompanionPipe::Send(const uint8_t* data, uint32_t size) const
{
    const int socket = OpenAtOnce(m_strServerName);
    if (socket < 0)
        return Result::NotOpened;
    const bool written = WriteAll(socket, data, size, m_nWriteTimeoutMs);
    ::close(socket);   // closed at once: there is nothing left to go, or it is not to go any more
    return written ? Result::Sent : Result::WriteFailed;
}

#endif
