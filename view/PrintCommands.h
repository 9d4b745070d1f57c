#pragma once

#include <QObject>
#include <QPageRanges>
#include <QPointer>
#include <QRect>
#include <memory>

#include "platform/CommandTarget.h"
#include "platform/ResourceModule.h"
#include "print/WorkingSheet.h"

class CTrindelDoc;
class QPrinter;
class QPrintPreviewDialog;
class QPrintPreviewWidget;
class QWidget;
class UserPrompter;

// The printing of the editor view: Print, Quick Print, Print Preview and
// Printer Settings, all on one printer that is made at the first of them and
// kept for the session, so the next print uses what Printer Settings or the
// print dialog chose. The pages are the open pattern's working sheet.
//
// The preview is a window beside the editor, not a modal one: while it is
// open the print commands are the frame's (Print and Quick Print print from
// the preview, Print Preview closes it), so this target lets them pass; and
// an edit of the pattern draws its pages again. Every dialog runs through the
// prompter.
class CPrintCommands : public QObject, public CommandTarget {
    Q_OBJECT
public:
    CPrintCommands(const ResourceModule& resources, UserPrompter& prompter, QWidget* window);
    ~CPrintCommands() override;

    void SetDocument(CTrindelDoc* document) { m_pDocument = document; }

    // --- CommandTarget ----------------------------------------------------------
    bool HasCommand(int id) const override;
    void OnCommand(int id) override;

    void OnFilePrint();          // the print dialog, then the pages chosen
    void OnFilePrintDirect();    // every page on the printer as it is, without a dialog
    void OnFilePrintPreview();
    void OnFilePrintSetup();     // the page setup of the printer

    // --- While the preview is open ------------------------------------------------
    bool IsPreviewOpen() const;
    // Closes the preview and prints with the print dialog.
    void PrintFromPreview();
    void ClosePreview();
    // The pattern changed: an open preview draws its pages (and counts them) again.
    void OnPatternChanged();
    QPrintPreviewWidget* PreviewPages() const;

    // --- The printing steps -----------------------------------------------------
    // The page count from the pattern as it is now, then the print dialog
    // with the pages 1 to that count unless showDialog is false; false when
    // the dialog was cancelled.
    bool OnPreparePrinting(bool showDialog);
    // The pattern's sewing preview draws itself again from a clean background.
    void OnEndPrinting();

    // The session's printer, made on first use.
    QPrinter& Printer();
    WorkingSheet& Sheet() { return m_sheet; }

private:
    void PrintPages(const QPageRanges& ranges);
    QRect PreviewArea() const;
    void TakeOverPreviewPrint(QPrintPreviewDialog& preview);
    void ShowPrintFailed();

    ResourceModule m_resources;
    UserPrompter& m_prompter;
    QWidget* m_pWindow;
    CTrindelDoc* m_pDocument = nullptr;
    WorkingSheet m_sheet;
    std::unique_ptr<QPrinter> m_pPrinter;
    QPointer<QPrintPreviewDialog> m_pPreview;
};
