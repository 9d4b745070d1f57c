/*
 * Checks the desktop integration of an installed tree: the desktop entry, the metainfo, the icons
 * and the file type for .stx files. Expected names are derived from the entry and from one MIME
 * type constant, so files that must refer to each other are compared with the same value. Outside
 * validators and the MIME database tool run as child processes, and their output becomes the
 * failure message.
 */
#include <QFile>
#include <QGuiApplication>
#include <QImage>

#include "InstalledTree.h"
#include "QtPrinters.h"
#include "app/TrindelApp.h"

namespace {


constexpr char kEntry[] = "share/applications/org.fabrino.Fabrino.desktop";
constexpr char kMimeType[] = "application/x-fabrino-stx";
const int kIconSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};

class DesktopFilesTest : public InstalledTree {
protected:
    // A value of the desktop entry's main group (which is its first).
    static QString EntryValue(const char* key)
    {
        QFile entry(Installed(kEntry));
        if (!entry.open(QIODevice::ReadOnly | QIODevice::Text))
            return QString();
        // The '=' keeps a key from matching a longer one that begins with it. The first match
        // wins, and a missing key or file gives an empty string.
        const QByteArray start = QByteArray(key) + '=';
        for (const QByteArray& line : entry.readAll().split('\n'))
            if (line.startsWith(start))
                return QString::fromUtf8(line.mid(start.size()));
        return QString();
    }
};

struct ToolRun {
    int exitCode;
    QString output;
};
ToolRun RunTool(const QString& program, const QStringList& arguments)
{
    QProcess process;
    // Error output is merged in, so a failing check can print what the tool complained about.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (!process.waitForFinished(60000))
        return {-1, program + " did not run (installed by scripts/install-deps)"};
    return {process.exitCode(), QString::fromLocal8Bit(process.readAll())};
}

TEST_F(DesktopFilesTest, DesktopEntryAndMetainfoPassTheirValidators)
{
    const ToolRun entry = RunTool("desktop-file-validate", {Installed(kEntry)});
    EXPECT_EQ(entry.exitCode, 0) << entry.output.toStdString();
    // The validator can print warnings and still exit with 0, so its output must be empty too.
    EXPECT_TRUE(entry.output.isEmpty()) << entry.output.toStdString();
    // The tree as a software centre reads it: metainfo, its desktop entry and icon.
    const ToolRun metainfo = RunTool("appstreamcli", {"validate-tree", "--no-net", "--no-color", Installed("")});
    EXPECT_EQ(metainfo.exitCode, 0) << metainfo.output.toStdString();
}

TEST_F(DesktopFilesTest, EntryOpensStxFilesWithTheInstalledCommandAndIcon)
{
    EXPECT_EQ(EntryValue("Exec"), "fabrino %f");
    EXPECT_TRUE(QFileInfo(Installed("bin/fabrino")).isExecutable());
    EXPECT_EQ(EntryValue("MimeType"), QString(kMimeType) + ";");
    const QString icon = EntryValue("Icon");
    EXPECT_TRUE(QFile::exists(Installed("share/icons/hicolor/scalable/apps/" + icon + ".svg"))) << icon.toStdString();
    // Has to run before desktopFileName() is read below, as it sets the application's names.
    CTrindelApp::SetApplicationIdentity();
    EXPECT_TRUE(QFile::exists(Installed("share/applications/" + QGuiApplication::desktopFileName() + ".desktop")))
        << "the window names a desktop entry that is not installed: " << QGuiApplication::desktopFileName().toStdString();
}

// Both icons, the program's and the file type's, at every size the theme
// offers, drawn at their size.
TEST_F(DesktopFilesTest, IconsComeInEverySize)
{
    // The file type's icon is named after the type with '/' turned into '-':
    // application-x-fabrino-stx.
    const QString icons[][2] = {{"apps", EntryValue("Icon")}, {"mimetypes", QString(kMimeType).replace('/', '-')}};
    for (const auto& [context, name] : icons) {
        EXPECT_TRUE(QFile::exists(Installed(QString("share/icons/hicolor/scalable/%1/%2.svg").arg(context, name))))
            << name.toStdString();
        for (int size : kIconSizes) {
            // The first arg() fills both %1, giving 48x48 for size 48; the second fills %2 and %3.
            const QString path = Installed(QString("share/icons/hicolor/%1x%1/%2/%3.png").arg(size).arg(context, name));
            const QImage image(path);
            // An image that is missing or unreadable has size 0x0 and fails here.
            EXPECT_EQ(image.size(), QSize(size, size)) << path.toStdString();
            EXPECT_GT(qAlpha(image.pixel(size / 2, size / 2)), 0) << "nothing drawn in " << path.toStdString();
        }
    }
}

TEST_F(DesktopFilesTest, StxFilesGetTheirTypeFromTheMimeDatabase)
{
    // Generates the globs2 and types files read below, so it must come first.
    const ToolRun update = RunTool("update-mime-database", {Installed("share/mime")});
    ASSERT_EQ(update.exitCode, 0) << update.output.toStdString();
    QFile globs(Installed("share/mime/globs2"));
    ASSERT_TRUE(globs.open(QIODevice::ReadOnly));
    // A globs2 line starts with a weight, which this check leaves open.
    EXPECT_TRUE(globs.readAll().contains(QByteArray(kMimeType) + ":*.stx"));
    QFile types(Installed("share/mime/types"));
    ASSERT_TRUE(types.open(QIODevice::ReadOnly));
    // The types file lists one type per line, so equality means the tree defines this type and no
    // other.
    EXPECT_EQ(types.readAll().trimmed(), kMimeType);
}

}  // namespace
