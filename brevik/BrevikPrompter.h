#pragma once

#include <QString>
#include <QStringList>

class QWidget;

// Everything in the library's dialogs that waits for the user outside the
// dialog itself: message boxes and file dialogs. The entry points use
// QtBrevikPrompter; tests give a scripted one, so nothing blocks offscreen.
class BrevikPrompter {
public:
    enum class Icon { Information, Warning, Error };

    virtual ~BrevikPrompter() = default;

    // A Yes/No question; true for Yes.
    virtual bool Ask(QWidget* parent, const QString& caption, const QString& text) = 0;
    virtual void Tell(QWidget* parent, const QString& caption, const QString& text, Icon icon) = 0;
    // The chosen folder, or an empty text when cancelled.
    virtual QString ChooseFolder(QWidget* parent, const QString& caption, const QString& start) = 0;
    // The chosen files (nothing when cancelled).
    virtual QStringList ChooseFiles(QWidget* parent, const QString& caption, const QString& start,
                                    const QString& filter) = 0;
};
