/*
 * Checks the recent file list in memory and across a restart: newest entry first, no duplicates,
 * at most eight, absolute paths. The later tests pass the list through a SettingsStore in a
 * temporary folder, so the user's own settings play no part.
 */
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "QtPrinters.h"
#include "platform/RecentFileList.h"
#include "platform/SettingsStore.h"

namespace {

QString Pattern(int n)
{
    return QStringLiteral("/patterns/p%1.stx").arg(n);
}

TEST(RecentFileListTest, NewestFirstEachFileOnceAtMostEight)
{
    CRecentFileList list;
    for (int n = 1; n <= 10; ++n)
        list.Add(Pattern(n));
    ASSERT_EQ(list.Paths().size(), 8);
    EXPECT_EQ(list.Paths().front(), Pattern(10));
    EXPECT_EQ(list.Paths().back(), Pattern(3)) << "the two oldest fall off";

    // Adding a listed file moves it up instead of pushing another out: the order becomes 5, 10, 9,
    // 8, 7, 6, 4, 3.
    list.Add(Pattern(5));
    EXPECT_EQ(list.Paths().size(), 8);
    EXPECT_EQ(list.Paths()[0], Pattern(5));
    EXPECT_EQ(list.Paths().count(Pattern(5)), 1);

    list.Remove(0);
    // An index past the end is ignored, so only pattern 5 has gone and seven remain.
    list.Remove(42);
    EXPECT_EQ(list.Paths().front(), Pattern(10));
    EXPECT_EQ(list.Paths().size(), 7);
}

TEST(RecentFileListTest, RelativeNamesAreKeptAbsolute)
{
    CRecentFileList list;
    list.Add("rose.stx");
    EXPECT_EQ(list.Paths().front(), QDir::current().absoluteFilePath("rose.stx"));
    list.Add("");
    EXPECT_EQ(list.Paths().size(), 1);
}

TEST(RecentFileListTest, SurvivesARestartThroughTheSettings)
{
    QTemporaryDir folder;
    {
        SettingsStore settings = SettingsStore::ForFolder(folder.path());
        CRecentFileList list;
        for (int n = 1; n <= 3; ++n)
            list.Add(Pattern(n));
        list.WriteList(settings);
        // A shorter list later leaves no old entries behind.
        list.Remove(0);
        // The first write stored 3, 2, 1 and this one stores 2, 1. A third entry left over from
        // before would show up in the list read below.
        list.WriteList(settings);
        settings.Sync();
    }
    SettingsStore settings = SettingsStore::ForFolder(folder.path());
    CRecentFileList list;
    list.ReadList(settings);
    EXPECT_EQ(list.Paths(), (QStringList{Pattern(2), Pattern(1)}));
}

TEST(RecentFileListTest, AFileTheProfileListsTwiceShowsOnce)
{
    QTemporaryDir folder;
    SettingsStore settings = SettingsStore::ForFolder(folder.path());
    // Written straight to the profile because Add would already merge the repeats; this way
    // ReadList has to do it.
    settings.WriteProfileString("Recent File List", "File1", Pattern(1));
    settings.WriteProfileString("Recent File List", "File2", Pattern(1));
    settings.WriteProfileString("Recent File List", "File3", Pattern(1).toUpper());
    CRecentFileList list;
    list.ReadList(settings);
#ifdef Q_OS_WIN
    // File names ignore case there: the same file in another spelling.
    EXPECT_EQ(list.Paths(), QStringList{Pattern(1)});
#else
    EXPECT_EQ(list.Paths(), (QStringList{Pattern(1), Pattern(1).toUpper()}));
#endif
}

}  // namespace
