/*
 * Checks which mounts count as removable, going by the mount folder or by the disk's removable
 * flag. A small folder tree replaces the system's block device folder, so the result does not
 * depend on the machine running the test.
 */
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "brevik/RemovableDrives.h"

namespace {

// A stand-in for /sys/class/block: sdb is a removable disk with partition
// sdb1, sda a fixed disk with partition sda1.
class FakeBlockDevices {
public:
    FakeBlockDevices()
    {
        // These folders must exist before Flag() writes into them, since opening a file creates no
        // folders. The flag is kept on the disk only, so the answer for sdb1 has to be found
        // through the link to its parent sdb.
        for (const QString disk : {"sda", "sdb"})
            QDir(m_root.path()).mkpath("devices/" + disk + "/" + disk + "1");
        Flag("devices/sda/removable", "0\n");
        Flag("devices/sdb/removable", "1\n");
        for (const QString disk : {"sda", "sdb"}) {
            QFile::link(m_root.filePath("devices/" + disk), m_root.filePath("class/" + disk));
            QFile::link(m_root.filePath("devices/" + disk + "/" + disk + "1"), m_root.filePath("class/" + disk + "1"));
        }
    }
    QString Folder() const { return m_root.filePath("class"); }

private:
    void Flag(const char* path, const char* value)
    {
        // The links made later need this folder, so the flags have to be written first.
        QDir(m_root.path()).mkpath("class");
        QFile file(m_root.filePath(path));
        file.open(QIODevice::WriteOnly);
        file.write(value);
    }
    QTemporaryDir m_root;
};

TEST(RemovableDrivesTest, MediaFoldersAndRemovableDisksCount)
{
    const FakeBlockDevices sys;
    struct Case {
        const char* root;
        const char* device;
        bool removable;
    };
    // /data differs from /home only through its device, and nvme0n1p1 has no entry in the tree,
    // which counts as not removable.
    const Case cases[] = {
        {"/media/ann/STICK", "/dev/sda1", true},
        {"/run/media/ann/MACHINE", "/dev/sda1", true},
        {"/mnt/usb", "/dev/sda1", true},
        {"/mnt/sandbox/tools", "overlay", false},
        {"/media/", "/dev/sda1", false},
        {"/", "/dev/sda1", false},
        {"/home", "/dev/sda1", false},
        {"/data", "/dev/sdb1", true},
        {"/data", "/dev/sdb", true},
        {"/srv", "tmpfs", false},
        {"/srv", "/dev/nvme0n1p1", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsRemovableMount(c.root, c.device, sys.Folder()), c.removable) << c.root << " " << c.device;
}

}  // namespace
