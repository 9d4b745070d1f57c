#pragma once

#include <QString>
#include <optional>

#include "DriveVolume.h"

class QStorageInfo;

// The mounted volumes a user would call a flash drive or a sewing machine
// connected by USB: those mounted under the media folders (/media, /run/media,
// /Volumes on macOS; /mnt for a block device), or on a block device the system
// marks removable (a removable drive letter on Windows). Volumes that are not ready are left out.
QList<DriveVolume> RemovableDrives();

// The rule above for one mount point and its device; sysfsBlock is the
// folder holding the kernel's block devices (/sys/class/block).
bool IsRemovableMount(const QString& rootPath, const QByteArray& device,
                      const QString& sysfsBlock = QStringLiteral("/sys/class/block"));

// A volume's entry in the dialogs.
DriveVolume VolumeOf(const QStorageInfo& storage);
// A folder the user chose as a place for designs, named by its path; nothing
// when it is not a folder.
std::optional<DriveVolume> FolderVolume(const QString& folder);
