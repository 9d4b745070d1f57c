/*
 * Sends mouse, wheel and key events to the editor view and checks the pattern, the list rows, the
 * undo history, the status calls, the messages and the cursor. Most tests lay down points with
 * Build, which records one undo step, so a later history count of 1 means that no edit was
 * recorded. Helpers take length before width, while a point keeps length in m_nY and width in
 * m_nX. The expected results rest on two limits: a step of at most 30 between neighbouring points
 * and a width of at most 22 to either side.
 */
#include <QKeyEvent>
#include <QWheelEvent>

#include "EditFixture.h"
#include "view/ViewCursors.h"
#include "view/ViewStringIds.h"

namespace {

using MouseEditTest = EditFixture;

TEST_F(MouseEditTest, FirstClickPutsThePointAtLengthZeroWhereverItLands)
{
    Click(37, -6);
    ASSERT_EQ(doc.GetCount(), 1);
    EXPECT_EQ(Widths(), std::vector<int>{-6});
    EXPECT_EQ(Lengths(), std::vector<int>{0}) << "the first point must lie at length 0";
    EXPECT_EQ(RowLengths(), std::vector<int>{0}) << "the list shows the new point";
    // The whole call list is compared, so an extra or reordered call fails. The status text gives
    // point number, width, length, the reverse of Click's argument order.
    EXPECT_EQ(host.calls, std::vector<std::string>({"ShowPointStatus 1 -6 0", "UpdateAllViews"}));
    EXPECT_EQ(doc.GetHistoryCount(), 1) << "the click is one undo step";
    EXPECT_TRUE(doc.IsModified());
    EXPECT_TRUE(host.messages.empty());
}

TEST_F(MouseEditTest, ClickedPointsTakeThePatternsTension)
{
    // Set before the clicks, because a new point takes its tension from the header when it is
    // added.
    doc.m_header.byThreadTension = 42;
    Click(0, 0);
    Click(12, 3);
    ASSERT_EQ(doc.GetCount(), 2);
    EXPECT_EQ(doc.GetAt(1)->m_nTension, 42);
    EXPECT_EQ(doc.GetAt(1)->m_nAttribute, 0);
    EXPECT_EQ(host.calls.back(), "UpdateAllViews");
    EXPECT_EQ(host.CallCount("ShowPointStatus 2 3 12"), 1);
}

TEST_F(MouseEditTest, ClicksBeyondTheLimitsAddNothing)
{
    struct Case {
        int length;
        int width;
        bool added;
        bool message;
    };
    // The last point lies at length 30.
    const Case cases[] = {
        {60, 0, true, false},    // 30 steps: the longest step allowed
        {61, 0, false, true},    // 31 steps: refused with a message
        {0, 0, true, false},     // 30 steps back
        {30, 22, true, false},   // the outermost width
        {30, -22, true, false},
        {30, 23, false, false},  // 4.6 mm from the centre line: ignored silently
        {30, -23, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "click at length " << c.length << ", width " << c.width);
        // The host and the document outlive each case, so both are reset; otherwise points, undo
        // steps and messages would add up over the loop.
        doc.OnNewDocument();
        // Build also sets m_nLastLength, here 30, the base against which the next click's step is
        // measured.
        Build({0, 30});
        host.messages.clear();
        Click(c.length, c.width);
        EXPECT_EQ(doc.GetCount(), c.added ? 3 : 2);
        EXPECT_EQ(doc.GetHistoryCount(), c.added ? 2 : 1);
        // Must stop the test on a mismatch, since the checks below read messages[0].
        ASSERT_EQ(host.messages.size(), c.message ? 1u : 0u);
        if (c.message) {
            EXPECT_EQ(host.messages[0].textId, ids::IDS_STEP_TOO_LONG);
            EXPECT_EQ(host.messages[0].captionId, ids::IDS_CAPTION_ATTENTION);
            EXPECT_EQ(host.messages[0].icon, MessageIcon::Exclamation);
            EXPECT_EQ(host.messages[0].buttons, MessageButtons::Ok);
        }
    }
}

// Point 3 lies between lengths 20 and 60. A drop at 45 leaves steps of 25 and 15; a drop at 51
// leaves 31 and 9, and the first of these is too long.
TEST_F(MouseEditTest, MovingPointThreeIsJudgedAgainstBothNeighbours)
{
    struct Case {
        Qt::MouseButton button;
        bool moveMode;
        int target;
        int expected;
        bool refused;
    };
    const Case cases[] = {
        {Qt::RightButton, false, 45, 45, false},
        {Qt::RightButton, false, 51, 40, true},   // 31 steps from point 2
        {Qt::LeftButton, true, 45, 45, false},
        {Qt::LeftButton, true, 51, 40, true},
        {Qt::RightButton, true, 45, 45, false},   // the right button moves in both modes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "to " << c.target << (c.moveMode ? " in move mode" : " in point mode"));
        doc.OnNewDocument();
        State().m_bMoveMode = c.moveMode;
        Build({0, 20, 40, 60});
        host.messages.clear();
        Press(40, 0, c.button);
        EXPECT_TRUE(State().m_bDragging);
        // The drag index counts points from 1, while UpdatePointRow counts list rows from 0, so
        // the same point is 3 here and row 2 below.
        EXPECT_EQ(State().m_nDragIndex, 3);
        // Build cleared the calls, so the first one recorded comes from the press itself.
        EXPECT_EQ(host.calls.front(), "ShowPointStatus 3 0 40");
        MoveTo(c.target, 0);
        // Both move cursors are bitmaps with the same shape(), so only their pixels tell them
        // apart.
        EXPECT_EQ(ShowsProhibitionSign(Cursor()), c.refused) << "the cursor tells whether the drop is allowed";
        EXPECT_EQ(HotSpotIsRingCentre(Cursor()), !c.refused);
        EXPECT_EQ(Lengths(), std::vector<int>({0, 20, 40, 60})) << "nothing moves before the release";
        Release(c.target, 0, c.button);
        EXPECT_EQ(Lengths(), std::vector<int>({0, 20, c.expected, 60}));
        EXPECT_EQ(RowLengths(), Lengths()) << "the list row follows the point";
        // One step comes from Build; an accepted move adds exactly one more, a refused one none.
        EXPECT_EQ(doc.GetHistoryCount(), c.refused ? 1 : 2);
        EXPECT_TRUE(host.messages.empty()) << "a refused move shows no message, only the cursor";
        EXPECT_FALSE(State().m_bDragging);
        EXPECT_EQ(Cursor().shape(), Qt::ArrowCursor);
        EXPECT_EQ(host.CallCount("UpdatePointRow 2"), c.refused ? 0 : 1);
    }
}

// The first point lands at length 0 and is judged there, wherever the mouse
// lets it go along the feed.
TEST_F(MouseEditTest, TheFirstPointKeepsLengthZeroWhenMoved)
{
    // At 45 or 90 the point would be 35 or 80 steps from its neighbour at 10 and be refused.
    // Judged at length 0 it is 10 steps away, so the width change goes through each time.
    for (const int releasedAt : {8, 45, 90}) {
        SCOPED_TRACE(releasedAt);
        doc.OnNewDocument();
        Build({0, 10, 20});
        Drag(0, 0, releasedAt, -5, Qt::RightButton);
        EXPECT_EQ(Lengths(), std::vector<int>({0, 10, 20}));
        EXPECT_EQ(Widths(), std::vector<int>({-5, 0, 0}));
        EXPECT_EQ(host.CallCount("ShowPointStatus 1 -5 0"), 1);
    }
}

TEST_F(MouseEditTest, MovingTheLastPointMovesTheBaseOfTheNextClick)
{
    Build({0, 20, 40});
    Drag(40, 0, 20, 2, Qt::RightButton);
    ASSERT_EQ(Lengths(), std::vector<int>({0, 20, 20}));
    // Tells a stale base from a fresh one: 55 is only 15 steps from the old place at 40, but 35
    // from the new one at 20.
    Click(55, 0);
    EXPECT_EQ(doc.GetCount(), 3) << "35 steps from the moved last point";
    ASSERT_EQ(host.MessageIds(), std::vector<int>{ids::IDS_STEP_TOO_LONG});
    // Exactly 30 steps from the moved point, the longest step allowed.
    Click(50, 0);
    EXPECT_EQ(Lengths(), std::vector<int>({0, 20, 20, 50}));
}

TEST_F(MouseEditTest, MovingTheInsertionPointMovesTheBaseOfTheNextInsertedPoint)
{
    Build({0, 20, 40, 60});
    // Rows count from 0, so this selects the second point, at length 20.
    host.Select({1});
    Trigger(ids::ID_EDIT_INSERT_BETWEEN);
    Drag(20, 0, 25, 0, Qt::RightButton);
    ASSERT_EQ(Lengths(), std::vector<int>({0, 25, 40, 60}));
    // From the old place at 20 this would be 32 steps and be refused; from 25 it is 27.
    Click(52, 3);
    EXPECT_TRUE(host.messages.empty()) << "27 steps from the insertion point where it now lies";
    // The old steps after the insertion point were 15 and 20, so the later points land at 52 + 15
    // = 67 and 67 + 20 = 87.
    EXPECT_EQ(Lengths(), std::vector<int>({0, 25, 52, 67, 87})) << "the later points keep their steps";
}

TEST_F(MouseEditTest, AReleaseWhereThePointMayNotGoLeavesItInPlace)
{
    Build({0, 20, 40});
    Press(20, 0, Qt::RightButton);
    MoveTo(25, 0);
    // The last move event was at 25, an allowed place, so the release has to judge its own
    // position: 55 is 55 steps from the first point.
    Release(55, 0, Qt::RightButton);   // no move event reached the view at 55
    EXPECT_EQ(Lengths(), std::vector<int>({0, 20, 40}));
    EXPECT_EQ(doc.GetHistoryCount(), 1);
}

TEST_F(MouseEditTest, PressAndReleaseWithoutMovingChangeNothing)
{
    Build({0, 10, 20});
    Click(10, 0, Qt::RightButton);
    EXPECT_EQ(Lengths(), std::vector<int>({0, 10, 20}));
    EXPECT_EQ(doc.GetHistoryCount(), 1);
    // Row 1 is the pressed point; its row must not be rewritten when nothing has changed.
    EXPECT_EQ(host.CallCount("UpdatePointRow 1"), 0);
}

TEST_F(MouseEditTest, APressBesideEveryPointMovesNothing)
{
    Build({0, 10, 20});
    // Starts halfway between two points and 8 width steps off the line, so the press picks up no
    // point.
    Drag(15, 8, 16, 8, Qt::RightButton);
    EXPECT_EQ(Lengths(), std::vector<int>({0, 10, 20}));
    EXPECT_EQ(Widths(), std::vector<int>({0, 0, 0}));
    EXPECT_EQ(doc.GetHistoryCount(), 1);
}

// The second press of a double click is no click of its own: one point, one
// undo step; in move mode it picks up nothing a drag could move.
TEST_F(MouseEditTest, ADoubleClickIsOneClick)
{
    DoubleClick(0, 2);
    EXPECT_EQ(doc.GetCount(), 1);
    EXPECT_EQ(doc.GetHistoryCount(), 1);

    Trigger(ids::ID_EDIT_SWITCH);
    Click(0, 2);
    // Sent without the DoubleClick helper, so that a move can come between the second press and
    // its release.
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, PixelOf(0, 2));
    // Width -4 at length 0 is an allowed place, so only the ignored press can keep the point at
    // width 2.
    MoveTo(0, -4);
    Release(0, -4, Qt::LeftButton);
    EXPECT_EQ(Widths(), std::vector<int>{2}) << "the drag after the second press moved the point";
    EXPECT_EQ(doc.GetHistoryCount(), 1);
}

TEST_F(MouseEditTest, InMoveModeALeftClickNeverAddsAPoint)
{
    Build({0, 10});
    Trigger(ids::ID_EDIT_SWITCH);
    EXPECT_TRUE(State().m_bMoveMode);
    EXPECT_TRUE(Action(ids::ID_EDIT_SWITCH).isChecked());
    // Ten steps from the last point, so it is the mode and not the step limit that refuses it; the
    // same click adds a point once the mode is off.
    Click(20, 0);
    EXPECT_EQ(doc.GetCount(), 2);
    Trigger(ids::ID_EDIT_SWITCH);
    EXPECT_FALSE(Action(ids::ID_EDIT_SWITCH).isChecked());
    Click(20, 0);
    EXPECT_EQ(doc.GetCount(), 3);
}

TEST_F(MouseEditTest, AnUnlockedBackdropTakesTheLeftButtonButNotTheRight)
{
    Build({0, 10});
    State().m_bFixIllust = false;
    Click(20, 0);
    EXPECT_EQ(doc.GetCount(), 2) << "a left click over an unlocked backdrop adds no point";
    Drag(10, 0, 15, 3, Qt::RightButton);
    EXPECT_EQ(Lengths(), std::vector<int>({0, 15}));
}

TEST_F(MouseEditTest, ALeftPressDuringARightButtonMoveEditsNothing)
{
    Build({0, 10});
    Press(10, 0, Qt::RightButton);
    MoveTo(14, 0);
    // Length 20 would be a valid new point, so the unchanged count comes from the running move.
    QTest::mousePress(view->viewport(), Qt::LeftButton, {}, PixelOf(20, 0));
    EXPECT_EQ(doc.GetCount(), 2);
    // Releasing the other button must not end the move: the right release below still drops the
    // point at 14.
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, PixelOf(20, 0));
    Release(14, 0, Qt::RightButton);
    EXPECT_EQ(Lengths(), std::vector<int>({0, 14}));
}

TEST_F(MouseEditTest, TheWheelEndsAMove)
{
    Build({0, 10, 20});
    Press(10, 0, Qt::RightButton);
    MoveTo(14, 0);
    // Built by hand so that it reports the right button as still held, as it would be during a
    // move.
    QWheelEvent wheel(QPointF(PixelOf(14, 0)), QPointF(view->viewport()->mapToGlobal(PixelOf(14, 0))), QPoint(),
                      QPoint(0, 120), Qt::RightButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    // sendEvent returns only after the view has handled the event, so the state can be checked at
    // once.
    QApplication::sendEvent(view->viewport(), &wheel);
    EXPECT_FALSE(State().m_bDragging);
    MoveTo(15, 0);
    EXPECT_EQ(Cursor().shape(), Qt::ArrowCursor) << "the next move shows the arrow again";
    // Read after the wheel event, so any scrolling by the wheel itself does not count against the
    // release.
    const QPoint scroll = view->ScrollPosition();
    Release(14, 0, Qt::RightButton);
    EXPECT_EQ(view->ScrollPosition(), scroll);
    EXPECT_EQ(Lengths(), std::vector<int>({0, 10, 20})) << "the release after the wheel only ends the move";
    EXPECT_EQ(doc.GetHistoryCount(), 1);
    EXPECT_EQ(Cursor().shape(), Qt::ArrowCursor);
}

TEST_F(MouseEditTest, AMoveFollowsTheScrolledView)
{
    Build({0, 20, 40});
    // Scrolled before the press, so both picking up the point and dropping it must allow for the
    // scroll position.
    view->horizontalScrollBar()->setValue(view->horizontalScrollBar()->value() + 37);
    Drag(40, 0, 48, 4, Qt::RightButton);
    EXPECT_EQ(Lengths(), std::vector<int>({0, 20, 48}));
    EXPECT_EQ(Widths(), std::vector<int>({0, 0, 4}));
}

TEST_F(MouseEditTest, ClicksLandOnTheNearestStepAtEveryZoom)
{
    for (const double zoom : {0.7, 1.0, 2.6, 5.0}) {
        SCOPED_TRACE(testing::Message() << "zoom " << zoom);
        doc.OnNewDocument();
        SetZoom(zoom);
        Build({0});
        // Taken after the zoom is set. It is a whole pixel, so it can lie slightly off the exact
        // step, and the view has to round back to 12 and -7.
        const QPoint pixel = PixelOf(12, -7);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, pixel);
        ASSERT_EQ(doc.GetCount(), 2);
        EXPECT_EQ(doc.GetAt(1)->m_nY, 12);
        EXPECT_EQ(doc.GetAt(1)->m_nX, -7);
    }
}

TEST_F(MouseEditTest, BackspaceRemovesTheLastPoint)
{
    Click(0, 0);
    Click(10, 2);
    Click(20, 4);
    host.calls.clear();
    // Keys go to the view itself, mouse events to its viewport.
    QTest::keyClick(view.get(), Qt::Key_Backspace);
    EXPECT_EQ(Lengths(), std::vector<int>({0, 10}));
    EXPECT_EQ(RowLengths(), std::vector<int>({0, 10}));
    EXPECT_EQ(State().m_nLastLength, 10);
    EXPECT_EQ(host.CallCount("ClearPointStatus"), 1);
    // 35 steps from the new last point at 10, but only 25 from the removed one at 20, so a stale
    // base would let it through.
    Click(45, 0);
    EXPECT_EQ(doc.GetCount(), 2) << "the next click is checked against the new last point";
}

TEST_F(MouseEditTest, BackspaceOnOnePointLeavesAnEmptyPatternAndList)
{
    Click(0, 3);
    QTest::keyClick(view.get(), Qt::Key_Backspace);
    EXPECT_EQ(doc.GetCount(), 0);
    EXPECT_TRUE(host.rows.empty());
    // On an empty pattern the key has nothing to remove and must leave the count at 0.
    QTest::keyClick(view.get(), Qt::Key_Backspace);
    EXPECT_EQ(doc.GetCount(), 0);
}

// Every Backspace is one undo step, also when it leaves the pattern empty
// or with its last point at length 0: the first Undo brings the removed
// point back.
TEST_F(MouseEditTest, UndoAfterBackspaceBringsThePointBack)
{
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> clicks;   // length, width
    };
    const Case cases[] = {
        {"to an empty pattern", {{0, 3}}},
        {"to a last point at length 0", {{0, 3}, {0, -4}}},
        {"to a last point further on", {{0, 3}, {10, -4}, {20, 5}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        doc.OnNewDocument();
        for (const auto& [length, width] : c.clicks)
            Click(length, width);
        // Widths identify the points here, because in the second case both lengths are 0.
        const std::vector<int> before = Widths();
        QTest::keyClick(view.get(), Qt::Key_Backspace);
        // Without this check, a Backspace that removed nothing would leave the widths equal and
        // let the comparison below pass.
        ASSERT_EQ(doc.GetCount(), static_cast<int>(c.clicks.size()) - 1);
        Trigger(ids::ID_EDIT_UNDO);
        EXPECT_EQ(Widths(), before);
        // Undo must refill the list as well, so that rows and points stay in step.
        EXPECT_EQ(static_cast<int>(host.rows.size()), doc.GetCount());
    }
}

TEST_F(MouseEditTest, BackspaceWaitsWhileInsertingMovingOrPlacingTheBackdrop)
{
    Build({0, 10, 20});
    host.Select({1});
    Trigger(ids::ID_EDIT_INSERT_BETWEEN);
    QTest::keyClick(view.get(), Qt::Key_Backspace);
    EXPECT_EQ(doc.GetCount(), 3) << "while inserting";
    Trigger(ids::ID_EDIT_INSERT_BETWEEN);

    Press(20, 0, Qt::RightButton);
    QTest::keyClick(view.get(), Qt::Key_Backspace);
    EXPECT_EQ(doc.GetCount(), 3) << "while moving";
    // Releasing where the press was ends the move and leaves the point in place, so the last check
    // does not depend on a running move.
    Release(20, 0, Qt::RightButton);

    State().m_bFixIllust = false;
    QTest::keyClick(view.get(), Qt::Key_Backspace);
    EXPECT_EQ(doc.GetCount(), 3) << "while the backdrop is unlocked";
}

TEST_F(MouseEditTest, MoveCursorsAreDrawnFromTheResources)
{
    const QCursor move = viewcursors::Load(ResourceModule::Editor(), viewcursors::kMoveCursor);
    const QCursor refused = viewcursors::Load(ResourceModule::Editor(), viewcursors::kRefusedCursor);
    EXPECT_EQ(move.shape(), Qt::BitmapCursor);
    EXPECT_EQ(refused.shape(), Qt::BitmapCursor);
    // The drag tests tell the cursors apart by these same two checks, so they rely on the images
    // keeping the ring and the red sign.
    EXPECT_TRUE(HotSpotIsRingCentre(move));
    EXPECT_FALSE(ShowsProhibitionSign(move));
    EXPECT_TRUE(ShowsProhibitionSign(refused));
    EXPECT_EQ(viewcursors::Load(ResourceModule::Editor(), 9999).shape(), Qt::ArrowCursor)
        << "a missing cursor image falls back to the arrow";
}

}  // namespace
