/*
 * Replaces the message boxes and file dialogs so that no window waits for a user. A test fills the
 * queues, triggers an action, then looks at what was recorded; each call takes the front entry of
 * its own queue.
 */
#pragma once

#include <deque>
#include <vector>

#include "brevik/BrevikPrompter.h"

// The library's prompter for tests: records every message box and file
// dialog and answers from scripts. Unscripted questions are answered No,
// unscripted file dialogs are cancelled.
class ScriptedBrevikPrompter : public BrevikPrompter {
public:
    struct Message {
        QString caption;
        QString text;
        bool question = false;
    };

    // Entries not used stay for the next question, so tests assign a whole new queue before each
    // action.
    std::deque<bool> answers;
    std::deque<QString> folders;
    std::deque<QStringList> files;

    std::vector<Message> messages;
    std::vector<QString> fileDialogCaptions;

    bool Ask(QWidget*, const QString& caption, const QString& text) override
    {
        messages.push_back({caption, text, true});
        if (answers.empty())
            return false;
        const bool answer = answers.front();
        answers.pop_front();
        return answer;
    }
    void Tell(QWidget*, const QString& caption, const QString& text, Icon) override
    {
        messages.push_back({caption, text, false});
    }
    QString ChooseFolder(QWidget*, const QString& caption, const QString&) override
    {
        fileDialogCaptions.push_back(caption);
        return Next(folders);
    }
    QStringList ChooseFiles(QWidget*, const QString& caption, const QString&, const QString&) override
    {
        fileDialogCaptions.push_back(caption);
        return Next(files);
    }

private:
    template <class T>
    static T Next(std::deque<T>& queue)
    {
        // An empty T, a null QString or an empty list, is what a cancelled dialog returns.
        if (queue.empty())
            return {};
        T next = queue.front();
        queue.pop_front();
        return next;
    }
};
