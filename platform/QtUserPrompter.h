#pragma once

#include "UserPrompter.h"

// The prompter of the running program: QMessageBox, QFileDialog, the dialog's
// own modal loop and QDesktopServices.
class QtUserPrompter final : public UserPrompter {
public:
    int ShowMessage(QWidget* parent, const PromptMessage& message) override;
    QString GetOpenFileName(QWidget* parent, const FileDialogRequest& request) override;
    QString GetSaveFileName(QWidget* parent, const FileDialogRequest& request) override;
    int ExecDialog(QDialog& dialog) override;
    bool OpenUrl(const QUrl& url) override;
};
