#pragma once

#include <QLockFile>
#include <QObject>
#include <QString>

#include "LocalRequestServer.h"

// One running editor per user desktop. The first start takes a lock file in
// the user's runtime folder (stale when its process has died, so a crash or a
// kill never blocks the next start) and then listens on a local socket with an
// absolute name in the same folder, open to this user only. A later start finds
// the lock taken, connects, asks the running editor to come to the front (and
// to open the file it was started with) and ends. The socket file of a crashed editor is removed only by the start that
// holds the lock, so two starts at once never make two editors.
//
// A lock file that cannot be read (empty or garbled: a kill between making and
// filling it) is stale once it is older than any start takes to fill it and no
// editor answers on the socket. Where the lock file cannot be made at all (a
// folder in its place) the start is the editor without a lock (Unguarded),
// after asking on the socket whether one runs.
//
//   SingleInstanceGuard guard("FabrinoS", SingleInstanceGuard::DefaultFolder());
//   if (guard.Acquire(file) != SingleInstanceGuard::Outcome::First) return;  // the other one is in front now
//   connect(&guard, &SingleInstanceGuard::ActivationRequested, ...);
//
// The request is one line: "activate", or "open " and the file's absolute
// path in Base64 (a path may hold any byte but NUL, a line break too). A
// request that is not exactly one of these is ignored.
class SingleInstanceGuard : public QObject {
    Q_OBJECT
public:
    enum class Outcome {
        First,          // this is the editor; the lock is held until the guard goes
        Unguarded,      // this is the editor, but something that is no file blocks the lock path
        OtherRunning,   // another editor runs and was asked to come to the front
        Failed,         // the lock could not be taken for another reason
    };

    SingleInstanceGuard(const QString& name, const QString& folder, QObject* parent = nullptr);
    ~SingleInstanceGuard() override;

    // The user's runtime folder (user-only access), created when missing.
    static QString DefaultFolder();

    // Takes the lock or hands over to the running editor, asking it to open
    // fileToOpen (an absolute path in the system's bytes) unless that is empty.
    // While the lock's holder is alive but not yet listening (it is starting
    // up), keeps trying for up to waitMs.
    Outcome Acquire(const QByteArray& fileToOpen = QByteArray(), int waitMs = 5000);
    void Release();

    QString LockPath() const { return m_strLockPath; }
    QString SocketPath() const { return m_strSocketPath; }

signals:
    // A later start asked this editor to restore, raise and activate itself,
    // and to open fileToOpen (absolute) unless it is empty.
    void ActivationRequested(const QByteArray& fileToOpen);

private:
    bool AskRunningToActivate(const QByteArray& request);
    bool LockPathIsNoFile() const;
    bool IsUnreadableAndOld() const;
    bool RemoveUnreadableLock();
    void Listen();
    bool TakeRequest(const QByteArray& line);

    QString m_strLockPath;
    QString m_strSocketPath;
    QLockFile m_lock;
    CLocalRequestServer m_server;
};
