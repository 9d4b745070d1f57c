/*
 * Runs message boxes, file dialogs and callers' own dialogs modally and turns the outcome into an
 * ID code, a path or a dialog result. Each of these calls first asks DialogPlacement::Owner() for
 * the window to open over, then ties a DialogPlacement to the dialog before exec() shows it. The
 * calls block until the user has answered.
 */
#include "QtUserPrompter.h"

#include <QDesktopServices>
#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QUrl>

#include "DialogPlacement.h"

namespace {

// A message box takes its final size as it shows; only then can it be centred.
class CentredMessageBox : public QMessageBox {
public:
    CentredMessageBox(Icon icon, const QString& caption, const QString& text, StandardButtons buttons, QWidget* owner)
        : QMessageBox(icon, caption, text, buttons, owner), m_placement(*this, owner)
    {
    }

protected:
    void showEvent(QShowEvent* event) override
    {
        // The placement's event filter has already centred the box by the time this runs, but with
        // its earlier size; Centre() repeats that once the base class has settled the final size.
        QMessageBox::showEvent(event);
        m_placement.Centre();
    }

private:
    // The placement is also a QObject child of the box. As a member it is destroyed before the
    // QMessageBox base, which takes it off the child list, so it is not deleted twice.
    DialogPlacement m_placement;
};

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

// Every box opens in the middle of the window the user works in, whichever
// window asked for it.
int QtUserPrompter::ShowMessage(QWidget* parent, const PromptMessage& message)
{
    CentredMessageBox box(BoxIcon(message.icon), message.caption, message.text, BoxButtons(message.buttons),
                          DialogPlacement::Owner(parent));
    // Both other button sets contain Yes, so the default button exists, and Enter answers Yes.
    if (message.buttons != MessageButtons::Ok)
        box.setDefaultButton(QMessageBox::Yes);
    return Answer(box.exec(), message.buttons);
}

namespace {

QString ChooseFile(QWidget* parent, const FileDialogRequest& request, QFileDialog::AcceptMode mode)
{
    QWidget* owner = DialogPlacement::Owner(parent);
    QFileDialog dialog(owner, request.caption, request.start, request.filter);
    // Declared after the dialog so that it is destroyed first, while the dialog it refers to still
    // exists.
    const DialogPlacement placement(dialog, owner);
    dialog.setAcceptMode(mode);
    // Saving accepts a name that does not exist yet; opening insists on one existing file.
    dialog.setFileMode(mode == QFileDialog::AcceptSave ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(request.defaultSuffix);
    // A cancelled dialog gives an empty string, which callers must take as no choice.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().front();
}

}  // namespace

QString QtUserPrompter::GetOpenFileName(QWidget* parent, const FileDialogRequest& request)
{
    return ChooseFile(parent, request, QFileDialog::AcceptOpen);
}

QString QtUserPrompter::GetSaveFileName(QWidget* parent, const FileDialogRequest& request)
{
    return ChooseFile(parent, request, QFileDialog::AcceptSave);
}

// The dialog belongs to the window in front while it is open; afterwards it
// has its own parent again, which it may outlive.
int QtUserPrompter::ExecDialog(QDialog& dialog)
{
    QWidget* ownParent = dialog.parentWidget();
    QWidget* owner = DialogPlacement::Owner(ownParent);
    // The parent changes only when there is another window to lend to. If the dialog's parent is
    // the main window and a modal dialog is in front, it moves to that modal dialog and back
    // afterwards.
    const bool lent = owner && owner != &dialog && owner != ownParent;
    // Saved because changing the parent must not lose the flags that make the dialog a window of
    // its own.
    const Qt::WindowFlags flags = dialog.windowFlags();
    if (lent)
        dialog.setParent(owner, flags);
    int result = QDialog::Rejected;
    {
        // This scope removes the placement before the parent is given back, so a dialog run
        // repeatedly does not collect placements and their event filters.
        const DialogPlacement placement(dialog, owner);
        result = dialog.exec();
    }
    // Without this the dialog would stay a child of the lending window and be deleted with it,
    // while the caller still holds it.
    if (lent)
        dialog.setParent(ownParent, flags);
    return result;
}

bool QtUserPrompter::OpenUrl(const QUrl& url)
{
    return QDesktopServices::openUrl(url);
}
