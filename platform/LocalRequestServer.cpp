// CLocalRequestServer on POSIX systems: a Unix domain socket.
#include "LocalRequestServer.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QSocketNotifier>
#include <QThread>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <utility>

namespace {

constexpr int kBacklog = 16;
constexpr int kConnectRetryMs = 10;
constexpr qint64 kReadChunk = 4096;

// The address of a socket file; false when the path is too long for one.
bool AddressOf(const QString& path, sockaddr_un& address)
{
    const QByteArray bytes = QFile::encodeName(path);
    std::memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    if (bytes.isEmpty() || bytes.size() >= qsizetype(sizeof address.sun_path))
        return false;
    std::memcpy(address.sun_path, bytes.constData(), size_t(bytes.size()));
    return true;
}

// A socket descriptor, closed when it goes.
class Descriptor {
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return m_fd; }
    // Hands the descriptor over; it is no longer closed here.
    int Release() { return std::exchange(m_fd, -1); }

private:
    int m_fd;
};

// Linux and the BSDs make a socket close-on-exec and non-blocking as they make
// or accept it, and keep SIGPIPE away by a flag of each send; macOS has none of
// those flags and is asked by calls of its own. Either way a write to a socket
// whose other end is gone fails with EPIPE instead of ending the program.
#ifdef SOCK_NONBLOCK
constexpr int kSocketFlags = SOCK_CLOEXEC | SOCK_NONBLOCK;
constexpr int kSendFlags = MSG_NOSIGNAL;
#else
constexpr int kSendFlags = 0;

// A descriptor made without the flags, given them; -1 (and closed) when that fails.
int Prepared(int fd)
{
    const int on = 1;
    const int status = fd < 0 ? -1 : ::fcntl(fd, F_GETFL);
    if (status < 0 || ::fcntl(fd, F_SETFL, status | O_NONBLOCK) != 0 || ::fcntl(fd, F_SETFD, FD_CLOEXEC) != 0
        || ::setsockopt(fd, SOL_SOCKET, SO_NOSIGPIPE, &on, sizeof on) != 0) {
        if (fd >= 0)
            ::close(fd);
        return -1;
    }
    return fd;
}
#endif

int NewSocket()
{
#ifdef SOCK_NONBLOCK
    return ::socket(AF_UNIX, SOCK_STREAM | kSocketFlags, 0);
#else
    return Prepared(::socket(AF_UNIX, SOCK_STREAM, 0));
#endif
}

// The next connection waiting on a listening socket; -1 when none is.
int AcceptNext(int listener)
{
#ifdef SOCK_NONBLOCK
    return ::accept4(listener, nullptr, nullptr, kSocketFlags);
#else
    return Prepared(::accept(listener, nullptr, nullptr));
#endif
}

// Whether fd becomes ready for events within ms.
bool WaitFor(int fd, short events, int ms)
{
    pollfd descriptor{fd, events, 0};
    int ready;
    do
        ready = ::poll(&descriptor, 1, ms);
    while (ready < 0 && errno == EINTR);
    return ready > 0 && (descriptor.revents & events);
}

// Sends everything or gives up when the other side takes nothing for ms.
bool SendAll(int fd, const QByteArray& bytes, int ms)
{
    qsizetype sent = 0;
    while (sent < bytes.size()) {
        const ssize_t written = ::send(fd, bytes.constData() + sent, size_t(bytes.size() - sent), kSendFlags);
        if (written > 0) {
            sent += written;
            continue;
        }
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) && WaitFor(fd, POLLOUT, ms))
            continue;
        return false;
    }
    return true;
}

bool ConnectWithin(int fd, const sockaddr_un& address, int ms)
{
    const QDeadlineTimer deadline(ms);
    for (;;) {
        if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0)
            return true;
        // A full queue of new connections: the server is busy accepting.
        if ((errno == EAGAIN || errno == EINTR) && !deadline.hasExpired()) {
            QThread::msleep(kConnectRetryMs);
            continue;
        }
        return false;
    }
}

// One connection, read as its bytes arrive until its line is whole.
class Connection : public QObject {
public:
    using Done = std::function<void(Connection*, const QByteArray* line)>;

    Connection(int fd, qint64 maxLineBytes, Done done, QObject* parent)
        : QObject(parent), m_socket(fd), m_nMaxLineBytes(maxLineBytes), m_done(std::move(done)),
          m_notifier(fd, QSocketNotifier::Read)
    {
        connect(&m_notifier, &QSocketNotifier::activated, this, [this] { OnReadable(); });
    }

    int Socket() const { return m_socket.Get(); }
    // Takes no more bytes; the connection goes once the event loop turns.
    void Finish()
    {
        m_notifier.setEnabled(false);
        deleteLater();
    }

private:
    void OnReadable()
    {
        char chunk[kReadChunk];
        for (;;) {
            const ssize_t read = ::recv(m_socket.Get(), chunk, sizeof chunk, 0);
            if (read > 0) {
                m_buffer.append(chunk, read);
                const qsizetype end = m_buffer.indexOf('\n');
                if (end >= 0 && end < m_nMaxLineBytes + 1) {
                    const QByteArray line = m_buffer.left(end + 1);
                    m_done(this, &line);
                    return;
                }
                if (m_buffer.size() > m_nMaxLineBytes) {
                    m_done(this, nullptr);
                    return;
                }
                continue;
            }
            if (read < 0 && errno == EINTR)
                continue;
            if (read < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
                return;
            m_done(this, nullptr);   // hung up, or broken
            return;
        }
    }

    Descriptor m_socket;
    qint64 m_nMaxLineBytes;
    Done m_done;
    QSocketNotifier m_notifier;
    QByteArray m_buffer;
};

}  // namespace

// The listening socket, its notifier and the socket file.
class CLocalRequestServer::Listener {
public:
    Listener(int fd, QString path) : socket(fd), path(std::move(path)), notifier(fd, QSocketNotifier::Read) {}
    ~Listener() { ::unlink(QFile::encodeName(path).constData()); }

    Descriptor socket;
    QString path;
    QSocketNotifier notifier;
};

CLocalRequestServer::CLocalRequestServer(qint64 maxLineBytes, QByteArray answer, Take take, QObject* parent)
    : QObject(parent), m_nMaxLineBytes(maxLineBytes), m_answer(std::move(answer)), m_take(std::move(take))
{
}

CLocalRequestServer::~CLocalRequestServer() = default;

bool CLocalRequestServer::Listen(const QString& path)
{
    Close();
    sockaddr_un address;
    if (!AddressOf(path, address))
        return false;
    ::unlink(address.sun_path);
    Descriptor socket(NewSocket());
    if (socket.Get() < 0)
        return false;
    // Made for this user only: no one else may even connect.
    const mode_t previous = ::umask(S_IRWXG | S_IRWXO);
    const bool bound = ::bind(socket.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::umask(previous);
    if (!bound || ::listen(socket.Get(), kBacklog) != 0) {
        if (bound)
            ::unlink(address.sun_path);
        return false;
    }
    const int fd = socket.Release();
    m_pListener = std::make_unique<Listener>(fd, path);
    connect(&m_pListener->notifier, &QSocketNotifier::activated, this, [this, fd] {
        for (int accepted = AcceptNext(fd); accepted >= 0; accepted = AcceptNext(fd)) {
            new Connection(accepted, m_nMaxLineBytes,
                           [this](Connection* connection, const QByteArray* line) {
                               if (line && m_take(*line))
                                   SendAll(connection->Socket(), m_answer, 0);
                               connection->Finish();
                           },
                           this);
        }
    });
    return true;
}

void CLocalRequestServer::Close()
{
    m_pListener.reset();
}

bool CLocalRequestServer::IsListening() const
{
    return m_pListener != nullptr;
}

bool CLocalRequestServer::Ask(const QString& path, const QByteArray& request, int connectMs, int answerMs)
{
    sockaddr_un address;
    if (!AddressOf(path, address))
        return false;
    Descriptor socket(NewSocket());
    if (socket.Get() < 0 || !ConnectWithin(socket.Get(), address, connectMs))
        return false;
    // The answer only tells that the request arrived; the request counts either way.
    if (SendAll(socket.Get(), request, answerMs) && WaitFor(socket.Get(), POLLIN, answerMs)) {
        char answer[64];
        while (::recv(socket.Get(), answer, sizeof answer, 0) < 0 && errno == EINTR) {
        }
    }
    return true;
}
