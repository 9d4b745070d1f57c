/*
 * Keeps one recovery copy per running editor and decides from lock files which copies have lost
 * their editor. Open() comes first: it picks a slot and holds its lock, and until then Write()
 * fails and Remove() does nothing. TakeOrphans() tries the lock of each other slot and hands every
 * lock it wins to an Orphan together with the copy. From there the lock's lifetime is the
 * Orphan's, whatever the caller does with the file.
 */
#include "RecoveryStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <algorithm>

#include "SettingsNames.h"
#include "document/AtomicFile.h"

namespace {

constexpr char kCopySuffix[] = ".fabrec";
constexpr char kLockSuffix[] = ".lock";
constexpr char kSetAsideSuffix[] = ".damaged";

// A lock that only a dead holder makes stale, never its age: an editor may run for weeks.
std::unique_ptr<QLockFile> LockOf(const QString& path)
{
    auto lock = std::make_unique<QLockFile>(path);
    lock->setStaleLockTime(0);
    return lock;
}

QString WithoutSuffix(const QString& path, const char* suffix)
{
    // The path must already end with the suffix. The cut goes by length alone, so an ending in
    // another case, such as "a.LOCK", gives "a" too.
    return path.left(path.size() - static_cast<int>(qstrlen(suffix)));
}

}  // namespace

// --- Orphan --------------------------------------------------------------------

CRecoveryStore::Orphan::Orphan(QString copyPath, std::unique_ptr<QLockFile> lock)
    : m_strPath(std::move(copyPath)), m_pLock(std::move(lock))
{
}

// Destroying the QLockFile unlocks it and removes the lock file. A copy that was kept then stands
// alone, and the second loop of TakeOrphans() finds it on a later start.
CRecoveryStore::Orphan::~Orphan() = default;

std::optional<std::vector<uint8_t>> CRecoveryStore::Orphan::Read() const
{
    QFile file(m_strPath);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // One byte past the limit is requested, so a file of exactly kMaxCopyBytes passes while a
    // larger one is recognised without reading all of it.
    const QByteArray bytes = file.read(kMaxCopyBytes + 1);
    if (bytes.size() > kMaxCopyBytes || file.error() != QFileDevice::NoError)
        return std::nullopt;
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

void CRecoveryStore::Orphan::Discard()
{
    // Only the copy goes here; the lock stays held until the object is destroyed.
    QFile::remove(m_strPath);
}

QString CRecoveryStore::Orphan::SetAside()
{
    // "a.fabrec" becomes "a.damaged", or "a-2.damaged", "a-3.damaged" when those names are taken.
    // TakeOrphans() looks for neither ending, which is what hides the file from it.
    const QString base = WithoutSuffix(m_strPath, kCopySuffix);
    QString target = base + QLatin1String(kSetAsideSuffix);
    for (int n = 2; QFileInfo::exists(target); ++n)
        target = base + QStringLiteral("-%1").arg(n) + QLatin1String(kSetAsideSuffix);
    // m_strPath changes only after a successful rename, so it keeps naming the file that is on
    // disk.
    if (!QFile::rename(m_strPath, target))
        return m_strPath;
    m_strPath = target;
    return target;
}

// --- The store -------------------------------------------------------------------

CRecoveryStore::CRecoveryStore(QString folder) : m_strFolder(std::move(folder)) {}

// Releases the slot's lock but leaves the copy, so a normal end has to call Remove() first or the
// copy is offered at the next start.
CRecoveryStore::~CRecoveryStore() = default;

QString CRecoveryStore::DefaultFolder()
{
#if defined(Q_OS_WIN) || defined(Q_OS_MACOS)
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
#else
    // What should outlive a restart but is no document of the user's.
    QString base = qEnvironmentVariable("XDG_STATE_HOME");
    if (base.isEmpty() || QDir::isRelativePath(base))
        base = QDir::homePath() + QStringLiteral("/.local/state");
#endif
    return QStringLiteral("%1/%2/%3/Recovery")
        .arg(base, QLatin1String(settings::kRegistryKey), QLatin1String(settings::kApplication));
}

bool CRecoveryStore::Open()
{
    // A repeated call keeps the slot already held.
    if (m_pLock)
        return true;
    if (!QDir().mkpath(m_strFolder))
        return false;
    QFile::setPermissions(m_strFolder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // A slot of its own, never one whose copy or lock is already there.
    const QString stamp = QStringLiteral("%1-%2").arg(QDateTime::currentMSecsSinceEpoch()).arg(QCoreApplication::applicationPid());
    QString slot = stamp;
    // Both files are checked because a copy can be there without its lock file; taking that slot
    // would let Write() replace another editor's copy.
    for (int n = 2; QFileInfo::exists(SlotFile(slot, kLockSuffix)) || QFileInfo::exists(SlotFile(slot, kCopySuffix)); ++n)
        slot = stamp + QStringLiteral("-%1").arg(n);
    auto lock = LockOf(SlotFile(slot, kLockSuffix));
    if (!lock->tryLock(0))
        return false;
    // Slot and lock are set only once the lock is held, so after a failure IsOpen() stays false
    // and CopyPath() stays empty.
    m_strSlot = slot;
    m_pLock = std::move(lock);
    return true;
}

QString CRecoveryStore::SlotFile(const QString& slot, const char* suffix) const
{
    return QDir(m_strFolder).filePath(slot + QLatin1String(suffix));
}

QString CRecoveryStore::CopyPath() const
{
    return m_strSlot.isEmpty() ? QString() : SlotFile(m_strSlot, kCopySuffix);
}

bool CRecoveryStore::HasCopy() const
{
    return IsOpen() && QFileInfo::exists(CopyPath());
}

bool CRecoveryStore::Write(const std::vector<uint8_t>& bytes)
{
    return IsOpen() && WriteFileAtomically(CopyPath().toStdString(), bytes.data(), bytes.size());
}

void CRecoveryStore::Remove()
{
    // The slot and its lock stay, so a later Write() can create the copy again.
    if (IsOpen())
        QFile::remove(CopyPath());
}

std::vector<std::unique_ptr<CRecoveryStore::Orphan>> CRecoveryStore::TakeOrphans()
{
    std::vector<std::unique_ptr<Orphan>> orphans;
    // One listing, its names told apart by their endings in any case, as a
    // name filter would: each filter is a regular expression compiled per call.
    const QFileInfoList files = QDir(m_strFolder).entryInfoList(QDir::Files);
    const auto endsWith = [](const QFileInfo& file, const char* suffix) {
        return file.fileName().endsWith(QLatin1String(suffix), Qt::CaseInsensitive);
    };
    for (const QFileInfo& lockFile : files) {
        if (!endsWith(lockFile, kLockSuffix))
            continue;
        const QString slot = WithoutSuffix(lockFile.fileName(), kLockSuffix);
        if (slot == m_strSlot)
            continue;
        auto lock = LockOf(lockFile.filePath());
        // With a timeout of 0 the start does not wait: the lock of a dead process is taken over,
        // that of a live one fails at once.
        if (!lock->tryLock(0))
            continue;   // its editor runs
        const QString copy = SlotFile(slot, kCopySuffix);
        // Without a copy the lock goes out of scope unused, and its destructor removes the
        // leftover lock file.
        if (QFileInfo::exists(copy))
            orphans.push_back(std::make_unique<Orphan>(copy, std::move(lock)));
    }
    // A copy whose lock file went missing has no editor either.
    for (const QFileInfo& copy : files) {
        if (!endsWith(copy, kCopySuffix))
            continue;
        const QString slot = WithoutSuffix(copy.fileName(), kCopySuffix);
        const QString lockPath = SlotFile(slot, kLockSuffix);
        // The lock file is looked up anew, not in the listing. Copies taken by the first loop
        // still have theirs, so none is returned twice.
        if (slot == m_strSlot || QFileInfo::exists(lockPath))
            continue;
        auto lock = LockOf(lockPath);
        if (lock->tryLock(0))
            orphans.push_back(std::make_unique<Orphan>(copy.filePath(), std::move(lock)));
    }
    std::sort(orphans.begin(), orphans.end(), [](const auto& a, const auto& b) {
        return QFileInfo(a->Path()).lastModified() > QFileInfo(b->Path()).lastModified();
    });
    return orphans;
}
