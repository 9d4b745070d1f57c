#include "CompanionPipe.h"

#include <QDir>
#include <QEventLoop>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QTimer>

#ifdef Q_OS_WIN
#include <qt_windows.h>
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

CCompanionPipe::Result CCompanionPipe::Send(const uint8_t* data, uint32_t size) const
{
    QLocalSocket socket;
    if (!Open(socket))
        return Result::NotOpened;
    const bool written = WriteAll(socket, data, size);
    socket.abort();   // closed at once: there is nothing left to go, or it is not to go any more
    return written ? Result::Sent : Result::WriteFailed;
}

#ifdef Q_OS_WIN

// Qt's own connect waits up to five seconds, and then again, for a pipe whose
// instances are all busy. The pipe is opened here instead, at once or not at
// all: write access only, others may read, and as identification only, so the
// companion cannot act as this user. Qt writes to it overlapped.
bool CCompanionPipe::Open(QLocalSocket& socket) const
{
    const QString path = QStringLiteral("\\\\.\\pipe\\") + m_strServerName;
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

#else

bool CCompanionPipe::Open(QLocalSocket& socket) const
{
    socket.connectToServer(m_strServerName, QIODevice::WriteOnly);
    // A local socket connects at once or not at all. One still connecting has
    // found the companion's queue of new connections full: a busy companion,
    // which is not waited for.
    return socket.state() == QLocalSocket::ConnectedState;
}

#endif

bool CCompanionPipe::WriteAll(QLocalSocket& socket, const uint8_t* data, uint32_t size) const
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
    deadline.start(m_nWriteTimeoutMs);
    if (!over && taken < size)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    return taken >= size;
}
