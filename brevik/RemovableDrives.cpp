/*
 * Finds the mounted volumes that count as removable and describes each as a DriveVolume.
 * RemovableDrives walks the system's mounts, IsRemovableMount judges each by its path or device,
 * and VolumeOf fills the entry; FolderVolume makes the same kind of entry for a folder the user
 * chose.
 */
#include "RemovableDrives.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace {

// udisks mounts what is plugged in under /media or /run/media; /mnt also
// holds the system's own mounts (containers bind folders there), so only a
// block device mounted there counts.
bool UnderMediaFolder(const QString& rootPath, const QByteArray& device)
{
#if defined(Q_OS_MACOS)
    Q_UNUSED(device);
    return rootPath.startsWith(QLatin1String("/Volumes/"));
#elif defined(Q_OS_WIN)
    Q_UNUSED(rootPath);
    Q_UNUSED(device);
    return false;
#else
    // The folder itself does not count: /media/ alone has no more characters than the prefix.
    const auto below = [&rootPath](const char* folder) {
        return rootPath.startsWith(QLatin1String(folder)) && rootPath.size() > int(qstrlen(folder));
    };
    return below("/media/") || below("/run/media/") || (below("/mnt/") && device.startsWith("/dev/"));
#endif
}

// The kernel marks a removable disk in <disk>/removable; a partition's folder
// lies inside its disk's folder.
bool OnRemovableBlockDevice(const QByteArray& device, const QString& sysfsBlock)
{
    if (!device.startsWith("/dev/"))
        return false;
    const QString name = QFileInfo(QString::fromLocal8Bit(device)).fileName();
    // Resolves the link in sysfs, so sdb1 becomes a path ending in sdb/sdb1, whose parent is the
    // disk's folder; empty when the kernel has no such name.
    const QString folder = QFileInfo(QDir(sysfsBlock).filePath(name)).canonicalFilePath();
    if (folder.isEmpty())
        return false;
    // A partition has no such file of its own, so the second candidate answers for it; the first
    // file that opens decides.
    for (const QString& candidate : {folder, QFileInfo(folder).path()}) {
        QFile flag(QDir(candidate).filePath(QStringLiteral("removable")));
        if (flag.open(QIODevice::ReadOnly))
            return flag.read(1) == "1";
    }
    return false;
}

}  // namespace

bool IsRemovableMount(const QString& rootPath, const QByteArray& device, const QString& sysfsBlock)
{
#ifdef Q_OS_WIN
    Q_UNUSED(device);
    Q_UNUSED(sysfsBlock);
    return GetDriveTypeW(reinterpret_cast<const wchar_t*>(QDir::toNativeSeparators(rootPath).utf16())) ==
           DRIVE_REMOVABLE;
#else
    return UnderMediaFolder(rootPath, device) || OnRemovableBlockDevice(device, sysfsBlock);
#endif
}

DriveVolume VolumeOf(const QStorageInfo& storage)
{
    DriveVolume volume;
    volume.rootPath = storage.rootPath();
    // Without a label, /media/user/STICK is called STICK; a root such as / or E:/ has no last part
    // and is shown as its whole path.
    volume.name = storage.name().isEmpty() ? QFileInfo(storage.rootPath()).fileName() : storage.name();
    if (volume.name.isEmpty())
        volume.name = QDir::toNativeSeparators(storage.rootPath());
    volume.fileSystemType = storage.fileSystemType();
    volume.bytesAvailable = storage.bytesAvailable();
    volume.readOnly = storage.isReadOnly();
    return volume;
}

std::optional<DriveVolume> FolderVolume(const QString& folder)
{
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return std::nullopt;
    DriveVolume volume = VolumeOf(QStorageInfo(folder));
    // Space, type and read-only state stay those of the volume holding the folder; path and name
    // become the folder's own.
    volume.rootPath = QFileInfo(folder).absoluteFilePath();
    volume.name = QDir::toNativeSeparators(volume.rootPath);
    return volume;
}

QList<DriveVolume> RemovableDrives()
{
    QList<DriveVolume> drives;
    for (const QStorageInfo& storage : QStorageInfo::mountedVolumes())
        if (storage.isValid() && storage.isReady() && !storage.isRoot() &&
            IsRemovableMount(storage.rootPath(), storage.device()))
            drives.append(VolumeOf(storage));
    return drives;
}
