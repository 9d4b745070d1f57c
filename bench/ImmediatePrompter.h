#pragma once

#include "platform/UserPrompter.h"

// Answers every question at once, so a benchmark that starts the whole editor
// never waits on a message box (the missing data-manager library) or a dialog.
class ImmediatePrompter final : public UserPrompter {
public:
    int ShowMessage(QWidget*, const PromptMessage&) override { return IDOK; }
    QString GetOpenFileName(QWidget*, const FileDialogRequest&) override { return {}; }
    QString GetSaveFileName(QWidget*, const FileDialogRequest&) override { return {}; }
    int ExecDialog(QDialog&) override { return 0; }
    bool OpenUrl(const QUrl&) override { return false; }
};
