#pragma once

#include <QString>

#include "document/DocumentHost.h"

class QDialog;
class QUrl;
class QWidget;

// A message box with its texts already taken from the string table.
struct PromptMessage {
    QString text;
    QString caption;
    MessageIcon icon = MessageIcon::None;
    MessageButtons buttons = MessageButtons::Ok;
};

// A file dialog: caption (empty for the platform's default), the initial
// folder or proposed file, a Qt filter ("Created Stitch (*.stx)") and the
// suffix added to a name typed without one (save dialogs).
struct FileDialogRequest {
    QString caption;
    QString start;
    QString filter;
    QString defaultSuffix;
};

// Everything that waits for the user or hands something to the desktop:
// message boxes, file dialogs, modal dialogs and opening a file (the help).
// The window code never calls QMessageBox, QFileDialog, QDialog::exec or
// QDesktopServices itself; it asks the prompter it was given. The program
// uses QtUserPrompter; widget tests pass a scripted one (tests/support/
// ScriptedPrompter.h) that records each request and answers from a queue,
// so an offscreen test never blocks on a modal loop:
//
//   ScriptedPrompter prompter;
//   prompter.answers = {IDYES};
//   CMainFrame frame(document, settings, recentFiles, resources, prompter);
//   ...                                    // code that asks "Save changes to FabDoc?"
//   EXPECT_EQ(prompter.messages[0].text, "Save changes to FabDoc?");
class UserPrompter {
public:
    virtual ~UserPrompter() = default;

    // Returns the button pressed: IDOK, IDYES, IDNO or IDCANCEL.
    virtual int ShowMessage(QWidget* parent, const PromptMessage& message) = 0;
    // The chosen file, or an empty text when cancelled.
    virtual QString GetOpenFileName(QWidget* parent, const FileDialogRequest& request) = 0;
    virtual QString GetSaveFileName(QWidget* parent, const FileDialogRequest& request) = 0;
    // Runs a modal dialog; returns QDialog::Accepted or QDialog::Rejected.
    virtual int ExecDialog(QDialog& dialog) = 0;
    // Opens a file or address with the desktop's program for it; false when that failed.
    virtual bool OpenUrl(const QUrl& url) = 0;
};
