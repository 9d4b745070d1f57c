/*
 * Runs the file, help, about and exit commands in a started application, through the frame's
 * router or the events and actions a user would cause. The prompter stands in for message boxes
 * and file dialogs: a test queues answers and file names beforehand, runs the command, then reads
 * which messages and dialogs came up. Answers are used in the order the questions appear, and a
 * file dialog with no name queued counts as cancelled. Each test begins with a fresh start from
 * SetUp, and some restart the program to see what was kept.
 */
#include <QAction>
#include <QDropEvent>
#include <QMimeData>
#include <QStandardPaths>
#include <QTest>
#include <QUrl>
#include <QLabel>

#include "AppFixture.h"
#include "resources/CommandIds.h"

namespace {

class FileCommandsTest : public AppFixture {
protected:
    void SetUp() override
    {
        PlaceBrevik();   // no start-up message in the way
        ASSERT_TRUE(Start());
    }
    // True means that a handler took the command, not that it did its work: New and Save As return
    // true even when the user cancels.
    bool Execute(int id) { return Frame().Router().Execute(id); }
};

// Closing the window asks to save a changed pattern; the answer decides.
TEST_F(FileCommandsTest, ClosingAsksToSaveAndFollowsTheAnswer)
{
    // The answers are listed in the order of the questions. An empty savePath cancels the save
    // dialog; closes is what close() must return, and saved tells whether the target file must
    // exist afterwards.
    struct Case {
        const char* name;
        std::deque<int> answers;
        QString savePath;
        bool closes;
        bool saved;
    };
    const QString target = QDir(patternFolder.path()).filePath("kept.stx");
    const Case cases[] = {
        {"Cancel", {IDCANCEL}, "", false, false},
        {"No", {IDNO}, "", true, false},
        // Yes, then Yes to the check's question about the missing markers.
        {"Yes", {IDYES, IDYES}, target, true, true},
        {"Yes but the save dialog is cancelled", {IDYES, IDYES}, "", false, false},
    };
    // Each case gets a program of its own. The target is removed because the third case writes it
    // and the fourth must find it absent, and a new prompter drops the messages and answers left
    // from the case before.
    for (const Case& c : cases) {
        Stop();
        QFile::remove(target);
        prompter = ScriptedPrompter();
        ASSERT_TRUE(Start());
        EditPattern(4);
        prompter.answers = c.answers;
        if (!c.savePath.isEmpty())
            prompter.saveFileNames = {c.savePath};
        EXPECT_EQ(Frame().close(), c.closes) << c.name;
        ASSERT_FALSE(prompter.messages.empty()) << c.name;
        EXPECT_EQ(prompter.messages[0].text, "Save changes to FabDoc?") << c.name;
        EXPECT_EQ(prompter.messages[0].caption, "Confirm") << c.name;
        EXPECT_EQ(prompter.messages[0].buttons, MessageButtons::YesNoCancel) << c.name;
        EXPECT_EQ(QFile::exists(target), c.saved) << c.name;
        EXPECT_EQ(Doc().GetCount(), 4) << c.name << ": the points stay until the program ends";
    }
}

TEST_F(FileCommandsTest, SaveDialogOffersStxFiles)
{
    EditPattern(4);
    prompter.answers = {IDYES, IDYES};
    // The name is given without an extension, so the file can only appear as typed.stx if the save
    // adds the suffix.
    prompter.saveFileNames = {QDir(patternFolder.path()).filePath("typed")};
    Frame().close();
    ASSERT_EQ(prompter.saveDialogs.size(), 1u);
    EXPECT_EQ(prompter.saveDialogs[0].filter, "Created Stitch (*.stx)");
    EXPECT_EQ(prompter.saveDialogs[0].defaultSuffix, "stx");
    EXPECT_TRUE(QFile::exists(QDir(patternFolder.path()).filePath("typed.stx"))) << "the extension is added";
}

// A new pattern's Save As starts in the pattern folder, or in the documents
// folder (home, on a machine without one) while that does not exist yet; a
// saved pattern's starts at its file.
TEST_F(FileCommandsTest, SaveAsStartsInThePatternFolder)
{
    const QString missing = QDir(patternFolder.path()).filePath("not yet made");
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString saved = QDir(patternFolder.path()).filePath("saved.stx");
    struct Case {
        QString stxDesign;
        QString start;
    };
    const Case cases[] = {
        {patternFolder.path(), QDir(patternFolder.path()).filePath("FabDoc.stx")},
        {missing, QDir(QFileInfo(documents).isDir() ? documents : QDir::homePath()).filePath("FabDoc.stx")},
    };
    // No file name is queued for the cases below, so each Save As is cancelled after its dialog is
    // recorded. The pattern thus stays unsaved and the second case again proposes FabDoc.stx. The
    // folder setting is changed while the program runs and has to count at the next dialog.
    EditPattern(4);
    for (const Case& c : cases) {
        app->Settings().WriteProfileString("Design Path", "STX Design", c.stxDesign);
        prompter.saveDialogs.clear();
        prompter.answers = {IDYES};
        EXPECT_TRUE(Execute(ids::ID_FILE_SAVE_AS));
        ASSERT_EQ(prompter.saveDialogs.size(), 1u) << c.stxDesign.toStdString();
        EXPECT_EQ(prompter.saveDialogs[0].start, c.start);
    }
    prompter.saveDialogs.clear();
    prompter.answers = {IDYES, IDYES};
    prompter.saveFileNames = {saved};
    EXPECT_TRUE(Execute(ids::ID_FILE_SAVE_AS));
    // This second Save As is cancelled as well; only its starting point matters. It must be the
    // pattern's own file, although the setting still names the missing folder.
    prompter.answers = {IDYES};
    EXPECT_TRUE(Execute(ids::ID_FILE_SAVE_AS));
    ASSERT_EQ(prompter.saveDialogs.size(), 2u);
    EXPECT_EQ(prompter.saveDialogs[1].start, saved);
}

// A dialog whose folder is gone would open in the program's current folder.
TEST_F(FileCommandsTest, FileDialogsStartInTheNearestFolderLeft)
{
    const QString kept = QDir(patternFolder.path()).filePath("kept");
    ASSERT_TRUE(QDir().mkpath(kept + "/gone"));
    const QString saved = kept + "/gone/saved.stx";
    EditPattern(4);
    prompter.answers = {IDYES, IDYES};
    prompter.saveFileNames = {saved};
    ASSERT_TRUE(Execute(ids::ID_FILE_SAVE_AS));
    // The file goes first, since rmdir removes only an empty folder. The pattern's own path now
    // points into a folder that is gone, and Save As must keep the name but move up one level,
    // from kept/gone/saved.stx to kept/saved.stx.
    ASSERT_TRUE(QFile::remove(saved));
    ASSERT_TRUE(QDir(kept).rmdir("gone"));

    prompter.saveDialogs.clear();
    prompter.answers = {IDYES};
    EXPECT_TRUE(Execute(ids::ID_FILE_SAVE_AS));
    ASSERT_EQ(prompter.saveDialogs.size(), 1u);
    EXPECT_EQ(prompter.saveDialogs[0].start, kept + "/saved.stx");

    struct Case {
        QString stxDesign;
        QString start;
    };
    // The first path loses two levels before an existing folder is found. The second has nothing
    // left but the root, and the third is empty; both lead to the home folder instead.
    const Case cases[] = {
        {kept + "/gone/deeper", kept},
        {"/no such folder/at all", QDir::homePath()},
        {"", QDir::homePath()},
    };
    // Keeps File Open from asking about unsaved changes before its dialog.
    Doc().SetModifiedFlag(false);
    for (const Case& c : cases) {
        app->Settings().WriteProfileString("Design Path", "STX Design", c.stxDesign);
        prompter.openDialogs.clear();
        EXPECT_TRUE(Execute(ids::ID_FILE_OPEN));
        ASSERT_EQ(prompter.openDialogs.size(), 1u) << c.stxDesign.toStdString();
        EXPECT_EQ(prompter.openDialogs[0].start, c.start) << c.stxDesign.toStdString();
    }
}

// The modified flag alone does not bring up the question; without points there is nothing to save.
TEST_F(FileCommandsTest, EmptyChangedPatternClosesWithoutAQuestion)
{
    Doc().SetModifiedFlag(true);
    EXPECT_TRUE(Frame().close());
    EXPECT_TRUE(prompter.messages.empty());
}

TEST_F(FileCommandsTest, NewAsksFirstAndCancelKeepsThePoints)
{
    EditPattern(3);
    prompter.answers = {IDCANCEL};
    EXPECT_TRUE(Execute(ids::ID_FILE_NEW));
    EXPECT_EQ(Doc().GetCount(), 3);
    prompter.answers = {IDNO};
    Execute(ids::ID_FILE_NEW);
    EXPECT_EQ(Doc().GetCount(), 0);
    // Qt shows the modified mark in place of [*], but windowTitle() returns the text with the
    // placeholder still in it.
    EXPECT_EQ(Frame().windowTitle(), "FabDoc[*] - Fabrino");
}

TEST_F(FileCommandsTest, OpenUsesThePatternFolderAndTheStxFilter)
{
    const QString path = WritePattern("rose.stx", 6);
    app->Settings().WriteProfileString("Design Path", "STX Design", patternFolder.path() + "/");
    prompter.openFileNames = {path};
    EXPECT_TRUE(Execute(ids::ID_FILE_OPEN));
    ASSERT_EQ(prompter.openDialogs.size(), 1u);
    EXPECT_EQ(prompter.openDialogs[0].start, patternFolder.path() + "/");
    EXPECT_EQ(prompter.openDialogs[0].filter, "Created Stitch (*.stx)");
    EXPECT_EQ(Doc().GetCount(), 6);
    EXPECT_EQ(Frame().windowTitle(), "rose.stx[*] - Fabrino");
}

TEST_F(FileCommandsTest, RecentFilesAreListedKeptAndOpened)
{
    const QString a = WritePattern("a.stx", 2);
    const QString b = WritePattern("b.stx", 3);
    ASSERT_TRUE(app->OpenDocumentFile(a));
    ASSERT_TRUE(app->OpenDocumentFile(b));
    // The entries have consecutive ids from ID_FILE_MRU_FILE1, newest file first: b was opened
    // last, so it is number 1 and a is number 2. Entries beyond the list are hidden.
    QAction* first = Frame().Router().Action(ids::ID_FILE_MRU_FILE1);
    QAction* second = Frame().Router().Action(ids::ID_FILE_MRU_FILE1 + 1);
    EXPECT_EQ(first->text(), "&1 " + QDir::toNativeSeparators(b));
    EXPECT_EQ(second->text(), "&2 " + QDir::toNativeSeparators(a));
    EXPECT_FALSE(Frame().Router().Action(ids::ID_FILE_MRU_FILE1 + 2)->isVisible());

    // The list survives a restart, and choosing an entry opens it.
    Stop();
    ASSERT_TRUE(Start());
    EXPECT_EQ(app->RecentFiles().Paths(), (QStringList{b, a}));
    // The second entry is a, with 2 points. Opening it moves it to the front, so the list becomes
    // a, b and the second entry is b from here on.
    Frame().Router().Action(ids::ID_FILE_MRU_FILE1 + 1)->trigger();
    EXPECT_EQ(Doc().GetCount(), 2);
    EXPECT_EQ(app->RecentFiles().Paths().front(), a);

    // An entry whose file is gone leaves the list when chosen.
    QFile::remove(b);
    Frame().Router().Action(ids::ID_FILE_MRU_FILE1 + 1)->trigger();
    EXPECT_EQ(app->RecentFiles().Paths(), QStringList{a});
    EXPECT_EQ(Doc().GetCount(), 2) << "the open pattern stays";
}

TEST_F(FileCommandsTest, DroppedPatternOpensLikeFileOpen)
{
    const QString path = WritePattern("dropped.stx", 7);
    // The events keep only a pointer to this data, so it has to outlive them. sendEvent delivers
    // at once, which lets the results be checked right after each call.
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&Frame(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&Frame(), &drop);
    EXPECT_EQ(Doc().GetCount(), 7);
    EXPECT_EQ(app->RecentFiles().Paths().front(), path);

    QMimeData text;
    text.setUrls({QUrl::fromLocalFile(WriteBytes("notes.txt", "x"))});
    QDragEnterEvent refused(QPoint(10, 10), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    // Starts the event as refused, so that only the frame could turn it into an accepted one.
    refused.setAccepted(false);
    QApplication::sendEvent(&Frame(), &refused);
    EXPECT_FALSE(refused.isAccepted()) << "only patterns may be dropped";
}

TEST_F(FileCommandsTest, AboutShowsTheVersion)
{
    QStringList texts;
    bool hasIcon = false;
    // Called in place of showing the dialog, so the labels have to be read here, while it exists.
    // Labels without text, such as one that holds just a picture, are left out of the texts but
    // still count for the icon.
    prompter.dialogHandler = [&](QDialog& dialog) {
        for (const QLabel* label : dialog.findChildren<QLabel*>()) {
            if (!label->text().isEmpty())
                texts << label->text();
            hasIcon = hasIcon || !label->pixmap().isNull();
        }
        return int(QDialog::Accepted);
    };
    EXPECT_TRUE(Execute(ids::ID_APP_ABOUT));
    EXPECT_EQ(prompter.dialogTitles, std::vector<QString>{"Version Information"});
    ASSERT_FALSE(texts.isEmpty());
    EXPECT_EQ(texts.front(), "Fabrino,  Version 1.00");
    EXPECT_EQ(texts.size(), 2);
    EXPECT_TRUE(hasIcon);
}

TEST_F(FileCommandsTest, HelpOpensTheHelpFileOrSaysWhereItIsMissing)
{
    EXPECT_TRUE(Execute(ids::ID_HELP));
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.messages[0].text, "Missing the help file  ->  " + QDir::toNativeSeparators(app->HelpFilePath()));
    EXPECT_EQ(prompter.messages[0].caption, "Fabrino");
    EXPECT_TRUE(prompter.openedUrls.empty());

    // An empty file is enough, since the command only needs to find it. The message count must
    // then stay at 1 while one address is handed over for opening.
    QFile help(app->HelpFilePath());
    ASSERT_TRUE(help.open(QIODevice::WriteOnly));
    help.close();
    Execute(ids::ID_HELP);
    EXPECT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.openedUrls, std::vector<QUrl>{QUrl::fromLocalFile(app->HelpFilePath())});
}

// A view-level handler takes the command before the application sees it.
class Interceptor : public CommandTarget {
public:
    // Claims New and no other command, and only counts the calls, so the pattern stays untouched.
    bool HasCommand(int id) const override { return id == ids::ID_FILE_NEW; }
    void OnCommand(int) override { ++count; }
    int count = 0;
};

TEST_F(FileCommandsTest, ViewTakesCommandsBeforeTheApplication)
{
    // With points in a changed pattern the application's New would ask to save, so an empty
    // message list shows that it did not run.
    EditPattern(2);
    Interceptor view;
    Frame().Router().AddTarget(CommandLink::View, &view);
    Execute(ids::ID_FILE_NEW);
    EXPECT_EQ(view.count, 1);
    EXPECT_TRUE(prompter.messages.empty()) << "the application's New ran too";
}

TEST_F(FileCommandsTest, ExitClosesThroughTheSameQuestion)
{
    EditPattern(2);
    // Cancel must keep the window open, as it does when the window itself is closed, and the
    // question may come only once.
    prompter.answers = {IDCANCEL};
    Execute(ids::ID_APP_EXIT);
    EXPECT_TRUE(Frame().isVisible());
    EXPECT_EQ(prompter.messages.size(), 1u);
}

}  // namespace
