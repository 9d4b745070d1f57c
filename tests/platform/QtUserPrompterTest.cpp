#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

#include "platform/QtUserPrompter.h"

namespace {

// What the program's own modal loop showed, seen from inside it.
struct Shown {
    QWidget* owner = nullptr;
    QRect frame;
};

// Runs `open` (which enters a modal loop) and looks at the modal window it
// shows, after `meanwhile` (something the window manager or the user does).
Shown ShownBy(const std::function<void()>& open, const std::function<void()>& meanwhile = [] {})
{
    Shown shown;
    QTimer::singleShot(0, [&shown, meanwhile] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal) {
            ADD_FAILURE() << "nothing modal is open";
            return;
        }
        meanwhile();
        shown.owner = modal->parentWidget() ? modal->parentWidget()->window() : nullptr;
        shown.frame = modal->frameGeometry();
        static_cast<QDialog*>(modal)->reject();
    });
    open();
    return shown;
}

// A window the user works in, shown and active.
void ShowActive(QWidget& window, QRect geometry)
{
    window.setGeometry(geometry);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
}

void ExpectCentredOn(const Shown& shown, const QWidget& window)
{
    EXPECT_EQ(shown.owner, &window);
    const QPoint offset = shown.frame.center() - window.frameGeometry().center();
    EXPECT_LE(offset.manhattanLength(), 2) << "off the middle by " << offset.x() << ", " << offset.y();
}

const PromptMessage kMessage{QStringLiteral("Error in loading Brevik.dll.\nData manager function is limited.\n"
                                            "Reinstall the application to solve this problem."),
                             QStringLiteral("Fabrino"), MessageIcon::None, MessageButtons::Ok};

TEST(QtUserPrompterTest, AMessageBoxOpensInTheMiddleOfItsWindow)
{
    QWidget frame;
    ShowActive(frame, {60, 40, 640, 480});
    QtUserPrompter prompter;
    ExpectCentredOn(ShownBy([&] { prompter.ShowMessage(&frame, kMessage); }), frame);
}

// A window the window manager places only after it showed takes its box along.
TEST(QtUserPrompterTest, AMessageBoxStaysInTheMiddleOfAWindowThatMoves)
{
    QWidget frame;
    ShowActive(frame, {0, 0, 640, 480});
    QtUserPrompter prompter;
    const Shown shown = ShownBy([&] { prompter.ShowMessage(&frame, kMessage); }, [&] { frame.move(120, 90); });
    ExpectCentredOn(shown, frame);
}

// The box belongs to the dialog in front, whoever asked for it.
TEST(QtUserPrompterTest, AMessageBoxOverAModalDialogBelongsToTheDialog)
{
    QWidget frame;
    ShowActive(frame, {60, 40, 640, 480});
    QDialog dialog(&frame);
    dialog.setModal(true);
    ShowActive(dialog, {420, 300, 300, 200});
    QtUserPrompter prompter;
    ExpectCentredOn(ShownBy([&] { prompter.ShowMessage(&frame, kMessage); }), dialog);
}

// A message at start-up, before the main window shows, has no window to open
// over: it opens in the middle of the screen, not of where the window will be.
TEST(QtUserPrompterTest, AMessageBoxForAWindowNotShownYetOpensInTheMiddleOfTheScreen)
{
    QWidget frame;
    frame.setGeometry(0, 0, 300, 200);
    QtUserPrompter prompter;
    const Shown shown = ShownBy([&] { prompter.ShowMessage(&frame, kMessage); });
    const QPoint offset = shown.frame.center() - frame.screen()->availableGeometry().center();
    EXPECT_LE(offset.manhattanLength(), 2) << "off the screen's middle by " << offset.x() << ", " << offset.y();
}

// A dialog opens in the middle of the window in front, and stays on its screen.
TEST(QtUserPrompterTest, ADialogOpensInTheMiddleOfTheActiveWindowOnItsScreen)
{
    QWidget frame;
    ShowActive(frame, {60, 40, 640, 480});
    QDialog dialog(&frame);
    dialog.resize(220, 140);
    QtUserPrompter prompter;
    ExpectCentredOn(ShownBy([&] { prompter.ExecDialog(dialog); }), frame);
    EXPECT_EQ(dialog.parentWidget(), &frame) << "the dialog's own parent afterwards";

    const QRect screen = frame.screen()->availableGeometry();
    frame.move(screen.left() - 500, screen.top() + 20);
    const Shown shown = ShownBy([&] { prompter.ExecDialog(dialog); });
    EXPECT_GE(shown.frame.left(), screen.left()) << "a window half off the screen keeps its dialog on it";
}

}  // namespace
