#include "QtUserPrompter.h"

#include <QDesktopServices>
#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QUrl>

namespace {

QMessageBox::Icon BoxIcon(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::None: return QMessageBox::NoIcon;
    case MessageIcon::Error: return QMessageBox::Critical;
    case MessageIcon::Exclamation: return QMessageBox::Warning;
    case MessageIcon::Question: return QMessageBox::Question;
    case MessageIcon::Information: return QMessageBox::Information;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons BoxButtons(MessageButtons buttons)
{
    switch (buttons) {
    case MessageButtons::Ok: return QMessageBox::Ok;
    case MessageButtons::YesNo: return QMessageBox::Yes | QMessageBox::No;
    case MessageButtons::YesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    }
    return QMessageBox::Ok;
}

int Answer(int button, MessageButtons buttons)
{
    switch (button) {
    case QMessageBox::Ok: return IDOK;
    case QMessageBox::Yes: return IDYES;
    case QMessageBox::No: return IDNO;
    case QMessageBox::Cancel: return IDCANCEL;
    default: break;
    }
    // Closed some other way: the answer that changes nothing.
    return buttons == MessageButtons::Ok ? IDOK : buttons == MessageButtons::YesNo ? IDNO : IDCANCEL;
}

}  // namespace

int QtUserPrompter::ShowMessage(QWidget* parent, const PromptMessage& message)
{
    QMessageBox box(BoxIcon(message.icon), message.caption, message.text, BoxButtons(message.buttons), parent);
    if (message.buttons != MessageButtons::Ok)
        box.setDefaultButton(QMessageBox::Yes);
    return Answer(box.exec(), message.buttons);
}

QString QtUserPrompter::GetOpenFileName(QWidget* parent, const FileDialogRequest& request)
{
    return QFileDialog::getOpenFileName(parent, request.caption, request.start, request.filter);
}

QString QtUserPrompter::GetSaveFileName(QWidget* parent, const FileDialogRequest& request)
{
    QFileDialog dialog(parent, request.caption, request.start, request.filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(request.defaultSuffix);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().front();
}

int QtUserPrompter::ExecDialog(QDialog& dialog)
{
    return dialog.exec();
}

bool QtUserPrompter::OpenUrl(const QUrl& url)
{
    return QDesktopServices::openUrl(url);
}
