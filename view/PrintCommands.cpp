#include "PrintCommands.h"

#include <QAction>
#include <QCoreApplication>
#include <QMainWindow>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QWidget>

#include "ViewStringIds.h"
#include "document/StringIds.h"
#include "document/TrindelDoc.h"
#include "platform/MessageText.h"
#include "platform/UserPrompter.h"
#include "resources/CommandIds.h"

namespace {

// A printer that prints without asking: a printer queue, or a PDF file
// chosen in the print dialog. Without one (no printer installed and none
// chosen) Quick Print asks with the print dialog, as the platform does.
bool IsReadyToPrint(const QPrinter& printer)
{
    if (printer.outputFormat() == QPrinter::PdfFormat)
        return !printer.outputFileName().isEmpty();
    return printer.isValid() && !printer.printerName().isEmpty();
}

QPageRanges ChosenPages(const QPrinter& printer)
{
    return printer.printRange() == QPrinter::PageRange ? printer.pageRanges() : QPageRanges();
}

}  // namespace

CPrintCommands::CPrintCommands(const ResourceModule& resources, UserPrompter& prompter, QWidget* window)
    : m_resources(resources),
      m_prompter(prompter),
      m_pWindow(window),
      m_sheet(SheetTexts::Load([this](int id) { return m_resources.LoadString(id); }))
{
}

CPrintCommands::~CPrintCommands()
{
    delete m_pPreview;
}

bool CPrintCommands::HasCommand(int id) const
{
    if (!m_pDocument)
        return false;
    switch (id) {
    case ids::ID_FILE_PRINT:
    case ids::ID_FILE_PRINT_DIRECT:
    case ids::ID_FILE_PRINT_PREVIEW: return !IsPreviewOpen();
    case ids::ID_FILE_PRINT_SETUP: return true;
    default: return false;
    }
}

void CPrintCommands::OnCommand(int id)
{
    switch (id) {
    case ids::ID_FILE_PRINT: OnFilePrint(); break;
    case ids::ID_FILE_PRINT_DIRECT: OnFilePrintDirect(); break;
    case ids::ID_FILE_PRINT_PREVIEW: OnFilePrintPreview(); break;
    case ids::ID_FILE_PRINT_SETUP: OnFilePrintSetup(); break;
    default: break;
    }
}

QPrinter& CPrintCommands::Printer()
{
    if (!m_pPrinter)
        m_pPrinter = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *m_pPrinter;
}

bool CPrintCommands::OnPreparePrinting(bool showDialog)
{
    m_sheet.Prepare(*m_pDocument);
    Printer().setDocName(QString::fromStdString(m_pDocument->GetTitle()));
    if (!showDialog)
        return true;
    QPrintDialog dialog(&Printer(), m_pWindow);
    dialog.setMinMax(1, m_sheet.m_nPageCount);
    return m_prompter.ExecDialog(dialog) == QDialog::Accepted;
}

void CPrintCommands::OnEndPrinting()
{
    if (m_pDocument)
        m_pDocument->m_bPreviewDirty = 1;
}

void CPrintCommands::OnFilePrint()
{
    if (OnPreparePrinting(true))
        PrintPages(ChosenPages(Printer()));
}

void CPrintCommands::OnFilePrintDirect()
{
    if (!IsReadyToPrint(Printer())) {
        OnFilePrint();
        return;
    }
    if (OnPreparePrinting(false))
        PrintPages({});
}

void CPrintCommands::PrintPages(const QPageRanges& ranges)
{
    if (!m_sheet.Print(Printer(), *m_pDocument, ranges))
        ShowPrintFailed();
    OnEndPrinting();
}

void CPrintCommands::ShowPrintFailed()
{
    const QPrinter& printer = Printer();
    MessageRequest request;
    request.textId = ids::IDS_PRINT_FAILED;
    request.argument = (printer.outputFormat() == QPrinter::PdfFormat ? printer.outputFileName()
                                                                       : printer.printerName())
                           .toStdString();
    request.captionId = ids::IDS_CAPTION_ERROR;
    request.icon = MessageIcon::Error;
    m_prompter.ShowMessage(m_pWindow, ComposeMessage(m_resources, request));
}

void CPrintCommands::OnFilePrintSetup()
{
    QPageSetupDialog dialog(&Printer(), m_pWindow);
    if (m_prompter.ExecDialog(dialog) == QDialog::Accepted)
        OnPatternChanged();
}

// The preview shows every page, whatever page range the last print chose.
void CPrintCommands::OnFilePrintPreview()
{
    OnPreparePrinting(false);
    auto* preview = new QPrintPreviewDialog(&Printer(), m_pWindow);
    preview->setAttribute(Qt::WA_DeleteOnClose);
    connect(preview, &QPrintPreviewDialog::paintRequested, this,
            [this](QPrinter* printer) { m_sheet.Print(*printer, *m_pDocument, {}); });
    connect(preview, &QDialog::finished, this, &CPrintCommands::OnEndPrinting);
    // Print Preview shows pressed while the preview is open; closing its window is no command.
    connect(preview, &QDialog::finished, this, [this] { CommandStatesChanged(); });
    TakeOverPreviewPrint(*preview);
    if (m_pWindow)
        preview->setGeometry(PreviewArea());
    m_pPreview = preview;
    preview->show();
}

// Over the window below its ribbon (a main window's menu widget), which
// stays in reach with the print commands, as in the platform's print preview.
QRect CPrintCommands::PreviewArea() const
{
    QRect area = m_pWindow->geometry();
    const auto* frame = qobject_cast<const QMainWindow*>(m_pWindow);
    if (const QWidget* ribbon = frame ? frame->menuWidget() : nullptr)
        area.setTop(ribbon->mapToGlobal(QPoint(0, ribbon->height())).y());
    return area;
}

// The preview's own Print button would run a print dialog of its own, which
// knows nothing of the sheet's page count and waits outside the prompter. It
// prints the way the ribbon's Print does while the preview is open instead.
void CPrintCommands::TakeOverPreviewPrint(QPrintPreviewDialog& preview)
{
    const QString printText = QCoreApplication::translate("QPrintPreviewDialog", "Print");
    for (QAction* action : preview.findChildren<QAction*>()) {
        if (action->text() != printText)
            continue;
        disconnect(action, nullptr, &preview, nullptr);
        connect(action, &QAction::triggered, this, &CPrintCommands::PrintFromPreview);
    }
}

bool CPrintCommands::IsPreviewOpen() const
{
    return m_pPreview && m_pPreview->isVisible();
}

QPrintPreviewWidget* CPrintCommands::PreviewPages() const
{
    return m_pPreview ? m_pPreview->findChild<QPrintPreviewWidget*>() : nullptr;
}

void CPrintCommands::ClosePreview()
{
    if (m_pPreview)
        m_pPreview->close();
}

void CPrintCommands::PrintFromPreview()
{
    ClosePreview();
    OnFilePrint();
}

void CPrintCommands::OnPatternChanged()
{
    if (QPrintPreviewWidget* pages = IsPreviewOpen() ? PreviewPages() : nullptr)
        pages->updatePreview();
}
