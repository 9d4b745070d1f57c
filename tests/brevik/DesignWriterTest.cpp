/*
 * Checks how a typed name becomes a design's file name, and which names a drive accepts depending
 * on its file system. No design is written: only the name functions run.
 */
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "brevik/DesignWriter.h"

namespace {

TEST(DesignWriterTest, FileNamesEndInStx)
{
    EXPECT_EQ(DesignWriter::DesignFileName("  Rose "), "Rose.stx");
    // An ending already there is recognised in either case and kept as typed; only the last one
    // counts, so .bak gets .stx added.
    EXPECT_EQ(DesignWriter::DesignFileName("Rose.STX"), "Rose.STX");
    EXPECT_EQ(DesignWriter::DesignFileName("Rose.stx.bak"), "Rose.stx.bak.stx");
    EXPECT_EQ(DesignWriter::DesignFileName("   "), "");
}

TEST(DesignWriterTest, NamesEachFileSystemRefuses)
{
    QTemporaryDir folder;
    struct Case {
        const char* name;
        bool onFat;
        bool onExt4;
    };
    const Case cases[] = {
        {"Rose.stx", true, true},
        {"ローズ.stx", true, true},
        {"a:b.stx", false, true},
        {"a*b.stx", false, true},
        {"a?b.stx", false, true},
        {"a\"b.stx", false, true},
        {"a<b>.stx", false, true},
        {"a|b.stx", false, true},
        {"a\\b.stx", false, true},
        {"a/b.stx", false, false},
        {"..", false, false},
        {"tab\there.stx", false, true},
        {"dot.", false, true},
    };
    // Both writers point at the same folder, so a differing answer can only come from the volume's
    // description, not from the disk below.
    const DesignWriter fat(DriveVolume{folder.path(), "STICK", "vfat", -1, false});
    const DesignWriter ext4(DriveVolume{folder.path(), "DISK", "ext4", -1, false});
    for (const Case& c : cases) {
        const QString name = QString::fromUtf8(c.name);
        // Written here means that the name is acceptable.
        EXPECT_EQ(fat.Check(name) == WriteOutcome::Written, c.onFat) << c.name;
        EXPECT_EQ(ext4.Check(name) == WriteOutcome::Written, c.onExt4) << c.name;
    }
    EXPECT_EQ(fat.Check(QString(256, 'a')), WriteOutcome::NameRefused) << "longer than any file system takes";
    EXPECT_EQ(fat.Check(""), WriteOutcome::NameEmpty);
}

}  // namespace
