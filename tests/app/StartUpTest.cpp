/*
 * Starts the whole editor inside a fixture and checks what a start leaves behind: window, title,
 * language, messages, settings, and what becomes of a second start over the same folders. Settings
 * and library files are put in place before Start(), because the start itself reads them; the
 * checks then go through Frame(), Doc() and app. A test that starts the editor again calls Stop()
 * first. Messages and file dialogs land in the scripted prompter, where they can be counted and
 * compared.
 */
#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>
#include <QStandardPaths>
#include <QTabBar>
#include <QTest>
#include <functional>

#include "AppFixture.h"
#include "panes/StitchListView.h"
#include "panes/StitchPreView.h"
#include "platform/SettingsNames.h"
#include "platform/ribbon/RibbonBar.h"
#include "resources/CommandIds.h"

namespace {

using StartUpTest = AppFixture;

const char kBrevikMissing[] =
    "Error in loading Brevik.dll.\nData manager function is limited.\nReinstall the application to solve this problem.";

TEST_F(StartUpTest, StartsWithAnEmptyPatternInItsWindow)
{
    ASSERT_TRUE(Start());
    EXPECT_TRUE(Frame().isVisible());
    EXPECT_EQ(Doc().GetCount(), 0);
    EXPECT_FALSE(Doc().IsModified());
    // The raw title keeps Qt's [*] placeholder whether or not the pattern is modified, so the
    // change marker has to be checked through isWindowModified().
    EXPECT_EQ(Frame().windowTitle(), "FabDoc[*] - Fabrino");
    EXPECT_FALSE(Frame().isWindowModified());
    EXPECT_EQ(g_nLanguage, 1033);
}

TEST_F(StartUpTest, TitleMarksAModifiedPattern)
{
    ASSERT_TRUE(Start());
    EditPattern(2);
    EXPECT_TRUE(Frame().isWindowModified()) << "the title shows no change marker";
    Doc().SetModifiedFlag(false);
    EXPECT_FALSE(Frame().isWindowModified());
}

// The report waits for the window: it comes after the window's first paint.
TEST_F(StartUpTest, MissingDataManagerIsReportedOnceAndDisablesItsCommands)
{
    ASSERT_TRUE(Start());
    EXPECT_TRUE(prompter.messages.empty()) << "the box came before the window";
    WaitForFirstPaint();
    // An assertion that ends the test, since messages[0] below would read past the end of an empty
    // list.
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.messages[0].text, kBrevikMissing);
    EXPECT_EQ(prompter.messages[0].caption, "Fabrino");
    EXPECT_EQ(prompter.messages[0].icon, MessageIcon::None);
    EXPECT_FALSE(Frame().m_bDataManager);
    // With points in the pattern, the write command can't be disabled merely for want of something
    // to write, as it is in the next test. The states are recomputed by UpdateCommands(), so the
    // edit comes first.
    EditPattern(3);
    Frame().Router().UpdateCommands();
    EXPECT_FALSE(Frame().Router().Action(ids::ID_WRITE_SEND_STX)->isEnabled());
    EXPECT_FALSE(Frame().Router().Action(ids::ID_FILE_MANAGER)->isEnabled());
    EXPECT_TRUE(Frame().Router().Action(ids::ID_REMOTE_LINK_STX)->isEnabled());
}

TEST_F(StartUpTest, DataManagerFoundInTheProgramFolder)
{
    PlaceBrevik();
    ASSERT_TRUE(Start());
    EXPECT_TRUE(prompter.messages.empty());
    EXPECT_TRUE(Frame().m_bDataManager);
    Frame().Router().UpdateCommands();
    EXPECT_TRUE(Frame().Router().Action(ids::ID_FILE_MANAGER)->isEnabled());
    EXPECT_FALSE(Frame().Router().Action(ids::ID_WRITE_SEND_STX)->isEnabled()) << "no point to write yet";
}

// The stand-in data manager's record of what Lexiswap was told, read from the
// very file the application loaded.
int LanguageToldToDataManager(const QString& programFolder)
{
    // Gives -1 when the file doesn't load or lacks the function, which keeps that case apart from
    // the 0 expected for a language other than Japanese. The library object stays in scope until
    // the call has returned.
    auto library = ProgramLibrary::LoadFrom(programFolder, "Brevik");
    auto* last = library ? library->Resolve<int()>("FabrinoTestLastLanguage") : nullptr;
    return last ? last() : -1;
}

// Reads the text from a box that is never shown. Qt translates it as the button is made, so the
// result tells which translation is in force at the moment of the call.
QString MessageBoxButtonText(QMessageBox::StandardButton which)
{
    QMessageBox box;
    box.setStandardButtons(which);
    return box.button(which)->text();
}

// No library, a library that carries no Japanese resources, a file that is
// no library: English, without a word, but the Japanese help and data manager.
TEST_F(StartUpTest, JapaneseWithoutItsLibraryRunsInEnglishWithTheJapaneseHelp)
{
    const QString library = QDir(programFolder.path()).filePath(ProgramLibrary::FileName("Fabrino_Marsune"));
    const std::function<void()> places[] = {
        [] {},
        [&] { QFile::copy(QStringLiteral(FABRINO_TEST_LIBRARY), library); },
        [&] {
            QFile file(library);
            file.open(QIODevice::WriteOnly);
            file.write("not a library");
        },
    };
    WriteSetting(settings::kLanguage, 1041);
    PlaceBrevik();
    for (const auto& place : places) {
        // Each round begins without the file, so nothing from the round before is found;
        // QFile::copy also refuses to overwrite. In the first round there is nothing to remove,
        // which does no harm.
        QFile::remove(library);
        place();
        // Assigning to the same object drops the last round's messages while pointers to the
        // prompter stay valid.
        prompter = ScriptedPrompter();
        ASSERT_TRUE(Start());
        // The chosen language stays 1041 although the texts fall back to English. The help file
        // and the data manager follow this number; the command texts, code page and Qt buttons
        // follow the library that was really loaded.
        EXPECT_EQ(g_nLanguage, 1041);
        EXPECT_EQ(Frame().Router().Action(ids::ID_FILE_OPEN)->text(), "Open");
        EXPECT_TRUE(prompter.messages.empty()) << "the missing Japanese is not reported";
        EXPECT_EQ(QFileInfo(app->HelpFilePath()).completeBaseName(), "FabrinoHelpJ");
        EXPECT_EQ(QFileInfo(app->HelpFilePath()).absolutePath(), QDir(programFolder.path()).absolutePath());
        EXPECT_EQ(LanguageToldToDataManager(programFolder.path()), 1041);
        EXPECT_EQ(Doc().GetCodePage(), 1252) << "the interface is English";
        EXPECT_EQ(MessageBoxButtonText(QMessageBox::Yes), "&Yes");
        Stop();
    }
}

TEST_F(StartUpTest, JapaneseWithItsLibraryShowsEveryTextInJapanese)
{
    WriteSetting(settings::kLanguage, 1041);
    PlaceBrevik();
    PlaceJapaneseLibrary();
    ASSERT_TRUE(Start({QStringLiteral(FABRINO_TEST_DATA_DIR "/markers.stx")}));
    EXPECT_EQ(g_nLanguage, 1041);
    EXPECT_EQ(Frame().StitchList()->windowTitle(), "ステッチリスト");
    EXPECT_TRUE(Frame().Preview()->windowTitle().startsWith("プレビュー")) << Frame().Preview()->windowTitle().toStdString();
    EXPECT_EQ(Frame().Router().Action(ids::ID_FILE_OPEN)->text(), "開く");
    EXPECT_EQ(Frame().RibbonBar()->TabBar()->tabText(2), "シミュレーション") << "the library's own ribbon";

    // The marker column in half-width katakana, as the machine's own display writes them.
    const QAbstractItemModel& list = *Frame().StitchList()->List()->model();
    // Rows without a marker give an empty text and are skipped, so the comparison below checks the
    // markers' number and order as well as their spelling.
    QStringList markers;
    for (int row = 0; row < list.rowCount(); ++row)
        if (const QString text = list.index(row, 3).data().toString(); !text.isEmpty())
            markers.append(text);
    EXPECT_EQ(markers, (QStringList{"ｽﾀｰﾄ", "ﾙｰﾌﾟ", "ｴﾝﾄﾞ"}));

    // The picture dialog's filter is the English one; the comment is read in the Japanese code page.
    prompter.openDialogs.clear();
    Frame().Router().Execute(ids::ID_ILLUST_OPEN);
    ASSERT_EQ(prompter.openDialogs.size(), 1u);
    EXPECT_TRUE(prompter.openDialogs[0].filter.startsWith("Image Files (")) << prompter.openDialogs[0].filter.toStdString();
    EXPECT_EQ(Doc().GetCodePage(), 932);
    EXPECT_EQ(QFileInfo(app->HelpFilePath()).completeBaseName(), "FabrinoHelpJ");
    EXPECT_EQ(LanguageToldToDataManager(programFolder.path()), 1041);
    // Qt's own dialogs and buttons speak Japanese while the library is in use, and English again after.
    EXPECT_EQ(MessageBoxButtonText(QMessageBox::Yes), "はい(&Y)");
    EXPECT_EQ(QApplication::font().family(), "Noto Sans CJK JP");
    // Checked while the library is in use, so that the file's absence after the exit proves it was
    // unregistered.
    ASSERT_TRUE(QFile::exists(":/fabrino_ja/strings.tsv"));

    // At exit the editor's own resources are current again and the library is gone.
    app->ExitInstance();
    // The application object still exists after ExitInstance(), so its resources can be asked. The
    // string holds parts divided by a newline; section 1 onwards is the command's name.
    EXPECT_EQ(app->Resources().LoadString(ids::ID_FILE_OPEN).section('\n', 1), "Open");
    EXPECT_FALSE(QFile::exists(":/fabrino_ja/strings.tsv")) << "the library's resources are still registered";
    // Translation and font belong to the whole process, so they are checked once the application
    // object is gone: left in place, they would carry over into later tests.
    app.reset();
    EXPECT_EQ(MessageBoxButtonText(QMessageBox::Yes), "&Yes");
    EXPECT_NE(QApplication::font().family(), "Noto Sans CJK JP");
}

TEST_F(StartUpTest, OtherLanguagesAreEnglishEverywhere)
{
    WriteSetting(settings::kLanguage, 1042);
    PlaceBrevik();
    ASSERT_TRUE(Start());
    EXPECT_EQ(g_nLanguage, 1042);
    EXPECT_EQ(QFileInfo(app->HelpFilePath()).completeBaseName(), "FabrinoHelp");
    // 0 and not -1: the library was found and its function answered.
    EXPECT_EQ(LanguageToldToDataManager(programFolder.path()), 0) << "Lexiswap is for Japanese only";
}

TEST_F(StartUpTest, FirstStartTakesTheMachineLanguage)
{
    WriteSetting(settings::kLanguage, 1041, "machine.ini");
    ASSERT_TRUE(Start());
    EXPECT_EQ(g_nLanguage, 1041);
    Stop();
    // A fresh store on the same folder reads what was saved, not what the ended application held
    // in memory. The language came from machine.ini and must now stand in the user's own settings.
    EXPECT_EQ(SettingsStore::ForFolder(settingsFolder.path()).ReadLanguage(), 1041);
}

TEST_F(StartUpTest, EmptyPatternFolderBecomesTheDocumentsFolder)
{
    ASSERT_TRUE(Start());
    const QString expected = QDir::toNativeSeparators(
        QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + "/Fabrino");
    EXPECT_EQ(app->Settings().GetProfileString(settings::kSectionDesignPath, settings::kStxDesign, ""), expected);
    Stop();

    // A folder that is already set is kept as written, down to its trailing slash.
    WriteSetting("Design Path/STX Design", "/home/u/Patterns/");
    ASSERT_TRUE(Start());
    EXPECT_EQ(app->Settings().GetProfileString(settings::kSectionDesignPath, settings::kStxDesign, ""),
              "/home/u/Patterns/");
}

TEST_F(StartUpTest, SecondApplicationInTheSameSessionEnds)
{
    ASSERT_TRUE(Start());
    // Shares the settings, program and instance folders with the running editor, as a second start
    // by the same user would.
    CTrindelApp second(AppEnvironment{SettingsStore::ForFolder(settingsFolder.path()), programFolder.path(),
                                      instanceFolder.path(), &prompter});
    EXPECT_FALSE(second.InitInstance({}));
    EXPECT_EQ(second.MainFrame(), nullptr) << "the second start shows no window of its own";
    second.ExitInstance();
    EXPECT_TRUE(Frame().isVisible());
}

// A second start brings the running editor back: its minimised window
// restored and active, and the modal dialog the user left open in front.
TEST_F(StartUpTest, ASecondStartBringsBackTheWindowAndItsOpenDialog)
{
    PlaceBrevik();
    ASSERT_TRUE(Start());
    QDialog dialog(&Frame());
    dialog.open();   // modal, as Extra Settings is while the user works in it
    Frame().showMinimized();
    ASSERT_TRUE(Frame().isMinimized());
    // Another window takes the activation first, otherwise the dialog could already be active and
    // the last check would pass without the second start doing anything.
    QWidget elsewhere;
    elsewhere.show();
    elsewhere.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&elsewhere));

    CTrindelApp second(AppEnvironment{SettingsStore::ForFolder(settingsFolder.path()), programFolder.path(),
                                      instanceFolder.path(), &prompter});
    EXPECT_FALSE(second.InitInstance({}));
    second.ExitInstance();
    // qWaitFor keeps processing events, which the running editor needs to act on the second start
    // within this same thread; five seconds is only the upper limit.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !Frame().isMinimized(); }, 5000)) << "the window stayed minimised";
    EXPECT_TRUE(QTest::qWaitFor([&] { return dialog.isActiveWindow(); }, 5000)) << "the dialog stayed behind";
    dialog.reject();
}

// A folder where the single-instance lock file belongs: the editor starts and
// says where the obstacle is, once.
TEST_F(StartUpTest, FolderInPlaceOfTheLockIsNamedAndTheEditorStarts)
{
    const QString lockPath = QDir(instanceFolder.path()).filePath("FabrinoS.lock");
    // A folder under the lock file's own name keeps a file from being created there.
    ASSERT_TRUE(QDir().mkpath(lockPath));
    ASSERT_TRUE(Start());
    EXPECT_TRUE(Frame().isVisible());
    // Brevik isn't placed here, so its own report may be among the messages and is left out of the
    // count.
    const auto texts = MessagesOtherThanBrevik();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_TRUE(texts[0].contains(QDir::toNativeSeparators(lockPath))) << texts[0].toStdString();
}

}  // namespace
