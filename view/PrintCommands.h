#pragma once

#include <QObject>
#include <QString>
#include <memory>

#include "platform/CommandTarget.h"
#include "platform/ResourceModule.h"
#include "PrintSession.h"

class CTrindelDoc;
class ProgramLibrary;
class QPrinter;
class QPrintPreviewWidget;
class QWidget;
class UserPrompter;

// The printing of the editor view: Print, Quick Print, Print Preview and
// Printer Settings. The printing itself is a PrintSession of the printing
// library, loaded from libraryFolder at the first of these commands and kept
// for the run, with its printer: the next print uses what Printer Settings or
// the print dialog chose. Without that library the commands say so (11151).
//
// The preview is a window beside the editor, not a modal one: while it is
// open the print commands are the frame's (Print and Quick Print print from
// the preview, Print Preview closes it), so this target lets them pass; and
// an edit of the pattern draws its pages again.
class CPrintCommands : public QObject, public CommandTarget {
    Q_OBJECT
public:
    CPrintCommands(const ResourceModule& resources, UserPrompter& prompter, QWidget* window,
                   QString libraryFolder = QString());
    ~CPrintCommands() override;

    void SetDocument(CTrindelDoc* document);
    // The folder of the printing library (the program's): used at the first print command.
    void SetLibraryFolder(const QString& folder) { m_strLibraryFolder = folder; }

    // --- CommandTarget ----------------------------------------------------------
    bool HasCommand(int id) const override;
    void OnCommand(int id) override;

    // --- While the preview is open ------------------------------------------------
    bool IsPreviewOpen() const;
    // Closes the preview and prints with the print dialog.
    void PrintFromPreview();
    void ClosePreview();
    // The pattern changed: an open preview draws its pages (and counts them) again.
    void OnPatternChanged();

    // The session, loaded on first use; null (after saying so) when the
    // library is missing or makes none.
    PrintSession* Session();
    // Only once a print command has run (or Session() was asked).
    QPrinter* Printer();
    QPrintPreviewWidget* PreviewPages() const;

private:
    QString LibraryFolder() const;
    std::unique_ptr<PrintSession> LoadSession();
    void ShowPrintFailed(const QString& target);
    void ShowLibraryMissing();

    ResourceModule m_resources;
    UserPrompter& m_prompter;
    QWidget* m_pWindow;
    QString m_strLibraryFolder;
    CTrindelDoc* m_pDocument = nullptr;
    std::unique_ptr<ProgramLibrary> m_pLibrary;
    std::unique_ptr<PrintSession> m_pSession;   // after the library: it goes first, being the library's code
};
