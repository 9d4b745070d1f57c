/*
 * Checks the colour dialog's result and the way its window and colour field change size. The
 * result tests run Choose with a real modal loop and act as the user from a timer that fires
 * inside it. The size tests show the dialog without a loop, note its natural size before the first
 * opening and measure later changes against that.
 */
#include <gtest/gtest.h>

#include <QDialogButtonBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include "dialogs/ColoringDialog.h"
#include "platform/QtUserPrompter.h"

// GoogleTest finds this overload through QColor's own namespace, the global one, so it must stay
// outside the unnamed namespace. It makes failures print colour values, also for a colour inside
// an optional.
void PrintTo(const QColor& color, std::ostream* os)
{
    *os << "rgb(" << color.red() << ", " << color.green() << ", " << color.blue() << ")";
}

namespace {

const QColor kBackground(220, 240, 220);

// Gives null when the dialog has no button box or the box lacks this button; otherwise the button
// still belongs to its box.
QPushButton* Button(CColoringDialog& dialog, QDialogButtonBox::StandardButton which)
{
    auto* box = dialog.findChild<QDialogButtonBox*>();
    return box ? box->button(which) : nullptr;
}

// Runs Choose() with the program's own modal loop while `user` acts on the open dialog.
std::optional<QColor> ChooseWith(CColoringDialog& dialog, std::function<void()> user)
{
    // A zero timer fires once an event loop runs, and that is the loop Choose starts below, so the
    // action finds the dialog open. Calling user directly would come too early, and calling it
    // after Choose too late, since Choose returns when the dialog closes.
    QTimer::singleShot(0, &dialog, [&dialog, user] {
        if (!dialog.isVisible()) {
            ADD_FAILURE() << "the dialog is not open";
            // Rejecting ends a modal loop that may be running, so the test fails with a message
            // instead of hanging.
            dialog.reject();
            return;
        }
        user();
    });
    QtUserPrompter prompter;
    return dialog.Choose(prompter);
}

TEST(ColoringDialogTest, OkReturnsTheChosenColourAndCancelNone)
{
    // One dialog is opened four times, so a colour accepted earlier must not leak into a later
    // Cancel or Escape, both of which return no colour.
    CColoringDialog dialog(kBackground, nullptr);
    EXPECT_EQ(ChooseWith(dialog, [&] { QTest::mouseClick(Button(dialog, QDialogButtonBox::Ok), Qt::LeftButton); }),
              std::optional<QColor>(kBackground))
        << "OK with the initial colour gives that colour again";

    const QColor picked(12, 34, 56);
    EXPECT_EQ(ChooseWith(dialog, [&] {
                  dialog.setCurrentColor(picked);
                  QTest::mouseClick(Button(dialog, QDialogButtonBox::Ok), Qt::LeftButton);
              }),
              std::optional<QColor>(picked));

    EXPECT_EQ(ChooseWith(dialog, [&] {
                  dialog.setCurrentColor(QColor(1, 2, 3));
                  QTest::mouseClick(Button(dialog, QDialogButtonBox::Cancel), Qt::LeftButton);
              }),
              std::nullopt);
    EXPECT_EQ(ChooseWith(dialog, [&] { QTest::keyClick(&dialog, Qt::Key_Escape); }), std::nullopt);
}

TEST(ColoringDialogTest, OpensTenWiderAndSeventyTaller)
{
    CColoringDialog dialog(kBackground, nullptr);
    // Taken before the first show, because opening adds the extra 10 and 70 pixels.
    const QSize natural = dialog.sizeHint();
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_EQ(dialog.size(), natural + QSize(10, 70));
    // Only the first opening enlarges it.
    dialog.hide();
    // A second enlargement would show here as 20 wider and 140 taller than the natural size.
    dialog.show();
    EXPECT_EQ(dialog.size(), natural + QSize(10, 70));
}

TEST(ColoringDialogTest, ColourFieldGrowsWithTheWindow)
{
    CColoringDialog dialog(kBackground, nullptr);
    ASSERT_NE(dialog.ColorField(), nullptr);
    EXPECT_TRUE(dialog.isSizeGripEnabled());
    const QSize natural = dialog.sizeHint();
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    // This height already contains the 70 pixels added on opening, which the last check of this
    // test takes off again.
    const QSize opened = dialog.ColorField()->size();

    dialog.resize(dialog.width() + 100, dialog.height() + 120);
    // The layout follows the resize through events, hence the wait. The whole 120 pixels of extra
    // height must go to the field and none to the rows around it.
    EXPECT_TRUE(QTest::qWaitFor([&] { return dialog.ColorField()->height() == opened.height() + 120; }))
        << "the colour field is " << dialog.ColorField()->height() << " high, not " << opened.height() + 120;
    EXPECT_GT(dialog.ColorField()->width(), opened.width());
    const QRect field = dialog.ColorField()->geometry();
    const QRect buttons = Button(dialog, QDialogButtonBox::Ok)->geometry();
    // The button's own geometry is relative to the button box, so its position is mapped to the
    // dialog before it is compared with the field.
    EXPECT_LT(field.bottom(), Button(dialog, QDialogButtonBox::Ok)->mapTo(&dialog, QPoint(0, 0)).y())
        << "the buttons stay below the colour field";
    EXPECT_GT(buttons.height(), 0);

    // The window cannot get narrower than its contents, and a narrow try leaves the field's height alone.
    const int tall = dialog.ColorField()->height();
    // 250 is below the smallest allowed width, so the window ends up wider than asked.
    dialog.resize(250, dialog.height());
    QTest::qWait(0);
    EXPECT_GE(dialog.frameGeometry().width(), 300);
    EXPECT_GE(dialog.width(), natural.width());
    EXPECT_EQ(dialog.ColorField()->height(), tall);

    // Back to the natural size: the field returns to its natural size too.
    dialog.resize(natural);
    EXPECT_TRUE(QTest::qWaitFor([&] { return dialog.ColorField()->height() == opened.height() - 70; }))
        << "the colour field is " << dialog.ColorField()->height() << " high, not " << opened.height() - 70;
}

}  // namespace
