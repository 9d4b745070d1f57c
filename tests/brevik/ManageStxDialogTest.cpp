/*
 * Drives the dialog that manages the designs on a drive: listing, renaming, deleting and copying
 * both ways. Each test first puts files into temporary folders that play the drives and the
 * computer, then opens the dialog, acts on it with real key presses and clicks, and compares the
 * list, the messages and the files on disk. Questions and file dialogs are answered by the
 * scripted prompter, so an answer has to be queued before the click that needs it.
 */
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QTest>
#include <QTreeView>
#include <sys/stat.h>

#include "BrevikFixture.h"
#include "brevik/DesignListModel.h"
#include "brevik/DriveChooser.h"
#include "brevik/ManageStxDialog.h"

namespace {

class ManageStxDialogTest : public BrevikFixture {
protected:
    // Put the files on the drive before calling this, since the dialog lists them as it opens. The
    // wait matters because rows are read when they are shown. It is an EXPECT because the ASSERT
    // macros return without a value and cannot stand in a function that returns one.
    std::unique_ptr<CManageStxDialog> Open()
    {
        auto dialog = std::make_unique<CManageStxDialog>(environment);
        dialog->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
        return dialog;
    }
    // The names as the list shows them, top to bottom.
    static QStringList Names(const CManageStxDialog& dialog)
    {
        QStringList names;
        const QAbstractItemModel* shown = dialog.Designs()->model();
        for (int row = 0; row < shown->rowCount(); ++row)
            names << shown->index(row, CDesignListModel::Name).data().toString();
        return names;
    }
    // Finds the row by name, so tests do not depend on the sort order. A name that is not listed
    // gives an invalid QVariant, which also reads as an empty text; check the names first when
    // expecting an empty cell.
    static QVariant Cell(const CManageStxDialog& dialog, const QString& name, int column, int role = Qt::DisplayRole)
    {
        const QAbstractItemModel* shown = dialog.Designs()->model();
        for (int row = 0; row < shown->rowCount(); ++row)
            if (shown->index(row, CDesignListModel::Name).data().toString() == name)
                return shown->index(row, column).data(role);
        return {};
    }
    static void Select(CManageStxDialog& dialog, const QStringList& names)
    {
        QTreeView* view = dialog.Designs();
        view->clearSelection();
        for (int row = 0; row < view->model()->rowCount(); ++row) {
            const QModelIndex index = view->model()->index(row, CDesignListModel::Name);
            if (names.contains(index.data().toString())) {
                view->selectionModel()->select(index, QItemSelectionModel::Select | QItemSelectionModel::Rows);
                // NoUpdate moves the current row without touching the selection built up so far.
                // The last match ends up current, and that is the row F2 edits.
                view->selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
            }
        }
    }
    static void Press(CManageStxDialog& dialog, Qt::Key key)
    {
        dialog.Designs()->setFocus();
        QTest::keyClick(dialog.Designs(), key);
    }
    QString LastMessage() const { return prompter.messages.empty() ? QString() : prompter.messages.back().text; }

    const QByteArray rose = DesignBytes(12);
    const QByteArray tulip = DesignBytes(6);
};

TEST_F(ManageStxDialogTest, ListsTheDesignsOfTheDriveWithTheirDrawingsOrTheReadersMessage)
{
    WriteBytes(InFolder(stick, "Rose.stx"), rose);
    WriteBytes(InFolder(stick, "tulip.STX"), tulip);
    WriteBytes(InFolder(stick, "broken.stx"), QByteArray(30, 'x'));
    WriteBytes(InFolder(stick, "huge.stx"), QByteArray(5000, 0));
    WriteBytes(InFolder(stick, "notes.txt"), "not a design");
    WriteBytes(InFolder(machine, "Daisy.stx"), tulip);
    const auto dialog = Open();

    // The order ignores case: by character code Rose.stx would come first. The ending is matched
    // in either case too, and files that cannot be read as designs stay listed so that their
    // message can be seen.
    EXPECT_EQ(Names(*dialog), (QStringList{"broken.stx", "huge.stx", "Rose.stx", "tulip.STX"}));
    EXPECT_EQ(Cell(*dialog, "Rose.stx", CDesignListModel::Points).toString(), "13") << "12 points and the Start's copy";
    EXPECT_EQ(Cell(*dialog, "tulip.STX", CDesignListModel::Size).toString(), QLocale::system().formattedDataSize(tulip.size()));
    EXPECT_FALSE(Cell(*dialog, "Rose.stx", CDesignListModel::Drawing, Qt::DecorationRole).value<QPixmap>().isNull());
    EXPECT_EQ(Cell(*dialog, "broken.stx", CDesignListModel::Drawing).toString(),
              "Exceed limit of stitch number as STX format.");
    // The two bad files fail at different checks: 5000 bytes are too many for the format, while 30
    // bytes pass that check and fail on the stitch number.
    EXPECT_EQ(Cell(*dialog, "huge.stx", CDesignListModel::Drawing).toString(), "Exceed limit of file size as STX format.");
    EXPECT_EQ(Cell(*dialog, "broken.stx", CDesignListModel::Points).toString(), "");
    EXPECT_EQ(dialog->findChild<QLabel*>()->text().isEmpty(), false);

    QListWidget* drives = dialog->Drives()->List();
    // The items are painted on the viewport, so the click has to go there, at the middle of the
    // second drive's row.
    QTest::mouseClick(drives->viewport(), Qt::LeftButton, {}, drives->visualItemRect(drives->item(1)).center());
    EXPECT_EQ(Names(*dialog), QStringList{"Daisy.stx"}) << "choosing MACHINE lists its designs";
}

// Only files are designs: a link on the drive to a pipe or a device would
// block the list (or read without end) when its row is shown.
TEST_F(ManageStxDialogTest, ListsNoLinkToWhatIsNoFile)
{
    WriteBytes(InFolder(stick, "Rose.stx"), rose);
    ASSERT_EQ(::mkfifo(InFolder(computer, "pipe").toLocal8Bit().constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(InFolder(computer, "pipe"), InFolder(stick, "pipe.stx")));
    ASSERT_TRUE(QFile::link("/dev/zero", InFolder(stick, "zero.stx")));
    // The model is used without a view, so nothing paints its rows: a link wrongly listed shows as
    // a row count above 1 instead of blocking the test.
    CDesignListModel model(environment.texts);
    model.SetFolder(stick.path());
    ASSERT_EQ(model.rowCount(), 1);
    EXPECT_EQ(model.FileName(0), "Rose.stx");
}

TEST_F(ManageStxDialogTest, ReadsAndDrawsOnlyTheRowsItShows)
{
    // The number is padded to three digits, giving design000.stx to design199.stx.
    for (int i = 0; i < 200; ++i)
        WriteBytes(InFolder(stick, QStringLiteral("design%1.stx").arg(i, 3, 10, QLatin1Char('0'))), rose);
    const auto dialog = Open();
    // Lets paint events still waiting run before the reads are counted.
    QCoreApplication::processEvents();
    EXPECT_EQ(dialog->Model()->rowCount(), 200);
    EXPECT_GT(dialog->Model()->ReadCount(), 0);
    // The exact count depends on the window and row heights, so the bound is loose, yet far below
    // 200.
    EXPECT_LT(dialog->Model()->ReadCount(), 60) << "files out of sight were read";
}

TEST_F(ManageStxDialogTest, F2RenamesOnTheDriveAndRefusesWhatItMayNot)
{
    WriteBytes(InFolder(stick, "Rose.stx"), rose);
    WriteBytes(InFolder(stick, "Tulip.stx"), tulip);
    const auto dialog = Open();
    Select(*dialog, {"Rose.stx"});
    Press(*dialog, Qt::Key_F2);
    // The view creates the editor itself and gives it the focus, which is how the test gets hold
    // of it.
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr) << "F2 opens no editor";
    editor->selectAll();
    QTest::keyClicks(editor, "Lily");
    QTest::keyClick(editor, Qt::Key_Return);
    // The editor commits, and the list is read again, at the next turns of the event loop.
    EXPECT_TRUE(QTest::qWaitFor([&] { return Names(*dialog) == QStringList{"Lily.stx", "Tulip.stx"}; }, 2000))
        << Names(*dialog).join(' ').toStdString();
    EXPECT_EQ(FileBytes(InFolder(stick, "Lily.stx")), rose);

    struct Case {
        const char* typed;
        const char* message;
    };
    // The ending is added before the name is checked, so typing Tulip collides with Tulip.stx, and
    // the second message names a:b.stx.
    const Case refusals[] = {
        {"Tulip", "A design named \"Tulip.stx\" already exists there."},
        {"a:b", "The name \"a:b.stx\" cannot be used on STICK."},
    };
    for (const Case& c : refusals) {
        // The index is fetched anew each time because a list read again would make an old one
        // invalid. Lily.stx sorts first, hence row 0.
        const QModelIndex lily = dialog->Designs()->model()->index(0, CDesignListModel::Name);
        EXPECT_FALSE(dialog->Designs()->model()->setData(lily, c.typed)) << c.typed;
        EXPECT_TRUE(LastMessage().startsWith(c.message)) << LastMessage().toStdString();
    }
    EXPECT_EQ(Listing(stick.path()), (QStringList{"Lily.stx", "Tulip.stx"}));
    EXPECT_EQ(FileBytes(InFolder(stick, "Tulip.stx")), tulip);
}

TEST_F(ManageStxDialogTest, DeleteAsksFirst)
{
    WriteBytes(InFolder(stick, "Rose.stx"), rose);
    WriteBytes(InFolder(stick, "Tulip.stx"), tulip);
    WriteBytes(InFolder(stick, "Lily.stx"), tulip);
    const auto dialog = Open();
    Select(*dialog, {"Rose.stx"});
    prompter.answers = {false};
    Press(*dialog, Qt::Key_Delete);
    // One design is asked about by name, several by their number, as the second half shows.
    EXPECT_EQ(LastMessage(), "Delete \"Rose.stx\" from STICK?");
    EXPECT_EQ(Names(*dialog).size(), 3) << "No deleted it";

    Select(*dialog, {"Rose.stx", "Tulip.stx"});
    prompter.answers = {true};
    QTest::mouseClick(dialog->findChild<QPushButton*>("delete"), Qt::LeftButton);
    EXPECT_EQ(LastMessage(), "Delete the 2 selected designs from STICK?");
    EXPECT_EQ(Names(*dialog), QStringList{"Lily.stx"});
    EXPECT_EQ(Listing(stick.path()), QStringList{"Lily.stx"});
}

TEST_F(ManageStxDialogTest, CopiesDesignsOntoTheDriveAndOntoTheComputer)
{
    WriteBytes(InFolder(computer, "Daisy.stx"), rose);
    WriteBytes(InFolder(computer, "bad.stx"), QByteArray(30, 'x'));
    WriteBytes(InFolder(stick, "Tulip.stx"), tulip);
    const auto dialog = Open();

    // The outer braces are the queue and the inner ones a single answer of two files. The bad file
    // is reported without keeping the good one from being copied.
    prompter.files = {{InFolder(computer, "Daisy.stx"), InFolder(computer, "bad.stx")}};
    QTest::mouseClick(dialog->findChild<QPushButton*>("copyToDrive"), Qt::LeftButton);
    EXPECT_EQ(FileBytes(InFolder(stick, "Daisy.stx")), rose);
    EXPECT_EQ(LastMessage(),
              "\"bad.stx\" is not a design the machine can read:\nExceed limit of stitch number as STX format.");
    EXPECT_EQ(Names(*dialog), (QStringList{"Daisy.stx", "Tulip.stx"}));

    WriteBytes(InFolder(computer, "Tulip.stx"), rose);
    Select(*dialog, {"Daisy.stx", "Tulip.stx"});
    prompter.folders = {computer.path()};
    // Both selected names already exist in that folder. Once the scripted No is used up, the
    // prompter answers any later question No as well, so neither file may change.
    prompter.answers = {false};
    QTest::mouseClick(dialog->findChild<QPushButton*>("copyToComputer"), Qt::LeftButton);
    EXPECT_EQ(LastMessage(), QString("\"Tulip.stx\" already exists on %1.\nDo you want to replace it?")
                                 .arg(QDir::toNativeSeparators(computer.path())));
    EXPECT_EQ(FileBytes(InFolder(computer, "Tulip.stx")), rose) << "No replaced it";
    EXPECT_EQ(FileBytes(InFolder(computer, "Daisy.stx")), rose);
}

TEST_F(ManageStxDialogTest, SpeaksJapaneseAfterLexiswap)
{
    // The texts must be set before the dialog is opened, as it is built from this environment.
    environment.texts = BrevikTexts(1041);
    const auto dialog = Open();
    EXPECT_EQ(dialog->windowTitle(), QString::fromUtf8("ファイル管理"));
    EXPECT_EQ(dialog->Designs()->model()->headerData(CDesignListModel::Name, Qt::Horizontal).toString(),
              QString::fromUtf8("名前"));
    EXPECT_EQ(dialog->findChild<QPushButton*>("delete")->text(), QString::fromUtf8("削除"));
}

}  // namespace
