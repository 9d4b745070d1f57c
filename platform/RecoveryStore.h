#pragma once

#include <QDateTime>
#include <QLockFile>
#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

// The recovery copies of this user's editors, in a folder of their own (the
// user's state folder, never beside a document). A running editor that has
// written a copy has a slot there: its copy "<slot>.fabrec" and the lock file
// "<slot>.lock", taken before the first copy and held for the rest of the
// run. A copy whose lock nobody holds was left by an editor
// that did not end normally; the next start finds it with TakeOrphans().
// The store keeps bytes; what they mean is the caller's.
//
//   CRecoveryStore store(CRecoveryStore::DefaultFolder());
//   if (store.Open()) store.Write(bytes);      // while the document is modified
//   ...
//   store.Remove();                            // saved, discarded, or a normal end
class CRecoveryStore {
public:
    // A copy left by an editor that no longer runs. The store holds its lock
    // while this object lives, so no other start takes the same copy; letting
    // it go keeps the copy for a later start.
    class Orphan {
    public:
        Orphan(QString copyPath, std::unique_ptr<QLockFile> lock);
        ~Orphan();

        const QString& Path() const { return m_strPath; }
        // Its bytes; nothing when it cannot be read or is larger than any copy.
        std::optional<std::vector<uint8_t>> Read() const;
        void Discard();
        // Renamed so that no start offers it again, and kept; its new path.
        QString SetAside();

    private:
        QString m_strPath;
        std::unique_ptr<QLockFile> m_pLock;
    };

    explicit CRecoveryStore(QString folder);
    ~CRecoveryStore();
    CRecoveryStore(const CRecoveryStore&) = delete;
    CRecoveryStore& operator=(const CRecoveryStore&) = delete;

    // The user's state folder for the copies: $XDG_STATE_HOME (or
    // ~/.local/state) on Linux and other Unix systems, the local application
    // data folder on Windows and macOS; then velkor/Fabrino/Recovery.
    static QString DefaultFolder();
    // The largest copy that is read back (a million points and more).
    static constexpr qint64 kMaxCopyBytes = 64 << 20;

    const QString& Folder() const { return m_strFolder; }
    // Makes the folder (open to the user only) and takes this editor's slot,
    // once; false when either fails, and then nothing can be written.
    bool Open();
    bool IsOpen() const { return m_pLock != nullptr; }

    QString CopyPath() const;
    bool HasCopy() const;
    // Replaces this editor's copy at once and whole (the old copy or the new
    // one, never a part). It reads only what Open() set, so it may run on a
    // thread of its own while no other call of the store runs.
    bool Write(const std::vector<uint8_t>& bytes);
    void Remove();

    // The copies of editors that no longer run, newest first. Lock files
    // left without a copy are cleared on the way.
    std::vector<std::unique_ptr<Orphan>> TakeOrphans();

private:
    QString SlotFile(const QString& slot, const char* suffix) const;

    QString m_strFolder;
    QString m_strSlot;
    std::unique_ptr<QLockFile> m_pLock;
};
