#include "PrinterSession.h"

#include <QAction>
#include <QCoreApplication>
#include <QMainWindow>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QWidget>

#include "document/TrindelDoc.h"
#include "platform/UserPrompter.h"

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

QString Target(const QPrinter& printer)
{
    return printer.outputFormat() == QPrinter::PdfFormat ? printer.outputFileName() : printer.printerName();
}

}  // namespace

CPrinterSession::CPrinterSession(Context context)
    : m_context(std::move(context)), m_sheet(SheetTexts::Load(m_context.loadString))
{
}

CPrinterSession::~CPrinterSession()
{
    delete m_pPreview;
}

QPrinter& CPrinterSession::Printer()
{
    if (!m_pPrinter)
        m_pPrinter = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *m_pPrinter;
}

bool CPrinterSession::PreparePrinting(bool showDialog)
{
    m_sheet.Prepare(*m_pDocument);
    Printer().setDocName(QString::fromStdString(m_pDocument->GetTitle()));
    if (!showDialog)
        return true;
    QPrintDialog dialog(&Printer(), m_context.window);
    dialog.setMinMax(1, m_sheet.m_nPageCount);
    return m_context.prompter->ExecDialog(dialog) == QDialog::Accepted;
}

void CPrinterSession::EndPrinting()
{
    if (m_pDocument)
        m_pDocument->m_bPreviewDirty = 1;
}

void CPrinterSession::Print()
{
    if (PreparePrinting(true))
        PrintPages(ChosenPages(Printer()));
}

void CPrinterSession::PrintDirect()
{
    if (!IsReadyToPrint(Printer())) {
        Print();
        return;
    }
    if (PreparePrinting(false))
        PrintPages({});
}

void CPrinterSession::PrintPages(const QPageRanges& ranges)
{
    if (!m_sheet.Print(Printer(), *m_pDocument, ranges) && m_context.printFailed)
        m_context.printFailed(Target(Printer()));
    EndPrinting();
}

void CPrinterSession::PageSetup()
{
    QPageSetupDialog dialog(&Printer(), m_context.window);
    if (m_context.prompter->ExecDialog(dialog) == QDialog::Accepted)
        OnPatternChanged();
}

// The preview shows every page, whatever page range the last print chose.
void CPrinterSession::Preview()
{
    PreparePrinting(false);
    auto* preview = new QPrintPreviewDialog(&Printer(), m_context.window);
    preview->setAttribute(Qt::WA_DeleteOnClose);
    connect(preview, &QPrintPreviewDialog::paintRequested, this,
            [this](QPrinter* printer) { m_sheet.Print(*printer, *m_pDocument, {}); });
    connect(preview, &QDialog::finished, this, &CPrinterSession::EndPrinting);
    connect(preview, &QDialog::finished, this, [this] {
        if (m_context.previewClosed)
            m_context.previewClosed();
    });
    TakeOverPreviewPrint(*preview);
    if (m_context.window)
        preview->setGeometry(PreviewArea());
    m_pPreview = preview;
    preview->show();
}

// Over the window below its ribbon (a main window's menu widget), which
// stays in reach with the print commands, as in the platform's print preview.
QRect CPrinterSession::PreviewArea() const
{
    QRect area = m_context.window->geometry();
    const auto* frame = qobject_cast<const QMainWindow*>(m_context.window);
    if (const QWidget* ribbon = frame ? frame->menuWidget() : nullptr)
        area.setTop(ribbon->mapToGlobal(QPoint(0, ribbon->height())).y());
    return area;
}

// The preview's own Print button would run a print dialog of its own, which
// knows nothing of the sheet's page count and waits outside the prompter. It
// prints the way the ribbon's Print does while the preview is open instead.
void CPrinterSession::TakeOverPreviewPrint(QPrintPreviewDialog& preview)
{
    const QString printText = QCoreApplication::translate("QPrintPreviewDialog", "Print");
    for (QAction* action : preview.findChildren<QAction*>()) {
        if (action->text() != printText)
            continue;
        disconnect(action, nullptr, &preview, nullptr);
        connect(action, &QAction::triggered, this, &CPrinterSession::PrintFromPreview);
    }
}

bool CPrinterSession::IsPreviewOpen() const
{
    return m_pPreview && m_pPreview->isVisible();
}

QPrintPreviewWidget* CPrinterSession::PreviewPages() const
{
    return m_pPreview ? m_pPreview->findChild<QPrintPreviewWidget*>() : nullptr;
}

void CPrinterSession::ClosePreview()
{
    if (m_pPreview)
        m_pPreview->close();
}

void CPrinterSession::PrintFromPreview()
{
    ClosePreview();
    Print();
}

void CPrinterSession::OnPatternChanged()
{
    if (QPrintPreviewWidget* pages = IsPreviewOpen() ? PreviewPages() : nullptr)
        pages->updatePreview();
}
