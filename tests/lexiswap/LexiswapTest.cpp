/*
 * Checks the language switch from two sides. The fixture runs CLexiswapApp inside the test process
 * on a temporary settings folder, with a prompter that records the messages, and reads the result
 * back from user.ini through QSettings. The last test starts the built program as a separate
 * process with its home redirected, then polls the settings file it writes. In both, the stored
 * number and the confirmation are what counts.
 */
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "QtPrinters.h"
#include "ScriptedPrompter.h"
#include "lexiswap/LexiswapApp.h"
#include "platform/SettingsStore.h"

namespace {

// The language switch in a settings folder of its own, with a scripted prompter.
class LexiswapTest : public ::testing::Test {
protected:
    void Run(const QStringList& arguments)
    {
        SettingsStore settings = SettingsStore::ForFolder(folder.path());
        CLexiswapApp(settings, prompter).InitInstance(arguments);
    }
    QVariant Stored(const char* key) const
    {
        // A fresh QSettings for each read takes the value by way of the ini file, not from the
        // SettingsStore that Run used.
        return QSettings(QDir(folder.path()).filePath("user.ini"), QSettings::IniFormat).value(key);
    }
    void Store(const char* key, const QVariant& value)
    {
        // The temporary is destroyed at the end of the statement, which writes the value out
        // before the code under test opens the folder.
        QSettings(QDir(folder.path()).filePath("user.ini"), QSettings::IniFormat).setValue(key, value);
    }

    QTemporaryDir folder;
    ScriptedPrompter prompter;
};

TEST_F(LexiswapTest, TheCommandLineChoosesTheLanguageAndItsMessage)
{
    const QString japanese = QStringLiteral("言語の切り替えが完了しました。");
    const QString english = QStringLiteral("Switch to language complete.");
    const struct {
        QStringList arguments;
        int language;
        QString text;
    } cases[] = {
        {{"JPN"}, 1041, japanese},
        {{"jpn"}, 1041, japanese},   // letter case is not the user's concern
        {{}, 1033, english},
        {{"ENG"}, 1033, english},
        {{"JPN", "x"}, 1033, english},   // the whole command line is compared
        {{"JPN x"}, 1033, english},
        {{"JPNX"}, 1033, english},
        {{""}, 1033, english},
    };
    for (const auto& c : cases) {
        // Messages of the case before are dropped, so the count of one below belongs to this run
        // alone.
        prompter = ScriptedPrompter();
        // The opposite language goes in first: a case that expects 1041 starts from 1033 and the
        // other way round, so a run that wrote nothing would fail.
        Store("Language", c.language == 1041 ? 1033 : 1041);
        Run(c.arguments);
        const std::string line = c.arguments.join(' ').toStdString();
        EXPECT_EQ(Stored("Language").toInt(), c.language) << "lexiswap " << line;
        ASSERT_EQ(prompter.messages.size(), 1u) << "lexiswap " << line;
        EXPECT_EQ(prompter.messages[0].text, c.text) << "lexiswap " << line;
        EXPECT_EQ(prompter.messages[0].caption, "Lexiswap");
        EXPECT_EQ(prompter.messages[0].icon, MessageIcon::Information);
        EXPECT_EQ(prompter.messages[0].buttons, MessageButtons::Ok);
    }
}

// A new key gets 1033 before the chosen value replaces it; a key that exists
// keeps what it holds until then, even a value the editor would not read.
TEST_F(LexiswapTest, ANewKeyStartsWithEnglish)
{
    // The folder is still empty here, so the key cannot exist yet.
    SettingsStore fresh = SettingsStore::ForFolder(folder.path());
    CLexiswapApp::EnsureLanguageKey(fresh);
    EXPECT_EQ(Stored("Language").toString(), "1033");

    Store("Language", "not a number");
    SettingsStore existing = SettingsStore::ForFolder(folder.path());
    CLexiswapApp::EnsureLanguageKey(existing);
    EXPECT_EQ(Stored("Language").toString(), "not a number");
}

TEST_F(LexiswapTest, OnlyTheLanguageOfAnExistingKeyIsReplaced)
{
    Store("Language", 1041);
    // A neighbouring value in a group of its own shows that the switch leaves the rest of the file
    // alone.
    Store("Settings/LatestZoom", 26);
    Run({});
    EXPECT_EQ(Stored("Language").toInt(), 1033);
    EXPECT_EQ(Stored("Settings/LatestZoom").toInt(), 26);
    Run({"JPN"});
    EXPECT_EQ(Stored("Language").toInt(), 1041);
}

TEST_F(LexiswapTest, ConfirmsEvenWhenNothingCanBeWritten)
{
    // A directory of that name cannot be opened as a file, so neither reading nor writing the
    // settings can succeed.
    ASSERT_TRUE(QDir(folder.path()).mkdir("user.ini")) << "a folder where the settings file should be";
    Run({"JPN"});
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.messages[0].text, "言語の切り替えが完了しました。");
}

// The program itself writes the editor's own settings file (the platform's
// place for organisation "velkor", application "Fabrino") before it shows its
// message, and then waits for the user.
TEST(LexiswapProgramTest, WritesTheEditorsSettingsAndWaitsWithItsMessage)
{
    // Declared before the process, so the folder outlives the process object that uses it.
    QTemporaryDir home;
    QProcess lexiswap;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The offscreen platform lets the program show its message on a machine without a display.
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.insert("XDG_CONFIG_HOME", home.path());
    environment.insert("HOME", home.path());
    lexiswap.setProcessEnvironment(environment);
    lexiswap.start(QStringLiteral(FABRINO_LEXISWAP), {"JPN"});
    ASSERT_TRUE(lexiswap.waitForStarted(5000));

    QFile settings(QDir(home.path()).filePath("velkor/Fabrino.conf"));
    const auto holdsJapanese = [&settings] {
        // The file may not exist yet; false makes qWaitFor try again until its ten seconds are
        // over.
        if (!settings.open(QIODevice::ReadOnly))
            return false;
        const bool japanese = settings.readAll().contains("Language=1041");
        // Without this the next poll could not open the file again, since a QFile that is already
        // open refuses to.
        settings.close();
        return japanese;
    };
    EXPECT_TRUE(QTest::qWaitFor(holdsJapanese, 10000)) << "the settings file did not get Language=1041";
    EXPECT_EQ(lexiswap.state(), QProcess::Running) << "it ended without waiting for its message to be closed";
    // Nobody will close the message, so the program has to be ended from here.
    lexiswap.kill();
    lexiswap.waitForFinished(5000);
}

}  // namespace
