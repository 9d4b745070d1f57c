/*
 * Exercises the extra settings dialog through its real controls, found by numeric id, and checks
 * how it passes values between its members and the screen. A test sets members, calls Open to load
 * them into the controls, acts with mouse or keys, and closes with OK (id 1) or Cancel (id 2); the
 * members are then compared. Questions go to a scripted prompter that plays back prepared answers
 * and records what was asked. The up-down controls take their time from the fixture, so holding an
 * arrow needs no real waiting. The last test loads the dialog from layout files it writes itself.
 */
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include "ScriptedPrompter.h"
#include "dialogs/DetailDlg.h"
#include "platform/ResourceModule.h"
#include "platform/dialog/DialogUnits.h"
#include "platform/dialog/UpDownControl.h"

namespace {

// The dialog as the frame opens it for a new pattern: auto and maximum width
// 8.8, minimum 0, auto and maximum length 2.5, minimum 0, tension 2.6,
// 700 spm, Loop, Center, Foot F.
class DetailDlgTest : public ::testing::Test {
protected:
    DetailDlgTest() : dialog(ResourceModule::Editor(), prompter)
    {
        // Widths, lengths and tension are stored in tenths, so 88 is shown as 8.8. Speed, stitch
        // type, needle position and foot are zero-based places of a button within its radio group.
        dialog.m_nMaxWidth = 88;
        dialog.m_nMinWidth = 0;
        dialog.m_nAutoWidth = 88;
        dialog.m_nMaxLength = 25;
        dialog.m_nMinLength = 0;
        dialog.m_nAutoLength = 25;
        dialog.m_nThreadTension = 26;
        dialog.m_nMaxSpeed = 1;
        dialog.m_nStitchType = 0;
        dialog.m_nNeedlePosition = 1;
        dialog.m_nPresserFoot = 1;
    }

    // Opens the dialog on screen with the members set so far.
    void Open()
    {
        // OnInitDialog copies the members into the controls, so values a test wants to see must be
        // set before Open. It also has to come before the clocks are set, as the loop looks the
        // up-down controls up in the dialog.
        ASSERT_TRUE(dialog.OnInitDialog());
        // With the fixture's clock the step size of a held arrow depends on the times a test
        // chooses and not on the speed of the machine.
        for (const int id : {1013, 1017, 1018, 1019})
            UpDown(id)->SetClock([this] { return now; });
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    }

    QString Text(int id) const { return qobject_cast<QLineEdit*>(dialog.GetDlgItem(id))->text(); }
    QSlider* Slider(int id) const { return qobject_cast<QSlider*>(dialog.GetDlgItem(id)); }
    UpDownControl* UpDown(int id) const { return qobject_cast<UpDownControl*>(dialog.GetDlgItem(id)); }
    QComboBox* Tension() const { return qobject_cast<QComboBox*>(dialog.GetDlgItem(1029)); }
    QRadioButton* Radio(int id) const { return qobject_cast<QRadioButton*>(dialog.GetDlgItem(id)); }
    void Click(int id) { QTest::mouseClick(dialog.GetDlgItem(id), Qt::LeftButton); }

    QPoint RightArrow(int id) const
    {
        const QWidget* upDown = dialog.GetDlgItem(id);
        // Three quarters of the width lies in the middle of the right half: 36 for a control 48
        // pixels wide. LeftArrow uses one quarter in the same way.
        return QPoint(upDown->width() * 3 / 4, upDown->height() / 2);
    }
    QPoint LeftArrow(int id) const
    {
        const QWidget* upDown = dialog.GetDlgItem(id);
        return QPoint(upDown->width() / 4, upDown->height() / 2);
    }
    // Holds an arrow: the first step at once, then one repeat at each time (ms).
    void HoldArrow(int id, QPoint arrow, std::initializer_list<qint64> repeats)
    {
        // The repeat times count from the press, so the start is kept while the clock moves.
        // Repeats are triggered by hand instead of by a timer, and the clock stays at the last
        // repeat afterwards.
        const qint64 start = now;
        QTest::mousePress(UpDown(id), Qt::LeftButton, {}, arrow);
        for (const qint64 held : repeats) {
            now = start + held;
            UpDown(id)->RepeatStep();
        }
        QTest::mouseRelease(UpDown(id), Qt::LeftButton, {}, arrow);
    }
    void PressKey(int id, Qt::Key key, int times = 1)
    {
        QWidget* control = dialog.GetDlgItem(id);
        control->setFocus();
        for (int i = 0; i < times; ++i)
            QTest::keyClick(control, key);
    }

    // The fake clock in milliseconds. It moves when a test or HoldArrow changes it, so a step's
    // size can be repeated exactly.
    qint64 now = 5000;
    // Must stay declared before the dialog, whose constructor is given it: members are built in
    // this order and destroyed in reverse.
    ScriptedPrompter prompter;
    CDetailDlg dialog;
};

}  // namespace

TEST_F(DetailDlgTest, ShowsTheSettingsOfANewPattern)
{
    Open();
    EXPECT_EQ(dialog.windowTitle(), "Extra Settings");
    EXPECT_EQ(Text(1008), "8.8");
    EXPECT_EQ(Text(1010), "0.0");
    EXPECT_EQ(Text(1012), "8.8");
    EXPECT_EQ(Text(1014), "2.5");
    EXPECT_EQ(Text(1015), "0.0");
    EXPECT_EQ(Text(1016), "2.5");
    // {trackbar, up-down, position, top of the range}
    const int rows[][4] = {{1003, 1013, 88, 88}, {1004, 1018, 0, 50}, {1005, 1017, 25, 50}, {1006, 1019, 25, 50}};
    // A row ties a trackbar to the up-down control that has to show the same position. In order
    // they are auto width, minimum length, maximum length and auto length; the width reaches to
    // 8.8, the lengths to 5.0.
    for (const auto& row : rows) {
        EXPECT_EQ(Slider(row[0])->value(), row[2]) << row[0];
        EXPECT_EQ(Slider(row[0])->maximum(), row[3]) << row[0];
        EXPECT_EQ(Slider(row[0])->pageStep(), 5) << row[0];
        EXPECT_EQ(UpDown(row[1])->GetPos(), row[2]) << row[1];
        EXPECT_EQ(UpDown(row[1])->GetUpper(), row[3]) << row[1];
    }
    // The list runs from 0.0 to 10.0 in steps of 0.2, which makes 51 entries. An entry's index is
    // half the stored tension: 26 / 2 = 13. The entry 10.0 has one leading blank less than the
    // others, so the texts keep the same length.
    ASSERT_EQ(Tension()->count(), 51);
    EXPECT_EQ(Tension()->itemText(0), "                0.0");
    EXPECT_EQ(Tension()->itemText(13), "                2.6");
    EXPECT_EQ(Tension()->itemText(49), "                9.8");
    EXPECT_EQ(Tension()->itemText(50), "               10.0");
    EXPECT_EQ(Tension()->currentIndex(), 13);
    // One checked button for each of the four groups, in the order speed, stitch type, needle
    // position and foot.
    for (const int id : {1034, 1030, 1025, 1028})
        EXPECT_TRUE(Radio(id)->isChecked()) << id;
    for (const int id : {1033, 1031, 1032, 1024, 1026, 1027})
        EXPECT_FALSE(Radio(id)->isChecked()) << id;
    EXPECT_FALSE(Radio(1031)->isVisible());
    EXPECT_TRUE(Radio(1032)->isVisible());
    EXPECT_TRUE(qobject_cast<QPushButton*>(dialog.GetDlgItem(1))->isDefault());
    EXPECT_TRUE(qobject_cast<QLineEdit*>(dialog.GetDlgItem(1012))->isReadOnly());
}

TEST_F(DetailDlgTest, LaysTheControlsOutInDialogUnitsOfItsFont)
{
    Open();
    // The expected pixels come from the dialog's actual font, so the test does not depend on the
    // fonts installed on the machine.
    const DialogUnits units = DialogUnits::Of(dialog.font());
    EXPECT_EQ(dialog.size(), units.ToPixels(QSize(289, 362)));
    EXPECT_EQ(dialog.GetDlgItem(1)->geometry(), units.ToPixels(QRect(163, 341, 50, 14)));
    EXPECT_EQ(dialog.GetDlgItem(1013)->geometry(), units.ToPixels(QRect(195, 65, 48, 17)));
    EXPECT_EQ(dialog.GetDlgItem(1028)->geometry(), units.ToPixels(QRect(144, 323, 47, 10)));
    // The buttons stay inside the dialog.
    EXPECT_LE(dialog.GetDlgItem(2)->geometry().right(), dialog.width());
    EXPECT_LE(dialog.GetDlgItem(2)->geometry().bottom(), dialog.height());
}

TEST_F(DetailDlgTest, OkAtOnceAsksNothingAndKeepsEveryValue)
{
    dialog.m_strComment = QStringLiteral("Scallop");
    Open();
    Click(1);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(prompter.messages.empty());
    EXPECT_EQ(dialog.m_strComment, "Scallop");
    EXPECT_EQ(dialog.m_nMaxWidth, 88);
    EXPECT_EQ(dialog.m_nMinWidth, 0);
    EXPECT_EQ(dialog.m_nAutoWidth, 88);
    EXPECT_EQ(dialog.m_nMaxLength, 25);
    EXPECT_EQ(dialog.m_nMinLength, 0);
    EXPECT_EQ(dialog.m_nAutoLength, 25);
    EXPECT_EQ(dialog.m_nThreadTension, 26);
    EXPECT_EQ(dialog.m_nMaxSpeed, 1);
    EXPECT_EQ(dialog.m_nStitchType, 0);
    EXPECT_EQ(dialog.m_nNeedlePosition, 1);
    EXPECT_EQ(dialog.m_nPresserFoot, 1);
}

TEST_F(DetailDlgTest, AnUpDownMovesItsTrackbarAndValue)
{
    Open();
    // With no repeat times this is a single click, so the width goes one step down from 88 to 87.
    HoldArrow(1013, LeftArrow(1013), {});
    EXPECT_EQ(Slider(1003)->value(), 87);
    EXPECT_EQ(Text(1012), "8.7");
    // The link is tested the other way round here: the trackbar is moved by one page of 5, from 25
    // to 20, and the up-down control and the text must follow.
    PressKey(1006, Qt::Key_PageDown);
    EXPECT_EQ(UpDown(1019)->GetPos(), 20);
    EXPECT_EQ(Text(1016), "2.0");
    Click(1);
    EXPECT_EQ(dialog.m_nAutoWidth, 87);
    EXPECT_EQ(dialog.m_nAutoLength, 20);
}

TEST_F(DetailDlgTest, TheMinimumArrowsStopAtTheMaximum)
{
    dialog.m_nMinLength = 20;
    Open();
    // One step at a time the minimum reaches the maximum and goes no further.
    HoldArrow(1018, RightArrow(1018), {500, 600, 700, 800, 900, 1000});
    // The press and six repeats make seven steps, which from 20 would lead to 27; the maximum of
    // 25 ends the movement after five.
    EXPECT_EQ(UpDown(1018)->GetPos(), 25);
    EXPECT_EQ(Slider(1004)->value(), 25);
    EXPECT_EQ(Text(1015), "2.5");
    Click(1);
    EXPECT_EQ(dialog.m_nMinLength, 25);
    EXPECT_EQ(dialog.m_nMaxLength, 25);
}

TEST_F(DetailDlgTest, AFastArrowStepPastTheMaximumLeavesTheMinimumWhereItWas)
{
    dialog.m_nMinLength = 20;
    Open();
    // After 4 s of holding a step is 10: 20 + 10 would pass 25.
    QTest::mousePress(UpDown(1018), Qt::LeftButton, {}, RightArrow(1018));
    // The press has already taken the minimum from 20 to 21, so the fast repeat would give 31.
    now += 4000;
    UpDown(1018)->RepeatStep();
    // The up-down control itself stands at 25, but the refused step does not reach the trackbar or
    // the text. They keep 21, and that is the value OK stores.
    EXPECT_EQ(UpDown(1018)->GetPos(), 25);
    EXPECT_EQ(Text(1015), "2.1");
    EXPECT_EQ(Slider(1004)->value(), 21);
    QTest::mouseRelease(UpDown(1018), Qt::LeftButton, {}, RightArrow(1018));
    Click(1);
    EXPECT_EQ(dialog.m_nMinLength, 21);
}

TEST_F(DetailDlgTest, TheMaximumArrowsStopAtTheMinimum)
{
    dialog.m_nMinLength = 20;
    // The auto length starts at 20 as well, so it is still in range once the maximum has come down
    // to 20. At 25 it would make OK ask a question.
    dialog.m_nAutoLength = 20;
    Open();
    // Seven steps down from 25 would reach 18, but the minimum of 20 holds the maximum there.
    HoldArrow(1017, LeftArrow(1017), {500, 600, 700, 800, 900, 1000});
    EXPECT_EQ(UpDown(1017)->GetPos(), 20);
    EXPECT_EQ(Slider(1005)->value(), 20);
    EXPECT_EQ(Text(1014), "2.0");
    Click(1);
    EXPECT_EQ(dialog.m_nMaxLength, 20);
}

TEST_F(DetailDlgTest, ARefusedTrackbarMoveSpringsBack)
{
    dialog.m_nMinLength = 20;
    Open();
    PressKey(1004, Qt::Key_PageUp);   // 25 is still allowed
    EXPECT_EQ(Slider(1004)->value(), 25);
    PressKey(1004, Qt::Key_Right);    // 26 is not
    EXPECT_EQ(Slider(1004)->value(), 25);
    EXPECT_EQ(UpDown(1018)->GetPos(), 25);
    EXPECT_EQ(Text(1015), "2.5");
    PressKey(1005, Qt::Key_Home);     // the maximum cannot go below 2.5 now
    EXPECT_EQ(Slider(1005)->value(), 25);

    // A dragged thumb follows the mouse, and goes back when released.
    QSlider* maximum = Slider(1005);
    // Stands for a mouse button held on the thumb; positions set from now on count as dragging
    // until it is released.
    maximum->setSliderDown(true);
    maximum->setSliderPosition(10);
    // 10 lies below the minimum of 25 and is refused, so the text keeps the last accepted value
    // although the thumb has moved.
    EXPECT_EQ(Text(1014), "2.5");
    maximum->setSliderPosition(40);
    EXPECT_EQ(Text(1014), "4.0");
    maximum->setSliderPosition(5);
    maximum->setSliderDown(false);
    // 5 was refused as well, so releasing returns the thumb to 40, the last position accepted
    // during the drag, and not to 25 where the drag began. The auto length of 25 lies within 25 to
    // 40, so OK asks nothing below.
    EXPECT_EQ(maximum->value(), 40);
    EXPECT_EQ(UpDown(1017)->GetPos(), 40);
    Click(1);
    EXPECT_EQ(dialog.m_nMinLength, 25);
    EXPECT_EQ(dialog.m_nMaxLength, 40);
}

TEST_F(DetailDlgTest, AnAutoLengthAboveTheMaximumIsOfferedTheMaximum)
{
    Open();
    // Three pages of 5 take the auto length from 25 to 40, above the maximum of 25. The trackbar
    // allows that; the limit is checked when OK is pressed.
    PressKey(1006, Qt::Key_PageUp, 3);
    EXPECT_EQ(Text(1016), "4.0");

    prompter.answers = {IDNO};
    Click(1);
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.messages[0].text, "Auto Stitch Length is out of range.\nSet the Auto Stitch Length to Max?");
    EXPECT_EQ(prompter.messages[0].caption, "Confirm Auto Stitch Length");
    EXPECT_EQ(prompter.messages[0].icon, MessageIcon::Question);
    EXPECT_EQ(prompter.messages[0].buttons, MessageButtons::YesNo);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    // After No the dialog stays open with 4.0 on display, while the member still has its old
    // value, so the user can correct the entry.
    EXPECT_EQ(dialog.m_nAutoLength, 25);
    EXPECT_EQ(Text(1016), "4.0");

    prompter.answers = {IDYES};
    Click(1);
    EXPECT_EQ(prompter.messages.size(), 2u);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.m_nAutoLength, 25);
    // Yes changes the control and its text as well as the member, so the three agree when the
    // dialog closes.
    EXPECT_EQ(Slider(1006)->value(), 25);
    EXPECT_EQ(Text(1016), "2.5");
}

TEST_F(DetailDlgTest, AnAutoWidthOutsideThePatternsWidthsIsAskedFirst)
{
    // The pattern's own maximum (5.0), not the 8.8 on display, limits the auto width.
    dialog.m_nMaxWidth = 50;
    // Above the maximum length of 25, so a second question is due once the width is settled.
    dialog.m_nAutoLength = 40;
    Open();
    EXPECT_EQ(Text(1008), "8.8");

    prompter.answers = {IDNO};
    Click(1);
    ASSERT_EQ(prompter.messages.size(), 1u);   // No: the length is not looked at
    EXPECT_EQ(prompter.messages[0].text, "Auto Stitch Width is out of range.\nSet the Auto Stitch Width to Max?");
    EXPECT_EQ(prompter.messages[0].caption, "Confirm Auto Stitch Width");
    EXPECT_TRUE(dialog.isVisible());

    // One press of OK now uses two answers, first for the width and then for the length. With the
    // earlier No that makes three messages, the last one about the length.
    prompter.answers = {IDYES, IDYES};
    Click(1);
    EXPECT_EQ(prompter.messages.size(), 3u);
    EXPECT_EQ(prompter.messages[2].caption, "Confirm Auto Stitch Length");
    EXPECT_EQ(Slider(1003)->value(), 50);
    EXPECT_EQ(UpDown(1013)->GetPos(), 50);
    EXPECT_EQ(Text(1012), "5.0");
    EXPECT_EQ(dialog.m_nAutoWidth, 50);
    EXPECT_EQ(dialog.m_nAutoLength, 25);
}

TEST_F(DetailDlgTest, CancelLeavesTheMembersAsTheyCame)
{
    dialog.m_strComment = QStringLiteral("Keep");
    Open();
    // Trackbars, a radio button, the clear button and the tension list are all changed, so Cancel
    // has something of each kind to throw away.
    PressKey(1003, Qt::Key_PageDown, 2);
    PressKey(1005, Qt::Key_PageUp);
    Click(1032);
    Click(1023);
    Tension()->setCurrentIndex(40);
    Click(2);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(dialog.m_strComment, "Keep");
    EXPECT_EQ(dialog.m_nAutoWidth, 88);
    EXPECT_EQ(dialog.m_nMaxLength, 25);
    EXPECT_EQ(dialog.m_nThreadTension, 26);

    // Opened again, the dialog starts from the members once more.
    dialog.m_nStitchType = 0;
    Open();
    // The trackbar was left two pages lower and the comment was cleared, so these values show that
    // Open refills the controls from the members.
    EXPECT_EQ(Slider(1003)->value(), 88);
    EXPECT_EQ(Text(1000), "Keep");
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(dialog.m_nAutoWidth, 88);
}

TEST_F(DetailDlgTest, TheRadioButtonsChooseSpeedTypeNeedleAndFoot)
{
    Open();
    // One click in each of the four groups. A click must release the other buttons of its own
    // group and leave the other groups alone.
    Click(1033);
    Click(1032);
    Click(1026);
    Click(1027);
    EXPECT_FALSE(Radio(1034)->isChecked());
    EXPECT_FALSE(Radio(1030)->isChecked());
    Click(1);
    EXPECT_EQ(dialog.m_nMaxSpeed, 0);
    EXPECT_EQ(dialog.m_nStitchType, 2);
    EXPECT_EQ(dialog.m_nNeedlePosition, 2);
    EXPECT_EQ(dialog.m_nPresserFoot, 0);
}

TEST_F(DetailDlgTest, TheArrowKeysPassOverTheHiddenOneSpot)
{
    Open();
    Radio(1030)->setFocus();
    // The hidden button 1031 sits between 1030 and 1032, so one key press has to carry the choice
    // past it.
    QTest::keyClick(Radio(1030), Qt::Key_Right);
    EXPECT_TRUE(Radio(1032)->isChecked());
    QTest::keyClick(Radio(1032), Qt::Key_Right);
    // The keys go to whichever control has the focus, because the previous press may have moved
    // it. Going back must pass over the hidden button as well.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
    EXPECT_FALSE(Radio(1031)->isChecked());
    EXPECT_NE(dialog.m_nStitchType, 1);
}

TEST_F(DetailDlgTest, TheCommentTakesAtMost32CharactersAndCanBeCleared)
{
    Open();
    auto* comment = qobject_cast<QLineEdit*>(dialog.GetDlgItem(1000));
    comment->setFocus();
    // 36 characters are typed; the 26 letters and the first 6 digits fill the 32 places, and the
    // rest is dropped.
    QTest::keyClicks(comment, QStringLiteral("abcdefghijklmnopqrstuvwxyz0123456789"));
    EXPECT_EQ(comment->text(), "abcdefghijklmnopqrstuvwxyz012345");
    Click(1);
    EXPECT_EQ(dialog.m_strComment, "abcdefghijklmnopqrstuvwxyz012345");

    // The pointer to the comment field is used again after this second opening, so OnInitDialog
    // must refill the existing controls and not replace them.
    Open();
    Click(1023);
    EXPECT_EQ(comment->text(), "");
    Click(1);
    EXPECT_EQ(dialog.m_strComment, "");
}

TEST_F(DetailDlgTest, ScrollingWhileTypingKeepsTheTypedComment)
{
    Open();
    auto* comment = qobject_cast<QLineEdit*>(dialog.GetDlgItem(1000));
    comment->setFocus();
    QTest::keyClicks(comment, QStringLiteral("Wave"));
    // The wheel turns a trackbar under the pointer while the comment keeps the focus.
    QSlider* autoWidth = Slider(1003);
    const QPointF at(autoWidth->width() / 2.0, autoWidth->height() / 2.0);
    // An angle of -120 is one notch of a usual wheel, turned towards the user. The event goes
    // straight to the trackbar, so nothing clicks it and the comment field keeps the focus.
    QWheelEvent wheel(at, autoWidth->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(autoWidth, &wheel);
    EXPECT_LT(autoWidth->value(), 88);
    // How far one notch moves the trackbar is left open, so the expected text is worked out from
    // the value it reached. Updating that text must not reload the comment, because its member is
    // still without the typed "Wave".
    EXPECT_EQ(Text(1012), QString::asprintf("%3.1f", autoWidth->value() / 10.0));
    EXPECT_EQ(comment->text(), "Wave");
    EXPECT_TRUE(comment->hasFocus());
}

TEST_F(DetailDlgTest, DefaultSelectsTension26)
{
    // A tension of 50 selects entry 25, and the Down key moves on to 26. The default button then
    // has to return to entry 13, which OK stores as 26.
    dialog.m_nThreadTension = 50;
    Open();
    EXPECT_EQ(Tension()->currentIndex(), 25);
    Tension()->setFocus();
    QTest::keyClick(Tension(), Qt::Key_Down);
    EXPECT_EQ(Tension()->currentIndex(), 26);
    Click(1037);
    EXPECT_EQ(Tension()->currentIndex(), 13);
    Click(1);
    EXPECT_EQ(dialog.m_nThreadTension, 26);
}

TEST_F(DetailDlgTest, ValuesBeyondTheControlsShowTheNearestState)
{
    // A hand-made file: auto width 20.0 mm with a maximum to match, minimum
    // length above the maximum, tension 15.0, and radio values the dialog has no button for.
    dialog.m_nMaxWidth = 200;
    dialog.m_nAutoWidth = 200;
    dialog.m_nMinLength = 40;
    dialog.m_nThreadTension = 150;
    dialog.m_nMaxSpeed = -1;
    dialog.m_nStitchType = 7;
    Open();
    // The controls stop at the end of their range, while the text shows the member's real 20.0. OK
    // keeps 200, because the width was not touched and the pattern's maximum of 200 allows it.
    EXPECT_EQ(Slider(1003)->value(), 88);
    EXPECT_EQ(UpDown(1013)->GetPos(), 88);
    EXPECT_EQ(Text(1012), "20.0");
    EXPECT_EQ(Tension()->currentIndex(), 50);
    EXPECT_FALSE(Radio(1033)->isChecked());
    EXPECT_FALSE(Radio(1034)->isChecked());

    // The auto length 2.5 is below the minimum 4.0: Yes makes it the maximum.
    prompter.answers = {IDYES};
    // One question appears: the width is within its own limits, so only the length is asked about.
    // The maximum length is 25, so Yes leaves the auto length at 25, still below the minimum of
    // 40, which is not changed either.
    Click(1);
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.messages[0].caption, "Confirm Auto Stitch Length");
    EXPECT_EQ(dialog.m_nAutoWidth, 200);
    EXPECT_EQ(dialog.m_nAutoLength, 25);
    EXPECT_EQ(dialog.m_nMinLength, 40);
    // Tension is read back from the list, so 150 becomes its last entry, 100. A radio group
    // without a checked button is read back as -1, which turns the stitch type 7 into -1 as well.
    EXPECT_EQ(dialog.m_nThreadTension, 100);
    EXPECT_EQ(dialog.m_nMaxSpeed, -1);
    EXPECT_EQ(dialog.m_nStitchType, -1);
}

TEST_F(DetailDlgTest, RunsModallyThroughThePrompter)
{
    // The handler takes the place of the user while the dialog is shown: it chooses a stitch type,
    // presses OK and passes the result on. Without a handler the second DoModal below ends as
    // cancelled.
    prompter.dialogHandler = [](QDialog& shown) {
        QTest::mouseClick(static_cast<CDetailDlg&>(shown).GetDlgItem(1032), Qt::LeftButton);
        QTest::mouseClick(static_cast<CDetailDlg&>(shown).GetDlgItem(1), Qt::LeftButton);
        return shown.result();
    };
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(prompter.dialogTitles, std::vector<QString>{"Extra Settings"});
    EXPECT_EQ(dialog.m_nStitchType, 2);
    prompter.dialogHandler = nullptr;
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

TEST(DetailDlgLayoutTest, ALanguageLibraryCarriesItsOwnLayout)
{
    QFile english(QStringLiteral(":/fabrino/dialog/326.json"));
    ASSERT_TRUE(english.open(QIODevice::ReadOnly));
    // The program's own layout serves as the template, so the variants below differ from it just
    // in the parts that are replaced.
    const QByteArray layout = english.readAll();
    QTemporaryDir library;
    ASSERT_TRUE(QDir(library.path()).mkpath(QStringLiteral("dialog")));
    auto write = [&](const QByteArray& json) {
        QFile file(library.filePath(QStringLiteral("dialog/326.json")));
        // Truncating matters because the same file is rewritten with shorter content; leftovers of
        // the previous layout would otherwise stay behind it.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(json);
    };
    // The module is created before its layout file exists, and the file changes between dialogs.
    // This works because the layout is read for a dialog and not when the module is made.
    const ResourceModule module = ResourceModule::Library(library.path());
    ScriptedPrompter prompter;

    // Its own texts and font, the same ids.
    QByteArray translated = layout;
    translated.replace("\"Extra Settings\"", "\"\xe8\xa9\xb3\xe7\xb4\xb0\xe8\xa8\xad\xe5\xae\x9a\"")
        .replace("\"MS Shell Dlg\", \"pointSize\": 8", "\"MS UI Gothic\", \"pointSize\": 9");
    write(translated);
    {
        CDetailDlg dialog(module, prompter);
        EXPECT_TRUE(dialog.OnInitDialog());
        EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8("\xe8\xa9\xb3\xe7\xb4\xb0\xe8\xa8\xad\xe5\xae\x9a"));
        EXPECT_EQ(dialog.font().pointSize(), 9);
    }
    // A broken layout, or one without a control the dialog needs, opens nothing.
    QByteArray withoutSpin = layout;
    // The replacements work by exact text, so they follow the spelling of the layout file.
    // Changing id 1018 takes away the up-down control of the minimum length, and removing the
    // group flags leaves the radio buttons without their separate groups.
    withoutSpin.replace("\"id\": 1018", "\"id\": 1118");
    QByteArray oneRadioGroup = layout;
    oneRadioGroup.replace("\"flags\": [\"group\"], ", "");
    for (const QByteArray& broken : {QByteArray("{ \"caption\": "), withoutSpin, oneRadioGroup}) {
        write(broken);
        CDetailDlg dialog(module, prompter);
        // A layout that cannot be used gives -1, which a caller can tell from IDCANCEL. The empty
        // title list at the end confirms that the prompter was not asked to show any of these
        // dialogs.
        EXPECT_EQ(dialog.DoModal(), -1);
    }
    EXPECT_TRUE(prompter.dialogTitles.empty());
}
