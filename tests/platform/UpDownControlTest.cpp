/*
 * Sends mouse and key events to an up-down control and checks its position and its two signals.
 * Time is a plain number that the tests advance, and repeats are made by calling RepeatStep
 * directly, so hold times are exact to the millisecond and nothing sleeps. A press makes the first
 * step and starts the hold; each repeat then takes its step size from the time held so far.
 */
#include <QKeyEvent>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include "platform/dialog/UpDownControl.h"

namespace {

// A horizontal up-down on a clock the test moves, with the usual
// acceleration: 1, then 2 after 2 s, 5 after 3 s, 10 after 4 s.
class UpDownControlTest : public ::testing::Test {
protected:
    UpDownControlTest() : upDown(Qt::Horizontal)
    {
        upDown.resize(72, 26);
        upDown.SetRange(0, 88);
        // Pairs of seconds held and step size; the last pair reached applies.
        upDown.SetAccel({{0, 1}, {2, 2}, {3, 5}, {4, 10}});
        upDown.SetArrowKeys(true);
        upDown.SetClock([this] { return now; });
    }

    // Three quarters across, the middle of the right arrow: x = 54 of 72. Left() is at 18.
    QPoint Right() const { return QPoint(upDown.width() * 3 / 4, upDown.height() / 2); }
    QPoint Left() const { return QPoint(upDown.width() / 4, upDown.height() / 2); }

    void SendKey(QEvent::Type type, int key, bool autoRepeat)
    {
        // autoRepeat marks the events a keyboard makes while a key stays down. sendEvent returns
        // after the control has handled the event, so the position can be checked at once.
        QKeyEvent event(type, key, Qt::NoModifier, QString(), autoRepeat);
        QCoreApplication::sendEvent(&upDown, &event);
    }

    // Declared before the control, so it exists before the clock can read it and outlives the
    // control. Hold times count from this 1000, not from 0.
    qint64 now = 1000;
    UpDownControl upDown;
};

}  // namespace

TEST_F(UpDownControlTest, PositionsOutsideTheRangeBecomeTheNearestLimit)
{
    upDown.SetPos(200);
    EXPECT_EQ(upDown.GetPos(), 88);
    upDown.SetPos(-4);
    EXPECT_EQ(upDown.GetPos(), 0);
    upDown.SetPos(40);
    // The range moves the position too: 40 lies above the new limit and becomes 30.
    upDown.SetRange(0, 30);
    EXPECT_EQ(upDown.GetPos(), 30);
}

TEST_F(UpDownControlTest, HoldingAnArrowSpeedsUpWithTheTimeHeld)
{
    QSignalSpy steps(&upDown, &UpDownControl::PositionChanged);
    QSignalSpy ends(&upDown, &UpDownControl::ScrollEnded);
    upDown.SetPos(10);
    QTest::mousePress(&upDown, Qt::LeftButton, {}, Right());
    EXPECT_EQ(upDown.GetPos(), 11);
    // {time held in ms, position after one more repeat}
    const std::pair<qint64, int> repeats[] = {{500, 12}, {1999, 13}, {2000, 15}, {2999, 17},
                                              {3000, 22}, {3999, 27}, {4000, 37}, {9000, 47}};
    // Starting from 11, the steps are 1, 1, 2, 2, 5, 5, 10, 10. The pairs 1999/2000, 2999/3000 and
    // 3999/4000 show that a faster step begins exactly on its second.
    for (const auto& [held, pos] : repeats) {
        now = 1000 + held;
        upDown.RepeatStep();
        EXPECT_EQ(upDown.GetPos(), pos) << "after " << held << " ms";
    }
    EXPECT_EQ(ends.count(), 0);
    QTest::mouseRelease(&upDown, Qt::LeftButton, {}, Right());
    EXPECT_EQ(ends.count(), 1);
    // One press and eight repeats. SetPos ran while the spy was already listening, so setting the
    // position in code is not reported.
    EXPECT_EQ(steps.count(), 9);
    EXPECT_EQ(steps.last().at(0).toInt(), 47);

    // A new press starts slow again.
    now += 10000;
    QTest::mousePress(&upDown, Qt::LeftButton, {}, Left());
    EXPECT_EQ(upDown.GetPos(), 46);
    QTest::mouseRelease(&upDown, Qt::LeftButton, {}, Left());
}

TEST_F(UpDownControlTest, ALimitStopsTheStepButTheStepIsStillReported)
{
    QSignalSpy steps(&upDown, &UpDownControl::PositionChanged);
    upDown.SetPos(85);
    QTest::mousePress(&upDown, Qt::LeftButton, {}, Right());
    now += 4000;
    upDown.RepeatStep();
    // The press gave 86; the step of 10 would reach 96 and is cut to 88.
    EXPECT_EQ(upDown.GetPos(), 88);
    upDown.RepeatStep();
    EXPECT_EQ(upDown.GetPos(), 88);
    QTest::mouseRelease(&upDown, Qt::LeftButton, {}, Right());
    // The press and both repeats count, even the last one, which left the position at 88.
    ASSERT_EQ(steps.count(), 3);
    EXPECT_EQ(steps.at(2).at(0).toInt(), 88);
}

TEST_F(UpDownControlTest, TheRepeatPausesWhileThePointerIsOffTheArrow)
{
    upDown.SetPos(10);
    QTest::mousePress(&upDown, Qt::LeftButton, {}, Right());
    QTest::mouseMove(&upDown, Left());
    // Still pressed on the right arrow but pointing at the left one: no step in either direction,
    // and the hold is not lost.
    upDown.RepeatStep();
    EXPECT_EQ(upDown.GetPos(), 11);
    QTest::mouseMove(&upDown, Right());
    upDown.RepeatStep();
    EXPECT_EQ(upDown.GetPos(), 12);
    QTest::mouseRelease(&upDown, Qt::LeftButton, {}, Right());
    // A late repeat after the release must not move the position.
    upDown.RepeatStep();
    EXPECT_EQ(upDown.GetPos(), 12);
}

TEST_F(UpDownControlTest, HeldArrowKeysAccelerateLikeTheMouse)
{
    QSignalSpy ends(&upDown, &UpDownControl::ScrollEnded);
    upDown.SetPos(50);
    SendKey(QEvent::KeyPress, Qt::Key_Left, false);
    EXPECT_EQ(upDown.GetPos(), 49);
    now += 3000;
    // A held key arrives as pairs of release and press. This release must not end the hold, or the
    // next press would step by 1 again; after 3 s it steps by 5, from 49 to 44.
    SendKey(QEvent::KeyRelease, Qt::Key_Left, true);
    SendKey(QEvent::KeyPress, Qt::Key_Left, true);
    EXPECT_EQ(upDown.GetPos(), 44);
    EXPECT_EQ(ends.count(), 0);
    SendKey(QEvent::KeyRelease, Qt::Key_Left, false);
    EXPECT_EQ(ends.count(), 1);
    SendKey(QEvent::KeyPress, Qt::Key_Up, false);
    SendKey(QEvent::KeyRelease, Qt::Key_Up, false);
    // Up raises the position of a horizontal control as well, and the new hold starts with a step
    // of 1.
    EXPECT_EQ(upDown.GetPos(), 45);
    EXPECT_EQ(ends.count(), 2);

    upDown.SetArrowKeys(false);
    SendKey(QEvent::KeyPress, Qt::Key_Up, false);
    EXPECT_EQ(upDown.GetPos(), 45);
}

TEST_F(UpDownControlTest, AnInvertedRangeStepsTheOtherWay)
{
    upDown.SetRange(10, 0);
    upDown.SetPos(5);
    QTest::mouseClick(&upDown, Qt::LeftButton, {}, Right());
    // The right arrow moves towards the second limit, so with 10 to 0 it counts down, from 5 to 4.
    EXPECT_EQ(upDown.GetPos(), 4);
    upDown.SetRange(0, -10);
    upDown.SetPos(-5);
    QTest::mouseClick(&upDown, Qt::LeftButton, {}, Right());
    EXPECT_EQ(upDown.GetPos(), -6);
}
