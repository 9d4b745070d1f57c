#pragma once

#include <QString>
#include <functional>

class CTrindelDoc;
class QPrinter;
class QPrintPreviewWidget;
class QWidget;
class UserPrompter;

// The printing itself: the session's printer, the print and page setup
// dialogs, the preview window and the working sheet drawn on them. It lives
// in a library of its own, Fabrino_Printing (printing/), which CPrintCommands
// loads from the program's folder at the first print command, so that no
// start of the editor loads Qt's printing support for it. Across that library
// boundary only this interface, Qt's own types and the editor's abstract
// prompter pass; what it must tell the editor goes through Context.
class PrintSession {
public:
    struct Context {
        UserPrompter* prompter = nullptr;   // every dialog runs through it
        QWidget* window = nullptr;          // the dialogs' parent, the preview's place
        std::function<QString(int)> loadString;                 // the sheet's texts by string id
        std::function<void(const QString& target)> printFailed; // the printer or file that took no pages
        std::function<void()> previewClosed;                    // the preview window has gone
    };

    virtual ~PrintSession() = default;

    virtual void SetDocument(CTrindelDoc* document) = 0;

    virtual void Print() = 0;         // the print dialog, then the pages chosen
    virtual void PrintDirect() = 0;   // every page on the printer as it is, without a dialog
    virtual void Preview() = 0;
    virtual void PageSetup() = 0;     // the page setup of the printer

    virtual bool IsPreviewOpen() const = 0;
    // Closes the preview and prints with the print dialog.
    virtual void PrintFromPreview() = 0;
    virtual void ClosePreview() = 0;
    // The pattern changed: an open preview draws its pages (and counts them) again.
    virtual void OnPatternChanged() = 0;

    // The session's printer and the open preview's pages, for tests and
    // benchmarks, which link Qt's printing support themselves.
    virtual QPrinter& Printer() = 0;
    virtual QPrintPreviewWidget* PreviewPages() const = 0;
};

// The library's one entry point, a C function of this name: a new session, or
// null when it could not be made.
using CreatePrintSessionFunction = PrintSession*(const PrintSession::Context& context);
inline constexpr char kCreatePrintSession[] = "CreatePrintSession";
inline constexpr char kPrintingLibrary[] = "Fabrino_Printing";
