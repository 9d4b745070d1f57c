#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

// Where a message box or dialog opens: in the middle of the window the user
// works in, on that window's screen. While it is open it stays there when that
// window moves, as a window only just shown does once the window manager
// places it.
class DialogPlacement : public QObject {
public:
    // The window a box or dialog belongs to: the modal dialog in front, else
    // the active window (a floating pane stands for the window it belongs
    // to), else the window of `requested` once it is shown; nullptr when
    // there is none (the box then opens in the middle of the screen).
    static QWidget* Owner(QWidget* requested);

    // Places the dialog each time it shows, for as long as both live.
    DialogPlacement(QWidget& dialog, QWidget* owner);

    // Places the dialog now, as for a dialog that took its size while showing.
    void Centre();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget& m_dialog;
    QPointer<QWidget> m_pOwner;   // the owner's window
};
