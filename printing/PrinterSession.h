#pragma once

#include <QObject>
#include <QPageRanges>
#include <QPointer>
#include <QRect>
#include <memory>

#include "print/WorkingSheet.h"
#include "view/PrintSession.h"

class QPrintPreviewDialog;

// Printing on one printer that is made at the first print command and kept
// for the session, so the next print uses what Printer Settings or the print
// dialog chose. The pages are the open pattern's working sheet.
//
// The preview is a window beside the editor, not a modal one: while it is
// open the editor's print commands print from it or close it, and an edit
// of the pattern draws its pages again. Every dialog runs through the
// prompter.
class CPrinterSession : public QObject, public PrintSession {
    Q_OBJECT
public:
    explicit CPrinterSession(Context context);
    ~CPrinterSession() override;

    void SetDocument(CTrindelDoc* document) override { m_pDocument = document; }

    void Print() override;
    void PrintDirect() override;
    void Preview() override;
    void PageSetup() override;

    bool IsPreviewOpen() const override;
    void PrintFromPreview() override;
    void ClosePreview() override;
    void OnPatternChanged() override;

    QPrinter& Printer() override;
    QPrintPreviewWidget* PreviewPages() const override;

private:
    // The page count from the pattern as it is now, then the print dialog
    // with the pages 1 to that count unless showDialog is false; false when
    // the dialog was cancelled.
    bool PreparePrinting(bool showDialog);
    // The pattern's sewing preview draws itself again from a clean background.
    void EndPrinting();
    void PrintPages(const QPageRanges& ranges);
    QRect PreviewArea() const;
    void TakeOverPreviewPrint(QPrintPreviewDialog& preview);

    Context m_context;
    CTrindelDoc* m_pDocument = nullptr;
    WorkingSheet m_sheet;
    std::unique_ptr<QPrinter> m_pPrinter;
    QPointer<QPrintPreviewDialog> m_pPreview;
};
