#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QSettings>
#include <QUrl>
#include <QTest>
#include <memory>

#include "EditorEnvironment.h"
#include "InstalledTree.h"
#include "ScriptedPrompter.h"
#include "app/TrindelApp.h"

namespace {

// The installed editor, started through its command in bin/ with settings and
// runtime folder of its own, in Japanese so that it loads both of its libraries.
class InstalledEditorTest : public InstalledTree {
protected:
    std::unique_ptr<QProcess> StartInstalled(const QString& command, const QStringList& arguments)
    {
        QDir().mkpath(config.filePath("velkor"));
        QFile settingsFile(config.filePath("velkor/Fabrino.conf"));
        settingsFile.open(QIODevice::WriteOnly);
        settingsFile.write("[General]\nLanguage=1041\n");
        settingsFile.close();
        auto process = std::make_unique<QProcess>();
        process->setProcessEnvironment(EditorEnvironment(runtime.path(), config.path()));
        process->start(Installed(command), arguments);
        process->waitForStarted(5000);
        return process;
    }
    // The files the process has mapped (its program and the libraries it loaded).
    static QString MappedFiles(const QProcess& process)
    {
        QFile maps(QStringLiteral("/proc/%1/maps").arg(process.processId()));
        return maps.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(maps.readAll()) : QString();
    }

    QTemporaryDir runtime;
    QTemporaryDir config;
};

TEST_F(InstalledEditorTest, StartedFromBinItLoadsItsLibrariesFromItsFolder)
{
    auto editor = StartInstalled("bin/fabrino", {});
    const QString folder = QFileInfo(Installed("lib/fabrino")).canonicalFilePath();
    QString mapped;
    const bool loaded = QTest::qWaitFor(
        [&] {
            mapped = MappedFiles(*editor);
            return mapped.contains(folder + "/libBrevik.so") && mapped.contains(folder + "/libFabrino_Marsune.so");
        },
        15000);
    EXPECT_TRUE(loaded) << "the installed editor did not load its libraries from " << folder.toStdString()
                        << "; it has mapped:\n"
                        << mapped.toStdString();
    EXPECT_TRUE(mapped.contains(folder + "/Fabrino")) << "bin/fabrino does not start the program in lib/fabrino/";
    EXPECT_EQ(editor->state(), QProcess::Running);
    editor->kill();
    editor->waitForFinished(5000);
}

TEST_F(InstalledEditorTest, CommandsInBinAreTheProgramsInLibFabrino)
{
    const QString folder = QFileInfo(Installed("lib/fabrino")).canonicalFilePath();
    const QStringList commands = QDir(Installed("bin")).entryList(QDir::Files | QDir::System);
    EXPECT_TRUE(commands.contains("fabrino") && commands.contains("fabrino-stx")) << commands.join(' ').toStdString();
    for (const QString& command : commands) {
        const QFileInfo target(QFileInfo(Installed("bin/" + command)).canonicalFilePath());
        EXPECT_EQ(target.absolutePath(), folder) << command.toStdString() << " reaches no program in lib/fabrino/";
        EXPECT_TRUE(target.isExecutable()) << command.toStdString();
    }

    // fabrino-stx runs its Qt commands through the helper in lib/fabrino/.
    const QString pattern = config.filePath("one.stx");
    auto build = StartInstalled("bin/fabrino-stx", {"build", "-", pattern});
    build->write("1 0 0 26 0\n");
    build->closeWriteChannel();
    ASSERT_TRUE(build->waitForFinished(10000));
    ASSERT_EQ(build->exitCode(), 0) << build->readAllStandardError().toStdString();
    auto message = StartInstalled("bin/fabrino-stx", {"message", pattern, config.filePath("one.xml")});
    ASSERT_TRUE(message->waitForFinished(10000));
    EXPECT_EQ(message->exitCode(), 0) << message->readAllStandardError().toStdString();
    EXPECT_TRUE(QFile::exists(config.filePath("one.xml")));
}

// The text of an installed gzip file; empty when it is missing or broken.
static QString Unzipped(const QString& path)
{
    QProcess unzip;
    unzip.start("gzip", {"-dc", path});
    if (!unzip.waitForFinished(10000) || unzip.exitCode() != 0)
        return {};
    return QString::fromUtf8(unzip.readAllStandardOutput());
}

// `man fabrino-stx` and the others: a page for every command, named after it,
// whose header names the release that installed it.
TEST_F(InstalledEditorTest, EveryCommandHasItsManualPage)
{
    for (const QString& command : QDir(Installed("bin")).entryList(QDir::Files | QDir::System)) {
        const QString page = Unzipped(Installed("share/man/man1/" + command + ".1.gz"));
        ASSERT_FALSE(page.isEmpty()) << "no manual page for " << command.toStdString();
        EXPECT_TRUE(page.contains(".SH NAME\n" + command + " \\- ")) << command.toStdString();
        const QString header = page.section('\n', 0, 0);
        EXPECT_TRUE(header.startsWith(".TH " + command.toUpper() + " 1 ")) << header.toStdString();
        EXPECT_TRUE(header.contains("\"Fabrino " FABRINO_VERSION "\"")) << header.toStdString();
    }
}

// The package's changelog is written by hand: its newest entry must be the
// release being built, or the package tells of an older one.
TEST_F(InstalledEditorTest, ChangelogBeginsWithThisRelease)
{
    const QString changelog = Unzipped(Installed("share/doc/fabrino/changelog.gz"));
    EXPECT_TRUE(changelog.startsWith("fabrino (" FABRINO_VERSION ") ")) << changelog.section('\n', 0, 0).toStdString();
}

// Asked from a terminal, even one without a display.
TEST_F(InstalledEditorTest, CommandsTellTheirVersionAndHelpWithoutADisplay)
{
    struct Case {
        const char* command;
        const char* option;
        QString answerStart;
    };
    const Case cases[] = {
        {"bin/fabrino", "--version", "Fabrino " FABRINO_VERSION "\n"},
        {"bin/fabrino", "--help", "Usage: "},
        {"bin/fabrino-stx", "--version", "fabrino-stx " FABRINO_VERSION "\n"},
    };
    for (const Case& c : cases) {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            environment.remove(name);
        process.setProcessEnvironment(environment);
        process.start(Installed(c.command), {c.option});
        ASSERT_TRUE(process.waitForFinished(10000)) << c.command << " " << c.option;
        EXPECT_EQ(process.exitCode(), 0) << c.command << " " << c.option;
        const QString answer = QString::fromLocal8Bit(process.readAllStandardOutput());
        EXPECT_TRUE(answer.startsWith(c.answerStart)) << c.command << " " << c.option << ": " << answer.toStdString();
    }
}

// The application itself, run from the installed program's folder: its
// libraries are in lib/fabrino/, its manual in share/, in either language,
// and Help opens the manual in the browser.
TEST_F(InstalledEditorTest, InstalledProgramFindsItsLibrariesAndItsManual)
{
    const std::pair<int, const char*> languages[] = {{1033, "FabrinoHelp.html"}, {1041, "FabrinoHelpJ.html"}};
    for (const auto& [language, manual] : languages) {
        const QString settingsFolder = config.filePath(QString("settings-%1").arg(language));
        QSettings(QDir(settingsFolder).filePath("user.ini"), QSettings::IniFormat).setValue("Language", language);
        ScriptedPrompter prompter;
        CTrindelApp app(AppEnvironment{SettingsStore::ForFolder(settingsFolder), Installed("lib/fabrino"),
                                       runtime.path(), &prompter});
        ASSERT_TRUE(app.InitInstance({}));
        EXPECT_TRUE(prompter.messages.empty()) << "the data-manager library was not found";
        const QString help = QDir::cleanPath(Installed(QString("share/fabrino/help/") + manual));
        EXPECT_EQ(app.HelpFilePath(), help);
        app.OnHelp();
        EXPECT_TRUE(prompter.messages.empty()) << prompter.messages.back().text.toStdString();
        EXPECT_EQ(prompter.openedUrls, std::vector<QUrl>{QUrl::fromLocalFile(help)});
        app.ExitInstance();
    }
}

// Every picture and style sheet the manuals use is installed beside them.
TEST_F(InstalledEditorTest, ManualsReferOnlyToInstalledFiles)
{
    const QDir help(Installed("share/fabrino/help"));
    const QRegularExpression reference(R"re((?:src|href)="([^"#:]+)")re");
    for (const char* manual : {"FabrinoHelp.html", "FabrinoHelpJ.html"}) {
        QFile file(help.filePath(manual));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << manual;
        const QString text = QString::fromUtf8(file.readAll());
        int references = 0;
        for (auto it = reference.globalMatch(text); it.hasNext(); ++references) {
            const QString target = it.next().captured(1);
            EXPECT_TRUE(QFileInfo(help.filePath(target)).isFile()) << manual << " refers to a missing " << target.toStdString();
        }
        EXPECT_GT(references, 5) << manual;
    }
}

}  // namespace
