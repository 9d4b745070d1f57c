#pragma once

#include <QDialog>
#include <QString>
#include <QUrl>
#include <deque>
#include <functional>
#include <vector>

#include "QtPrinters.h"
#include "platform/UserPrompter.h"

// A prompter for widget tests: records every message box, file dialog, modal
// dialog and opened address, and answers from scripts instead of waiting for
// the user. Unscripted message boxes get the answer that changes nothing
// (OK, No, Cancel), unscripted file dialogs are cancelled, and an unscripted
// modal dialog is rejected without being shown.
class ScriptedPrompter : public UserPrompter {
public:
    // --- What the test sets up ---
    std::deque<int> answers;                 // IDOK, IDYES, IDNO, IDCANCEL in order
    std::deque<QString> openFileNames;       // empty text = cancelled
    std::deque<QString> saveFileNames;
    // Called with each modal dialog instead of its modal loop (e.g. to fill
    // fields); its result is the dialog's result.
    std::function<int(QDialog&)> dialogHandler;
    bool openUrlResult = true;

    // --- What the test reads back ---
    std::vector<PromptMessage> messages;
    std::vector<FileDialogRequest> openDialogs;
    std::vector<FileDialogRequest> saveDialogs;
    std::vector<QString> dialogTitles;
    std::vector<QUrl> openedUrls;

    std::vector<QString> MessageTexts() const
    {
        std::vector<QString> texts;
        for (const auto& message : messages)
            texts.push_back(message.text);
        return texts;
    }

    int ShowMessage(QWidget*, const PromptMessage& message) override
    {
        messages.push_back(message);
        if (!answers.empty()) {
            const int answer = answers.front();
            answers.pop_front();
            return answer;
        }
        switch (message.buttons) {
        case MessageButtons::Ok: return IDOK;
        case MessageButtons::YesNo: return IDNO;
        case MessageButtons::YesNoCancel: return IDCANCEL;
        }
        return IDCANCEL;
    }
    QString GetOpenFileName(QWidget*, const FileDialogRequest& request) override
    {
        openDialogs.push_back(request);
        return Next(openFileNames);
    }
    QString GetSaveFileName(QWidget*, const FileDialogRequest& request) override
    {
        saveDialogs.push_back(request);
        return Next(saveFileNames);
    }
    int ExecDialog(QDialog& dialog) override
    {
        dialogTitles.push_back(dialog.windowTitle());
        return dialogHandler ? dialogHandler(dialog) : int(QDialog::Rejected);
    }
    bool OpenUrl(const QUrl& url) override
    {
        openedUrls.push_back(url);
        return openUrlResult;
    }

private:
    static QString Next(std::deque<QString>& queue)
    {
        if (queue.empty())
            return {};
        QString next = queue.front();
        queue.pop_front();
        return next;
    }
};
