/*
 * Drives the print commands against a real document and checks what comes out: pages counted in
 * PDF files, page ranges offered by the print dialog, messages shown. Dialogs go to a scripted
 * prompter, which a test arms with a handler before it sends the command, because the answer is
 * needed while the command runs. Page counts follow from the number of points: 30 fill one sheet
 * and 150 need two. The document's preview flag is shared by the fixture and the commands, so it
 * is cleared after each edit to show what printing did to it.
 */
#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include "PdfPages.h"
#include "ScriptedPrompter.h"
#include "document/TrindelDoc.h"
#include "resources/CommandIds.h"
#include "platform/ProgramLibrary.h"
#include "view/PrintCommands.h"

namespace {

// The print commands over a pattern of their own. The printer always writes
// a PDF file into a temporary folder: no test ever reaches a real printer.
class PrintCommandsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        printing.SetDocument(&doc);
        printing.Printer()->setOutputFormat(QPrinter::PdfFormat);
        printing.Printer()->setOutputFileName(QString());
    }

    // Appends to the points already there, so 30 and then 120 more make a pattern of 150. The
    // widths alternate between 5 and -5, starting with 5.
    void AddPoints(int count, int length = 0)
    {
        for (int n = 0; n < count; ++n) {
            CStitch* point = doc.AddPoint();
            point->m_nY = length;
            point->m_nX = n % 2 == 0 ? 5 : -5;
        }
        doc.m_bPreviewDirty = 0;   // the edit's own flag; the tests look for printing's
    }

    // The print dialog is answered by choosing a PDF file (and the pages, when
    // given); its page range is noted.
    void AnswerPrintDialog(const QString& file, const QString& pages = QString())
    {
        // The file and pages are captured by value because the handler runs later, when this
        // method's arguments are gone. It stays in place for later dialogs until a test sets
        // another.
        prompter.dialogHandler = [this, file, pages](QDialog& dialog) {
            auto* print = qobject_cast<QPrintDialog*>(&dialog);
            // A dialog of another kind is turned down before the page range is noted, so
            // `dialogPages` keeps its old value and the test's comparison shows it.
            if (!print)
                return int(QDialog::Rejected);
            dialogPages = {print->minPage(), print->maxPage()};
            print->printer()->setOutputFormat(QPrinter::PdfFormat);
            print->printer()->setOutputFileName(file);
            // Without pages the whole sheet is printed; with "2" the range is page 2 alone, which
            // gives a file of one page.
            print->printer()->setPrintRange(pages.isEmpty() ? QPrinter::AllPages : QPrinter::PageRange);
            print->printer()->setPageRanges(QPageRanges::fromString(pages));
            return int(QDialog::Accepted);
        };
    }

    QString Pdf(const QString& name) const { return folder.filePath(name); }

    QTemporaryDir folder;
    ScriptedPrompter prompter;
    QWidget window;
    CTrindelDoc doc;
    // Declared after the prompter, window and document it is given, so that it is built after them
    // and destroyed before them.
    CPrintCommands printing{ResourceModule::Editor(), prompter, &window,
                            QFileInfo(QStringLiteral(FABRINO_PRINTING_LIBRARY)).absolutePath()};
    // Stays at 0, 0 until a print dialog has been answered, a range no test expects.
    std::pair<int, int> dialogPages{0, 0};
};

TEST_F(PrintCommandsTest, PrintAsksForThePagesOfTheSheet)
{
    AddPoints(150);
    AnswerPrintDialog(Pdf("all.pdf"));
    printing.OnCommand(ids::ID_FILE_PRINT);
    EXPECT_EQ(dialogPages, std::make_pair(1, 2));
    EXPECT_EQ(PdfPageCount(Pdf("all.pdf")), 2);
    EXPECT_TRUE(doc.m_bPreviewDirty) << "the end of printing redraws the sewing preview";

    AnswerPrintDialog(Pdf("second.pdf"), "2");
    printing.OnCommand(ids::ID_FILE_PRINT);
    EXPECT_EQ(PdfPageCount(Pdf("second.pdf")), 1);
}

TEST_F(PrintCommandsTest, CancelledPrintPrintsNothing)
{
    AddPoints(3);
    printing.OnCommand(ids::ID_FILE_PRINT);   // the scripted prompter rejects the dialog
    // Shows that the command got as far as the dialog; without this, a command that did nothing at
    // all would pass the checks below.
    ASSERT_EQ(prompter.dialogTitles.size(), 1u);
    EXPECT_FALSE(doc.m_bPreviewDirty);
    // An uncreated folder would look empty too, so the next check only means something once the
    // folder is known to exist.
    EXPECT_TRUE(folder.isValid());
    EXPECT_TRUE(QDir(folder.path()).isEmpty());
}

TEST_F(PrintCommandsTest, QuickPrintUsesThePrinterAsItIs)
{
    AddPoints(3);
    printing.Printer()->setOutputFileName(Pdf("quick.pdf"));
    printing.OnCommand(ids::ID_FILE_PRINT_DIRECT);
    EXPECT_TRUE(prompter.dialogTitles.empty());
    EXPECT_EQ(PdfPageCount(Pdf("quick.pdf")), 1);

    // With nowhere to print (no printer, no file chosen yet) it asks.
    printing.Printer()->setOutputFileName(QString());
    printing.OnCommand(ids::ID_FILE_PRINT_DIRECT);
    // The prompter keeps its titles across commands: the first print added none, so the one
    // counted here belongs to the second.
    EXPECT_EQ(prompter.dialogTitles.size(), 1u);
}

TEST_F(PrintCommandsTest, PrinterSettingsApplyToTheNextPrint)
{
    AddPoints(3);
    prompter.dialogHandler = [](QDialog& dialog) {
        auto* setup = qobject_cast<QPageSetupDialog*>(&dialog);
        if (!setup)
            return int(QDialog::Rejected);
        setup->printer()->setPageSize(QPageSize(QPageSize::Letter));
        return int(QDialog::Accepted);
    };
    printing.OnCommand(ids::ID_FILE_PRINT_SETUP);
    printing.Printer()->setOutputFileName(Pdf("letter.pdf"));
    printing.OnCommand(ids::ID_FILE_PRINT_DIRECT);
    // Letter is 8.5 x 11 inches, which at 72 points to the inch is 612 x 792; trailing zeros after
    // a decimal point are accepted.
    const QRegularExpression letter("/MediaBox \\[0 0 612(\\.0*)? 792(\\.0*)?\\]");
    EXPECT_TRUE(letter.match(PdfBytes(Pdf("letter.pdf"))).hasMatch());
}

TEST_F(PrintCommandsTest, FailedPrintIsReported)
{
    AddPoints(3);
    // Neither folder in this path is ever created, so the file cannot be opened for writing.
    const QString unwritable = Pdf("missing/folder/sheet.pdf");
    printing.Printer()->setOutputFileName(unwritable);
    printing.OnCommand(ids::ID_FILE_PRINT_DIRECT);
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.messages[0].text, "The pattern could not be printed on " + unwritable + ".");
    EXPECT_EQ(prompter.messages[0].caption, "Error");
    EXPECT_EQ(prompter.messages[0].icon, MessageIcon::Error);
}

TEST_F(PrintCommandsTest, PreviewLeavesThePrintCommandsToTheFrame)
{
    AddPoints(30);
    printing.OnCommand(ids::ID_FILE_PRINT_PREVIEW);
    ASSERT_TRUE(printing.IsPreviewOpen());
    ASSERT_NE(printing.PreviewPages(), nullptr);
    EXPECT_EQ(printing.PreviewPages()->pageCount(), 1);
    for (int id : {ids::ID_FILE_PRINT, ids::ID_FILE_PRINT_DIRECT, ids::ID_FILE_PRINT_PREVIEW})
        EXPECT_FALSE(printing.HasCommand(id)) << id;
    EXPECT_TRUE(printing.HasCommand(ids::ID_FILE_PRINT_SETUP));

    printing.ClosePreview();
    EXPECT_FALSE(printing.IsPreviewOpen());
    // `AddPoints` cleared the flag before the preview opened, and nothing was printed since, so
    // previewing alone is enough to set it.
    EXPECT_TRUE(doc.m_bPreviewDirty);
    EXPECT_TRUE(printing.HasCommand(ids::ID_FILE_PRINT));
}

TEST_F(PrintCommandsTest, PatternChangedWhilePreviewingCountsThePagesAgain)
{
    AddPoints(30);
    printing.OnCommand(ids::ID_FILE_PRINT_PREVIEW);
    AddPoints(120);
    // The points were put straight into the document, so the test itself has to tell the commands
    // of the change before the pages are counted again.
    printing.OnPatternChanged();
    EXPECT_EQ(printing.PreviewPages()->pageCount(), 2);

    AnswerPrintDialog(Pdf("from-preview.pdf"));
    printing.PrintFromPreview();
    EXPECT_FALSE(printing.IsPreviewOpen());
    EXPECT_EQ(dialogPages, std::make_pair(1, 2));
    EXPECT_EQ(PdfPageCount(Pdf("from-preview.pdf")), 2);
}

// The preview's own Print button prints through the prompter too, with the
// sheet's page range; Qt's would open a print dialog of its own.
TEST_F(PrintCommandsTest, PreviewsPrintButtonPrintsLikeTheRibbon)
{
    AddPoints(150);
    printing.OnCommand(ids::ID_FILE_PRINT_PREVIEW);
    QAction* print = nullptr;
    // The button is found by its visible text among all actions of the preview's window; a changed
    // caption leaves `print` null and stops the test at the assertion below.
    for (QAction* action : printing.PreviewPages()->window()->findChildren<QAction*>()) {
        if (action->text() == "Print")
            print = action;
    }
    ASSERT_NE(print, nullptr);
    AnswerPrintDialog(Pdf("button.pdf"));
    // Should a dialog run its own modal loop after all, it is closed rather than left waiting.
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] {
        if (QWidget* modal = QApplication::activeModalWidget())
            modal->close();
    });
    // Started before the trigger, which returns only when printing is over; a modal loop inside it
    // would still deliver the timeout.
    guard.start(5000);
    print->trigger();
    EXPECT_EQ(dialogPages, std::make_pair(1, 2));
    EXPECT_EQ(PdfPageCount(Pdf("button.pdf")), 2);
    EXPECT_FALSE(printing.IsPreviewOpen());
}

// Without the printing library the commands say what is missing, each time,
// and print nothing; the editor goes on.
TEST(PrintCommandsWithoutLibraryTest, CommandsSayTheLibraryIsMissing)
{
    QTemporaryDir empty;
    ScriptedPrompter prompter;
    QWidget window;
    CTrindelDoc doc;
    CPrintCommands printing{ResourceModule::Editor(), prompter, &window, empty.path()};
    printing.SetDocument(&doc);
    for (int id : {ids::ID_FILE_PRINT, ids::ID_FILE_PRINT_PREVIEW})
        printing.OnCommand(id);
    const QString file = QDir::toNativeSeparators(QDir(empty.path()).filePath(
        ProgramLibrary::FileName("Fabrino_Printing")));
    ASSERT_EQ(prompter.messages.size(), 2u);
    // The second message is the one compared, since it shows that the preview command reports the
    // missing library again after the print command already did.
    EXPECT_EQ(prompter.messages[1].text, "Printing is not available: " + file +
                                             " could not be loaded.\nReinstall the application to solve this problem.");
    EXPECT_EQ(prompter.messages[1].icon, MessageIcon::Error);
    EXPECT_TRUE(prompter.dialogTitles.empty());
    EXPECT_FALSE(printing.IsPreviewOpen());
    EXPECT_TRUE(printing.HasCommand(ids::ID_FILE_PRINT));
}

}  // namespace
