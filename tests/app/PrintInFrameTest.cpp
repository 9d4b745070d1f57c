#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QTest>

#include "AppFixture.h"
#include "PdfPages.h"
#include "resources/CommandIds.h"
#include "view/PrintCommands.h"

// The print commands in the started editor, while the print preview is open
// and while it is not. The printer writes PDF files only.
namespace {

using namespace ids;

class PrintInFrameTest : public AppFixture {
protected:
    void SetUp() override
    {
        PlacePrintingLibrary();
        ASSERT_TRUE(Start());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&Frame()));
        ASSERT_NE(Printing().Printer(), nullptr) << "the printing library from the program's folder";
        Printing().Printer()->setOutputFormat(QPrinter::PdfFormat);
        Printing().Printer()->setOutputFileName(QString());
        prompter.dialogHandler = [this](QDialog& dialog) {
            auto* print = qobject_cast<QPrintDialog*>(&dialog);
            if (!print)
                return int(QDialog::Rejected);
            lastPage = print->maxPage();
            print->printer()->setOutputFileName(QDir(patternFolder.path()).filePath("sheet.pdf"));
            return int(QDialog::Accepted);
        };
    }
    CPrintCommands& Printing() { return Frame().Printing(); }
    bool Execute(int id) { return Frame().Router().Execute(id); }
    bool PreviewChecked() { return Frame().Router().QueryState(ID_FILE_PRINT_PREVIEW).checked; }
    QString Sheet() const { return QDir(patternFolder.path()).filePath("sheet.pdf"); }

    int lastPage = 0;
};

TEST_F(PrintInFrameTest, PrintPreviewOpensAndClosesThePreview)
{
    EditPattern(10);
    EXPECT_TRUE(Execute(ID_FILE_PRINT_PREVIEW));
    EXPECT_TRUE(Printing().IsPreviewOpen());
    EXPECT_TRUE(PreviewChecked());
    // It covers the window below the ribbon, whose print commands stay in reach.
    const QWidget* ribbon = Frame().menuWidget();
    const QRect preview = Printing().PreviewPages()->window()->geometry();
    EXPECT_EQ(preview.top(), ribbon->mapToGlobal(QPoint(0, ribbon->height())).y());
    EXPECT_EQ(preview.bottom(), Frame().geometry().bottom());
    EXPECT_TRUE(Execute(ID_FILE_PRINT_PREVIEW));
    EXPECT_FALSE(Printing().IsPreviewOpen());
    EXPECT_FALSE(PreviewChecked());
    EXPECT_TRUE(prompter.dialogTitles.empty());
}

// The preview's window closed by the user is no command: the ribbon's Print
// Preview button comes up by itself.
TEST_F(PrintInFrameTest, ClosingThePreviewWindowReleasesThePrintPreviewButton)
{
    EditPattern(10);
    QAction* button = Frame().Router().Action(ID_FILE_PRINT_PREVIEW);
    ASSERT_TRUE(Execute(ID_FILE_PRINT_PREVIEW));
    EXPECT_TRUE(button->isChecked());
    QWidget* preview = Printing().PreviewPages()->window();
    ASSERT_NE(preview, &Frame());
    preview->close();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !button->isChecked(); }, 2000));
}

// Both print commands print from the open preview: the print dialog, then
// the preview is gone.
TEST_F(PrintInFrameTest, PrintCommandsPrintFromTheOpenPreview)
{
    EditPattern(10);
    for (const int command : {ID_FILE_PRINT, ID_FILE_PRINT_DIRECT}) {
        ASSERT_TRUE(Execute(ID_FILE_PRINT_PREVIEW));
        QFile::remove(Sheet());
        EXPECT_TRUE(Execute(command));
        EXPECT_FALSE(Printing().IsPreviewOpen()) << command;
        EXPECT_EQ(PdfPageCount(Sheet()), 1) << command;
    }
    EXPECT_EQ(prompter.dialogTitles.size(), 2u);
}

TEST_F(PrintInFrameTest, PatternChangedWhilePreviewingThenPrintedCountsItsPagesAgain)
{
    EditPattern(10);   // lengths up to 90: one page
    ASSERT_TRUE(Execute(ID_FILE_PRINT_PREVIEW));
    EXPECT_EQ(Printing().PreviewPages()->pageCount(), 1);

    EditPattern(30);   // up to 290: two bands
    Frame().UpdateAllViews();
    EXPECT_EQ(Printing().PreviewPages()->pageCount(), 2);
    EXPECT_TRUE(Execute(ID_FILE_PRINT));
    EXPECT_EQ(lastPage, 2);
    EXPECT_EQ(PdfPageCount(Sheet()), 2);
}

}  // namespace
