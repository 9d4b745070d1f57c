/*
 * Checks that a resource module built on a folder answers from that folder first and falls back to
 * the built-in resources under ":/fabrino" for what the folder lacks. The fixture fills a fresh
 * temporary folder before each test; the tests then build the module on it and compare paths,
 * contents and strings.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "QtPrinters.h"
#include "platform/ResourceModule.h"

namespace {

// A language library's resources in a folder: its own dialog layout, one of
// the icons, and a string table.
class LibraryModuleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        // The file name is the id the dialog is looked up by.
        Write(QStringLiteral("dialog/326.json"), "{ \"caption\": \"translated\" }");
        Write(QStringLiteral("icons/file-new.svg"), "<svg/>");
        // Each line is an id, a tab and the text. The file gets a backslash and an n, not a line
        // break, so 32774 stays one line and is split later into the prompt "enlarge" and the
        // title "bigger". The last line has no numeric id and must not disturb the others.
        Write(QStringLiteral("strings.tsv"), "155\tlist pane\n32774\tenlarge\\nbigger\n"
                                             "not a number\tignored\n");
    }
    void Write(const QString& relativePath, const QByteArray& content)
    {
        const QString path = QDir(folder.path()).filePath(relativePath);
        // QFile::open creates no folders, so "dialog" and "icons" must be made first. A failed
        // ASSERT leaves only Write; SetUp goes on.
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    QString InLibrary(const QString& relativePath) const { return folder.path() + QLatin1Char('/') + relativePath; }

    QTemporaryDir folder;
};

TEST_F(LibraryModuleTest, WhatTheLibraryLacksComesFromTheEditor)
{
    const ResourceModule library = ResourceModule::Library(folder.path());
    EXPECT_EQ(library.ResourcePath(ResourceType::Dialog, 326), InLibrary("dialog/326.json"));
    EXPECT_EQ(library.LoadResource(ResourceType::Dialog, 326), "{ \"caption\": \"translated\" }");
    EXPECT_EQ(library.IconPath("file-new"), InLibrary("icons/file-new.svg"));
    // The same in every language, so the library leaves them out: a window
    // that shows them must not lose its icon or cursor in Japanese.
    EXPECT_EQ(library.IconPath("file-open"), ":/fabrino/icons/file-open.svg");
    EXPECT_EQ(library.ResourcePath(ResourceType::Cursor, 322), ":/fabrino/cursors/322.svg");
    EXPECT_EQ(library.ResourcePath(ResourceType::Bitmap, 172), ":/fabrino/bitmaps/172.svg");

    const ResourceModule editor = ResourceModule::Editor();
    EXPECT_EQ(editor.IconPath("file-new"), ":/fabrino/icons/file-new.svg");
    EXPECT_EQ(editor.ResourcePath(ResourceType::Ribbon, 307), ":/fabrino/ribbon/307.xml");
}

TEST_F(LibraryModuleTest, StringsComeFromTheLibraryThenFromEnglish)
{
    const ResourceModule library = ResourceModule::Library(folder.path());
    EXPECT_EQ(library.LoadString(155), "list pane");
    EXPECT_EQ(library.Prompt(32774), "enlarge");
    EXPECT_EQ(library.TooltipTitle(32774), "bigger");
    EXPECT_EQ(library.LoadString(156), "Preview") << "a string the library lacks is the English one";
    EXPECT_TRUE(library.HasString(156));
    // 11140 is in neither string table, so the text is made from the id itself.
    EXPECT_FALSE(library.HasString(11140));
    EXPECT_EQ(library.LoadString(11140), "#11140") << "a missing string never shows as an empty text";
}

}  // namespace
