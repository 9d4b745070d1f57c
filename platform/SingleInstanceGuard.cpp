#include "SingleInstanceGuard.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QThread>
#include <optional>

namespace {

constexpr char kActivate[] = "activate\n";
constexpr char kOpen[] = "open ";
constexpr char kAcknowledge[] = "ok\n";
// Room for the longest path a system takes (4096 bytes on Linux) in Base64.
constexpr qint64 kLongestRequest = 8192;
constexpr int kConnectMs = 500;
constexpr int kAnswerMs = 2000;
constexpr int kRetryMs = 50;
// A start writes the lock file right after making it; one that is still
// empty or garbled after this long was left so by a killed start.
constexpr qint64 kUnfilledLockMs = 1000;

QByteArray Request(const QByteArray& fileToOpen)
{
    if (fileToOpen.isEmpty())
        return kActivate;
    return kOpen + fileToOpen.toBase64() + '\n';
}

// The file a request line asks to open: empty for a plain activation,
// nothing for a line that is no request.
std::optional<QByteArray> FileOfRequest(const QByteArray& line)
{
    if (line == kActivate)
        return QByteArray();
    if (!line.startsWith(kOpen) || !line.endsWith('\n'))
        return std::nullopt;
    const auto decoded = QByteArray::fromBase64Encoding(line.mid(sizeof kOpen - 1).chopped(1),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    const QByteArray& file = decoded.decoded;
    if (!decoded || file.isEmpty() || file.contains('\0') || !QDir::isAbsolutePath(QFile::decodeName(file)))
        return std::nullopt;
    return file;
}

}  // namespace

SingleInstanceGuard::SingleInstanceGuard(const QString& name, const QString& folder, QObject* parent)
    : QObject(parent),
      m_strLockPath(QDir(folder).absoluteFilePath(name + QStringLiteral(".lock"))),
      m_strSocketPath(QDir(folder).absoluteFilePath(name + QStringLiteral(".socket"))),
      m_lock(m_strLockPath),
      m_server(kLongestRequest, kAcknowledge, [this](const QByteArray& line) { return TakeRequest(line); })
{
    // The lock is held for the whole run: only a dead holder makes it stale, never its age.
    m_lock.setStaleLockTime(0);
}

SingleInstanceGuard::~SingleInstanceGuard()
{
    Release();
}

QString SingleInstanceGuard::DefaultFolder()
{
    // Qt checks that the runtime folder belongs to the user and is private
    // (mode 0700), and makes a private one when the desktop gives none.
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    QDir().mkpath(folder);
    return folder;
}

SingleInstanceGuard::Outcome SingleInstanceGuard::Acquire(const QByteArray& fileToOpen, int waitMs)
{
    const QDeadlineTimer deadline(waitMs);
    for (;;) {
        if (m_lock.tryLock(0)) {
            // Holding the lock: a socket file left here belongs to a dead editor.
            Listen();
            return Outcome::First;
        }
        if (m_lock.error() != QLockFile::LockFailedError)
            return Outcome::Failed;
        if (AskRunningToActivate(Request(fileToOpen)))
            return Outcome::OtherRunning;
        // Nobody answered; without a lock to hold, a socket file can only be stale.
        if (LockPathIsNoFile()) {
            Listen();
            return Outcome::Unguarded;
        }
        if (IsUnreadableAndOld() && RemoveUnreadableLock())
            continue;
        // The holder lives but does not answer (still starting, or hung):
        // ending is better than a second editor.
        if (deadline.hasExpired())
            return Outcome::OtherRunning;
        QThread::msleep(kRetryMs);
    }
}

void SingleInstanceGuard::Listen()
{
    m_server.Listen(m_strSocketPath);
}

bool SingleInstanceGuard::LockPathIsNoFile() const
{
    const QFileInfo info(m_strLockPath);
    return info.exists() && !info.isFile();
}

// An unreadable lock names no process, so nothing says whether its maker
// lives; its age does: a live start fills the file at once.
bool SingleInstanceGuard::IsUnreadableAndOld() const
{
    const QFileInfo info(m_strLockPath);
    if (!info.isFile() || m_lock.getLockInfo(nullptr, nullptr, nullptr))
        return false;
    const qint64 age = info.lastModified().msecsTo(QDateTime::currentDateTime());
    return qAbs(age) > kUnfilledLockMs;
}

// Two starts may find the same unreadable lock: the one that gets to remove it
// first may already have made its own lock by the time the other gets there.
// Removing under a second lock, and only what is still unreadable and old,
// leaves that new lock alone. (QLockFile also never removes a lock file whose
// maker still holds its system lock on it.)
bool SingleInstanceGuard::RemoveUnreadableLock()
{
    QLockFile removal(m_strLockPath + QStringLiteral(".rmlock"));
    return removal.tryLock(0) && IsUnreadableAndOld() && m_lock.removeStaleLockFile();
}

void SingleInstanceGuard::Release()
{
    if (!m_lock.isLocked() && !m_server.IsListening())
        return;
    m_server.Close();
    QFile::remove(m_strSocketPath);
    if (m_lock.isLocked())
        m_lock.unlock();
}

bool SingleInstanceGuard::AskRunningToActivate(const QByteArray& request)
{
    return CLocalRequestServer::Ask(m_strSocketPath, request, kConnectMs, kAnswerMs);
}

bool SingleInstanceGuard::TakeRequest(const QByteArray& line)
{
    const std::optional<QByteArray> file = FileOfRequest(line);
    if (file)
        emit ActivationRequested(*file);
    return file.has_value();
}
