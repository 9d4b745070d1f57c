/*
 * Shows each question, message and choice as a modal Qt dialog and returns once the user has
 * closed it.
 */
#include "QtBrevikPrompter.h"

#include <QFileDialog>
#include <QMessageBox>

bool QtBrevikPrompter::Ask(QWidget* parent, const QString& caption, const QString& text)
{
    QMessageBox box(QMessageBox::Question, caption, text, QMessageBox::Yes | QMessageBox::No, parent);
    // Enter and Escape both answer No, so only a deliberate Yes returns true.
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

void QtBrevikPrompter::Tell(QWidget* parent, const QString& caption, const QString& text, Icon icon)
{
    // Whatever is neither Error nor Warning is shown as information.
    const QMessageBox::Icon boxIcon = icon == Icon::Error     ? QMessageBox::Critical
                                      : icon == Icon::Warning ? QMessageBox::Warning
                                                              : QMessageBox::Information;
    QMessageBox box(boxIcon, caption, text, QMessageBox::Ok, parent);
    box.exec();
}

QString QtBrevikPrompter::ChooseFolder(QWidget* parent, const QString& caption, const QString& start)
{
    // Empty when the user cancels, which FolderVolume turns into no destination.
    return QFileDialog::getExistingDirectory(parent, caption, start);
}

QStringList QtBrevikPrompter::ChooseFiles(QWidget* parent, const QString& caption, const QString& start,
                                          const QString& filter)
{
    // An empty list when cancelled.
    return QFileDialog::getOpenFileNames(parent, caption, start, filter);
}
