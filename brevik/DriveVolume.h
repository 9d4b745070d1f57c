#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>

// A place designs can go: a removable drive's root, or a folder the user chose.
struct DriveVolume {
    QString rootPath;
    QString name;                 // what the user calls it: the drive's label, else its folder's name
    QByteArray fileSystemType;    // "vfat", "exfat", "ext4"...
    qint64 bytesAvailable = -1;   // -1 when not known
    bool readOnly = false;

    friend bool operator==(const DriveVolume&, const DriveVolume&) = default;
};

// The removable drives connected now. The dialogs ask this function every
// time they look; the tests give one of their own.
using DriveSource = std::function<QList<DriveVolume>()>;
