#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/ProgramLibrary.h"

namespace {

using Answer = int(int);

// Places the test library in folder under the file name of `name`.
bool PlaceLibrary(const QString& folder, const QString& name)
{
    return QFile::copy(QStringLiteral(FABRINO_TEST_LIBRARY), QDir(folder).filePath(ProgramLibrary::FileName(name)));
}

// Runs a block with another current folder and restores the old one.
class CurrentFolder {
public:
    explicit CurrentFolder(const QString& folder) : m_old(QDir::currentPath()) { QDir::setCurrent(folder); }
    ~CurrentFolder() { QDir::setCurrent(m_old); }

private:
    QString m_old;
};

TEST(ProgramLibraryTest, LoadsFromTheGivenFolderAndResolvesByName)
{
    QTemporaryDir program;
    ASSERT_TRUE(PlaceLibrary(program.path(), "Probe"));
    auto library = ProgramLibrary::LoadFrom(program.path(), "Probe");
    ASSERT_NE(library, nullptr);
    Answer* answer = library->Resolve<Answer>("FabrinoTestAnswer");
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer(1), 42);
    EXPECT_EQ(library->Resolve("ManageStxDialog"), nullptr) << "a missing entry point stays missing";
}

TEST(ProgramLibraryTest, LibraryInTheCurrentFolderIsNeverLoaded)
{
    // The program's folder (the test's own) has no such library; the current
    // folder, where a pattern might have been opened from, has one.
    QTemporaryDir planted;
    ASSERT_TRUE(PlaceLibrary(planted.path(), "Brevik"));
    CurrentFolder current(planted.path());
    EXPECT_EQ(ProgramLibrary::Load("Brevik"), nullptr);
    EXPECT_EQ(ProgramLibrary::LoadFrom(".", "Brevik"), nullptr) << "a relative folder is refused";
    EXPECT_EQ(ProgramLibrary::LoadFrom("", "Brevik"), nullptr);
}

TEST(ProgramLibraryTest, MissingOrBrokenLibraryGivesNothing)
{
    QTemporaryDir program;
    EXPECT_EQ(ProgramLibrary::LoadFrom(program.path(), "Brevik"), nullptr);
    QFile broken(QDir(program.path()).filePath(ProgramLibrary::FileName("Brevik")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a library");
    broken.close();
    EXPECT_EQ(ProgramLibrary::LoadFrom(program.path(), "Brevik"), nullptr);
}

}  // namespace
