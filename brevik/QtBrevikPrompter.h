#pragma once

#include "BrevikPrompter.h"

// The prompter of the real dialogs: Qt's message boxes and file dialogs.
class QtBrevikPrompter : public BrevikPrompter {
public:
    bool Ask(QWidget* parent, const QString& caption, const QString& text) override;
    void Tell(QWidget* parent, const QString& caption, const QString& text, Icon icon) override;
    QString ChooseFolder(QWidget* parent, const QString& caption, const QString& start) override;
    QStringList ChooseFiles(QWidget* parent, const QString& caption, const QString& start,
                            const QString& filter) override;
};
