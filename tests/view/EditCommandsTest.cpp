/*
 * Runs the edit commands against a scripted host and checks what they do to the document, the view
 * state and the host. A test builds a pattern from lengths and optional widths, sets the selected
 * rows in the host, triggers a command and then reads the points, the history count and the host's
 * record of rows, messages and calls. Build counts as the first history entry, so a single
 * recorded edit after it gives 2. The host's record grows through a test, so it is cleared where
 * only the next command is to be counted.
 */
#include "EditFixture.h"
#include "view/ViewStringIds.h"

namespace {

using EditCommandsTest = EditFixture;

// Index of the first call named `name` in the host's record, or -1.
int CallIndex(const ScriptedHost& host, const std::string& name)
{
    // Compares the whole entry, so a call recorded with its arguments is found only when they are
    // part of the name.
    const auto it = std::find(host.calls.begin(), host.calls.end(), name);
    return it == host.calls.end() ? -1 : static_cast<int>(it - host.calls.begin());
}

// Follows one insertion from start to end: the command enters insert mode, each click adds a point
// behind the insertion point, and the same command leaves the mode and shows everything again.
TEST_F(EditCommandsTest, InsertAfterRowFourWithThreeClicks)
{
    Build({0, 10, 20, 30, 40, 50, 60, 70}, {0, 1, 2, 3, 4, 5, 6, 7});
    // With several rows selected the first one counts, so the insertion starts at 4 and not at 7.
    host.Select({4, 7});
    Trigger(ids::ID_EDIT_INSERT_BETWEEN);
    EXPECT_TRUE(State().m_bInsertMode);
    EXPECT_TRUE(Action(ids::ID_EDIT_INSERT_BETWEEN).isChecked());
    EXPECT_EQ(State().m_nInsertPos, 4);
    EXPECT_EQ(host.rows.size(), 5u) << "the list shows the points up to the insertion point";
    EXPECT_EQ(State().m_nLastLength, 40);
    // The status bar counts points from 1: index 4 is shown as point 5, with width 4 and length
    // 40.
    EXPECT_EQ(host.CallCount("ShowPointStatus 5 4 40"), 1);

    Click(45, -1);
    Click(52, -2);
    Click(60, -3);
    // The insertion point moves along with each click, from 4 to 7, so the next point always
    // follows the one just inserted.
    EXPECT_EQ(State().m_nInsertPos, 7);
    EXPECT_EQ(host.rows.size(), 8u);
    EXPECT_EQ(host.CallCount("ShowPointStatus 6 -1 45"), 1) << "the status bar names the inserted point";
    // One entry from Build and three from the clicks.
    EXPECT_EQ(doc.GetHistoryCount(), 4) << "each inserted point is an undo step";

    Trigger(ids::ID_EDIT_INSERT_BETWEEN);
    EXPECT_FALSE(State().m_bInsertMode);
    EXPECT_EQ(State().m_nInsertPos, 0);
    // Each later point keeps its step: it moved on by the 20 steps the insertion added.
    EXPECT_EQ(Lengths(), std::vector<int>({0, 10, 20, 30, 40, 45, 52, 60, 70, 80, 90}));
    // The widths identify the points: the three negative ones stand between the old points 4 and
    // 5, and the order of the others is unchanged.
    EXPECT_EQ(Widths(), std::vector<int>({0, 1, 2, 3, 4, -1, -2, -3, 5, 6, 7}));
    EXPECT_EQ(RowLengths(), Lengths()) << "the whole pattern is listed again";
    EXPECT_EQ(State().m_nLastLength, 90);
}

TEST_F(EditCommandsTest, InsertModeDrawsThePatternUpToTheInsertionPoint)
{
    Build({0, 10, 20, 30, 40, 50, 60, 70}, {0, 1, 2, 3, 4, 5, 6, 7});
    // Rendered before the mode changes, as the picture to compare with.
    const QImage whole = Render();
    host.Select({4});
    Trigger(ids::ID_EDIT_INSERT_BETWEEN);
    const QImage inserting = Render();
    const QPoint point6 = PixelOf(60, 6);
    const QPoint point4 = PixelOf(40, 4);
    // Any change of colour at this pixel is enough here; what shows instead depends on the grid
    // and lines beneath the point.
    EXPECT_NE(whole.pixel(point6), inserting.pixel(point6)) << "point 6 is hidden while inserting";
    EXPECT_EQ(inserting.pixel(point4), qRgb(255, 0, 0)) << "the insertion point is the current point, in red";
}

TEST_F(EditCommandsTest, InsertWithoutShiftChecksTheFollowingPointToo)
{
    // Points 4 and 5 lie at lengths 40 and 10.
    Build({0, 15, 30, 35, 40, 10, 20});
    host.Select({4});
    Trigger(ids::ID_EDIT_INS_NO_SHIFT);
    EXPECT_TRUE(State().m_bInsertMode);
    EXPECT_TRUE(State().m_bNoShift);
    // The length of the point after the insertion is remembered when the mode starts, because a
    // new point must also be within reach of it.
    EXPECT_EQ(State().m_nNextLength, 10);

    // The step from point 4 is only 5, but the one on to point 5 at 10 would be 35, over the limit
    // of 30. The click is refused and the pattern keeps its 7 points.
    Click(45, 0);
    EXPECT_EQ(doc.GetCount(), 7) << "45 is 35 steps from point 5";
    ASSERT_EQ(host.MessageIds(), std::vector<int>{ids::IDS_STEP_TOO_LONG});
    EXPECT_EQ(host.messages[0].captionId, ids::IDS_CAPTION_ATTENTION);

    // From 40 to 30 and from 30 to 10 are steps of 10 and 20, so this one is accepted, and no
    // second message appears.
    Click(30, 0);
    EXPECT_EQ(Lengths(), std::vector<int>({0, 15, 30, 35, 40, 30, 10, 20})) << "the following points stay";
    EXPECT_EQ(host.messages.size(), 1u);

    Trigger(ids::ID_EDIT_INS_NO_SHIFT);
    EXPECT_FALSE(State().m_bInsertMode) << "the command turns insert mode off again";
    EXPECT_FALSE(State().m_bNoShift);
}

// After the last point nothing follows the insertion: only the step from the
// point before counts.
TEST_F(EditCommandsTest, InsertWithoutShiftAfterTheLastPointChecksOnlyThePointBefore)
{
    Build({0, 30, 60, 90});
    host.Select({3});
    Trigger(ids::ID_EDIT_INS_NO_SHIFT);
    Click(115, 0);
    EXPECT_TRUE(host.messages.empty()) << "25 steps from point 3, and no point after it";
    Click(140, 0);
    EXPECT_EQ(Lengths(), std::vector<int>({0, 30, 60, 90, 115, 140}));
    // The previous click put a point at 140, so that is where this step is measured from.
    Click(171, 0);
    EXPECT_EQ(host.MessageIds(), std::vector<int>{ids::IDS_STEP_TOO_LONG}) << "31 steps from the point before";
}

TEST_F(EditCommandsTest, InsertNeedsASelectionAndIsDisabledInMoveMode)
{
    Build({0, 10});
    Trigger(ids::ID_EDIT_INSERT_BETWEEN);
    EXPECT_FALSE(State().m_bInsertMode) << "nothing selected";
    // With a row selected, the refusal further down can only come from move mode.
    host.Select({0});
    Trigger(ids::ID_EDIT_SWITCH);
    EXPECT_FALSE(Action(ids::ID_EDIT_INSERT_BETWEEN).isEnabled());
    Trigger(ids::ID_EDIT_INSERT_BETWEEN);
    EXPECT_FALSE(State().m_bInsertMode);
    Trigger(ids::ID_EDIT_SWITCH);
    EXPECT_TRUE(Action(ids::ID_EDIT_INSERT_BETWEEN).isEnabled());
    // The attempt made in move mode must not leave the menu entry checked.
    EXPECT_FALSE(Action(ids::ID_EDIT_INSERT_BETWEEN).isChecked());
}

// Calls the view's method directly rather than through a command, first outside insert mode, where
// it must not even refill the list.
TEST_F(EditCommandsTest, EndInsertModeShowsTheWholePattern)
{
    Build({0, 10, 20, 30});
    view->EndInsertMode();
    EXPECT_EQ(host.CallCount("ClearRows"), 0) << "outside insert mode it does nothing";
    host.Select({1});
    Trigger(ids::ID_EDIT_INSERT_BETWEEN);
    // Rows 0 and 1 are listed, up to and including the insertion point.
    ASSERT_EQ(host.rows.size(), 2u);
    view->EndInsertMode();
    EXPECT_FALSE(State().m_bInsertMode);
    EXPECT_EQ(State().m_nInsertPos, 0);
    EXPECT_EQ(host.rows.size(), 4u);
    EXPECT_EQ(State().m_nLastLength, 30);
}

// Each point's width equals its old row number, so the remaining widths tell which rows were
// deleted.
TEST_F(EditCommandsTest, CutDeletesExactlyTheSelectedRows)
{
    Build({0, 10, 20, 30, 40, 50, 60, 70}, {0, 1, 2, 3, 4, 5, 6, 7});
    host.Select({2, 3, 6});
    Trigger(ids::ID_EDIT_CUT);
    EXPECT_EQ(Widths(), std::vector<int>({0, 1, 4, 5, 7}));
    // Point 4 was 10 beyond point 3 and now lies 10 beyond point 1, at 20; the points after it
    // close up in the same way.
    EXPECT_EQ(Lengths(), std::vector<int>({0, 10, 20, 30, 40})) << "each later step is kept";
    EXPECT_EQ(RowLengths(), Lengths());
    EXPECT_EQ(doc.GetHistoryCount(), 2);
    EXPECT_EQ(State().m_nLastLength, 40);
    // The after-edit steps in their order: list, status bar, repaint.
    const int refill = CallIndex(host, "ClearRows");
    const int status = CallIndex(host, "ClearPointStatus");
    const int repaint = CallIndex(host, "UpdateAllViews");
    // A call that was never made has index -1 and breaks the chain, so this checks that all three
    // took place as well as their order.
    EXPECT_TRUE(refill >= 0 && refill < status && status < repaint);
    EXPECT_TRUE(host.messages.empty());
}

TEST_F(EditCommandsTest, CutOfTheLastHighlightedPointEndsTheHighlight)
{
    Build({0, 10, 20, 30});
    host.Select({2});
    Trigger(ids::ID_EDIT_EMPHASIZE);
    ASSERT_TRUE(State().m_bHighlight);
    // Cutting row 1 moves the highlighted point from row 2 up to row 1, so selecting row 1 again
    // for the second cut hits that point.
    host.Select({1});
    Trigger(ids::ID_EDIT_CUT);
    EXPECT_TRUE(State().m_bHighlight) << "the highlighted point is still there";
    host.Select({1});
    Trigger(ids::ID_EDIT_CUT);
    EXPECT_FALSE(State().m_bHighlight);
    EXPECT_FALSE(Action(ids::ID_EDIT_EMPHASIZE).isChecked());
}

// Commands that end insert mode are told apart from those that work within it. A new command that
// needs the whole list belongs in the first group.
TEST_F(EditCommandsTest, EditsEndInsertModeButMarkersKeepIt)
{
    struct Case {
        int command;
        bool endsInsertMode;
    };
    const Case cases[] = {
        {ids::ID_EDIT_COPY, true},     {ids::ID_EDIT_TURN, true},      {ids::ID_EDIT_CUT, true},
        {ids::ID_EDIT_STARTLOCK, false}, {ids::ID_EDIT_REPEAT, false}, {ids::ID_EDIT_ENDLOCK, false},
        {ids::ID_EDIT_EMPHASIZE, false}, {ids::ID_EDIT_SPACING, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "command " << c.command);
        // Both the document and the view state are reset, since a case that keeps insert mode
        // would otherwise hand it on to the next one, where the insert command would switch it
        // off.
        doc.OnNewDocument();
        view->ResetViewState();
        Build({0, 10, 20, 30});
        host.Select({2});
        Trigger(ids::ID_EDIT_INSERT_BETWEEN);
        ASSERT_TRUE(State().m_bInsertMode);
        // Row 1 lies before the insertion point at 2, so it is among the rows listed during insert
        // mode.
        host.Select({1});
        Trigger(c.command);
        EXPECT_EQ(State().m_bInsertMode, !c.endsInsertMode);
    }
}

TEST_F(EditCommandsTest, CopyRecordsNothingAndPasteInsertsTheCopy)
{
    Build({0, 5, 10, 15, 20, 25});
    host.Select({2, 5});
    Trigger(ids::ID_EDIT_COPY);
    EXPECT_EQ(doc.GetHistoryCount(), 1) << "copying does not change the pattern";
    // Copying refills the list although the pattern stays as it was.
    EXPECT_EQ(host.CallCount("ClearRows"), 1);
    host.Select({0});
    Trigger(ids::ID_EDIT_PASTE);
    // The copied points lay at 10 and 25. They go in behind row 0 at 5 and 20, still 15 apart, and
    // the points that followed row 0 move on by 20.
    EXPECT_EQ(Lengths(), std::vector<int>({0, 5, 20, 25, 30, 35, 40, 45}));
    EXPECT_EQ(RowLengths(), Lengths());
    EXPECT_EQ(doc.GetHistoryCount(), 2);
    EXPECT_EQ(host.CallCount("ClearPointStatus"), 1);
}

// Each case is a command that must refuse its selection with exactly one message, and leave
// pattern and history alone.
TEST_F(EditCommandsTest, RefusalsShowTheirMessage)
{
    struct Case {
        const char* name;
        int command;
        std::vector<int> selection;
        // Fills the copy buffer first, so that a paste is refused for its selection; an empty
        // buffer has a message of its own.
        bool copyFirst;
        int text;
        int caption;
        MessageIcon icon;
    };
    const Case cases[] = {
        {"cut without selection", ids::ID_EDIT_CUT, {}, false, ids::IDS_SELECT_TO_DELETE, ids::IDS_CAPTION_ATTENTION,
         MessageIcon::Exclamation},
        {"copy without selection", ids::ID_EDIT_COPY, {}, false, ids::IDS_SELECT_TO_COPY, ids::IDS_CAPTION_ATTENTION,
         MessageIcon::Exclamation},
        {"paste with two rows", ids::ID_EDIT_PASTE, {1, 2}, true, ids::IDS_SELECT_PASTE_POSITION,
         ids::IDS_CAPTION_ATTENTION, MessageIcon::Exclamation},
        {"paste with none", ids::ID_EDIT_PASTE, {}, true, ids::IDS_SELECT_PASTE_POSITION, ids::IDS_CAPTION_ATTENTION,
         MessageIcon::Exclamation},
        {"horizontal mirror without selection", ids::ID_EDIT_TURN, {}, false, ids::IDS_SELECT_TO_FLIP,
         ids::IDS_CAPTION_SELECTION_ERROR, MessageIcon::Error},
        {"vertical mirror without selection", ids::ID_EDIT_VERTICAL, {}, false, ids::IDS_SELECT_TO_FLIP,
         ids::IDS_CAPTION_SELECTION_ERROR, MessageIcon::Error},
        {"vertical mirror of rows 0 to 3", ids::ID_EDIT_VERTICAL, {0, 1, 2, 3}, false, ids::IDS_EXCLUDE_FIRST,
         ids::IDS_CAPTION_SELECTION_ERROR, MessageIcon::Error},
        {"vertical mirror of rows 2 and 4", ids::ID_EDIT_VERTICAL, {2, 4}, false, ids::IDS_NOT_CONSECUTIVE,
         ids::IDS_CAPTION_SELECTION_ERROR, MessageIcon::Error},
        {"vertical mirror of one row", ids::ID_EDIT_VERTICAL, {3}, false, ids::IDS_NOT_CONSECUTIVE,
         ids::IDS_CAPTION_SELECTION_ERROR, MessageIcon::Error},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        doc.OnNewDocument();
        Build({0, 10, 20, 30, 40});
        if (c.copyFirst) {
            host.Select({4});
            Trigger(ids::ID_EDIT_COPY);
        }
        host.Select(c.selection);
        // Drops anything shown during the preparation, so that only the command's own message is
        // counted.
        host.messages.clear();
        const int history = doc.GetHistoryCount();
        Trigger(c.command);
        // An ASSERT, because the lines after it read the first message and need it to exist.
        ASSERT_EQ(host.MessageIds(), std::vector<int>{c.text});
        EXPECT_EQ(host.messages[0].captionId, c.caption);
        EXPECT_EQ(host.messages[0].icon, c.icon);
        EXPECT_EQ(host.messages[0].buttons, MessageButtons::Ok);
        EXPECT_EQ(Lengths(), std::vector<int>({0, 10, 20, 30, 40})) << "the pattern is unchanged";
        EXPECT_EQ(doc.GetHistoryCount(), history) << "and nothing is recorded";
    }
}

TEST_F(EditCommandsTest, PasteBeforeAnyCopyHasNothingToPaste)
{
    Build({0, 10, 20});
    // One selected row is a valid place to paste, so the empty buffer is the only reason left to
    // refuse.
    host.Select({1});
    Trigger(ids::ID_EDIT_PASTE);
    ASSERT_EQ(host.MessageIds(), std::vector<int>{ids::IDS_NOTHING_TO_PASTE});
    EXPECT_EQ(host.messages[0].captionId, ids::IDS_CAPTION_ATTENTION);
    EXPECT_EQ(host.messages[0].icon, MessageIcon::Exclamation);
    EXPECT_EQ(doc.GetCount(), 3);
    EXPECT_EQ(doc.GetHistoryCount(), 1);
}

TEST_F(EditCommandsTest, ARefusedCutEmptiesTheCopyBuffer)
{
    Build({0, 10, 20});
    host.Select({1});
    Trigger(ids::ID_EDIT_COPY);
    host.Select({});
    // Nothing is selected, so the cut is refused, yet it gives up the point copied before. The
    // paste at the end has a valid row and still finds nothing.
    Trigger(ids::ID_EDIT_CUT);
    host.Select({0});
    // Removes the message of the refused cut, leaving just the one from the paste.
    host.messages.clear();
    Trigger(ids::ID_EDIT_PASTE);
    EXPECT_EQ(host.MessageIds(), std::vector<int>{ids::IDS_NOTHING_TO_PASTE});
}

TEST_F(EditCommandsTest, HorizontalMirrorTurnsTheWidths)
{
    Build({0, 10, 20}, {3, -7, 5});
    host.Select({1, 2});
    Trigger(ids::ID_EDIT_TURN);
    // Row 0 is not selected and keeps its 3; the signs of the other two change.
    EXPECT_EQ(Widths(), std::vector<int>({3, 7, -5}));
    ASSERT_EQ(host.rows.size(), 3u);
    EXPECT_EQ(host.rows[1].x, 7) << "the list's width column changes sign";
    EXPECT_EQ(doc.GetHistoryCount(), 2);
}

TEST_F(EditCommandsTest, VerticalMirrorReadjustsTooLongSteps)
{
    // Rows 1 to 3 (25, 55, 30) turned back to front give 50, 25, 55: the step
    // into the run would be 50, so point 1 is brought back to 30.
    Build({0, 25, 55, 30}, {1, 2, 3, 4});
    host.Select({1, 2, 3});
    Trigger(ids::ID_EDIT_VERTICAL);
    // With point 1 at 30, the next step goes back by 5 and the last one is exactly 30, which is
    // still allowed, so 25 and 55 stay as they are.
    EXPECT_EQ(Lengths(), std::vector<int>({0, 30, 25, 55}));
    EXPECT_EQ(Widths(), std::vector<int>({1, 4, 3, 2}));
    ASSERT_EQ(host.MessageIds(), std::vector<int>{ids::IDS_FEEDS_READJUSTED});
    EXPECT_EQ(host.messages[0].captionId, ids::IDS_CAPTION_ATTENTION);
    EXPECT_EQ(host.messages[0].icon, MessageIcon::Exclamation);
    EXPECT_EQ(RowLengths(), Lengths());
    EXPECT_EQ(doc.GetHistoryCount(), 2);
}

// Setting a marker changes a single row in place: the list entry gets the new attribute without a
// refill. Each marker is an undo step of its own.
TEST_F(EditCommandsTest, MarkersFollowTheSelectedRow)
{
    Build({0, 10, 20, 30});
    host.Select({1});
    Trigger(ids::ID_EDIT_STARTLOCK);
    host.Select({3});
    Trigger(ids::ID_EDIT_ENDLOCK);
    // The loop marker is set last, so the undo at the end takes back this one.
    host.Select({2});
    Trigger(ids::ID_EDIT_REPEAT);
    EXPECT_EQ(doc.GetAt(1)->Marker(), kStartMarker);
    EXPECT_EQ(doc.GetAt(2)->Marker(), kLoopMarker);
    EXPECT_EQ(doc.GetAt(3)->Marker(), kEndMarker);
    EXPECT_EQ(host.rows[2].attribute, kLoopMarker);
    EXPECT_EQ(doc.GetHistoryCount(), 4);
    // Checked before the undo, which empties the status bar itself.
    EXPECT_EQ(host.CallCount("ClearRows"), 0) << "the list is not refilled";
    EXPECT_EQ(host.CallCount("ClearPointStatus"), 0);
    Trigger(ids::ID_EDIT_UNDO);
    EXPECT_EQ(doc.GetAt(2)->Marker(), kNoMarker);
}

// The commands stay enabled without any points, so they have to cope with an empty pattern
// themselves: no history entry, no modified mark and no message.
TEST_F(EditCommandsTest, MarkersOnAnEmptyPatternDoNothing)
{
    for (const int command : {ids::ID_EDIT_STARTLOCK, ids::ID_EDIT_REPEAT, ids::ID_EDIT_ENDLOCK}) {
        EXPECT_TRUE(Action(command).isEnabled());
        Trigger(command);
    }
    EXPECT_EQ(doc.GetHistoryCount(), 0);
    EXPECT_FALSE(doc.IsModified());
    EXPECT_TRUE(host.messages.empty());
}

TEST_F(EditCommandsTest, LockStitchesCloseThePattern)
{
    Build({0, 10, 20}, {0, 2, 0});
    Trigger(ids::ID_EDIT_LOCKSTITCH);
    // Seven points are added around the three: the start now goes 0, 6, 3, 0 before moving on to
    // 10, and after the old end at 20 come 20, 26, 23 and 20. The pattern therefore still ends at
    // length 20.
    EXPECT_EQ(Lengths(), std::vector<int>({0, 6, 3, 0, 10, 20, 20, 26, 23, 20}));
    EXPECT_EQ(RowLengths(), Lengths());
    EXPECT_EQ(State().m_nLastLength, 20);
    // All seven points together are one undo step.
    EXPECT_EQ(doc.GetHistoryCount(), 2);
    EXPECT_EQ(host.CallCount("ClearPointStatus"), 1);
}

// The command decides between setting and removing by a key made from the number of selected rows
// and their sum, not by the rows themselves: 1 + 4 and 2 + 3 are the same to it.
TEST_F(EditCommandsTest, HighlightWithTheSameKeyRemovesIt)
{
    Build({0, 10, 20, 30, 40});
    host.Select({1, 4});
    Trigger(ids::ID_EDIT_EMPHASIZE);
    EXPECT_TRUE(State().m_bHighlight);
    EXPECT_TRUE(Action(ids::ID_EDIT_EMPHASIZE).isChecked());
    EXPECT_TRUE(doc.GetAt(1)->IsHighlighted());
    EXPECT_TRUE(doc.GetAt(4)->IsHighlighted());
    // Fails only if the document is marked modified while the history still holds nothing but the
    // entry from Build.
    EXPECT_FALSE(doc.IsModified() && doc.GetHistoryCount() == 1);

    // Rows 2 and 3 have the same key (two rows, sum 5): the highlight goes.
    host.Select({2, 3});
    Trigger(ids::ID_EDIT_EMPHASIZE);
    EXPECT_FALSE(State().m_bHighlight);
    EXPECT_FALSE(doc.HasHighlight());
    EXPECT_FALSE(Action(ids::ID_EDIT_EMPHASIZE).isChecked());

    // One row with sum 2 is a different key, so this sets a highlight again.
    host.Select({2});
    Trigger(ids::ID_EDIT_EMPHASIZE);
    EXPECT_TRUE(doc.GetAt(2)->IsHighlighted());
    Trigger(ids::ID_EDIT_UNDO);
    EXPECT_FALSE(State().m_bHighlight) << "the restored state has no highlight";
    Trigger(ids::ID_EDIT_EMPHASIZE);
    // Undo must also make the remembered key invalid; if it stayed, this second trigger would
    // count as a repeat and remove the highlight.
    EXPECT_TRUE(State().m_bHighlight) << "after the undo the same selection is highlighted again";
    // Build, highlight, removal and highlight make 4; the undone highlight is replaced by the new
    // one and not counted twice.
    EXPECT_EQ(doc.GetHistoryCount(), 4);
}

TEST_F(EditCommandsTest, UndoInInsertModeOnlyLeavesInsertMode)
{
    Build({0, 10, 20});
    // Adds a step that could be undone, so the unchanged count after the first undo shows that the
    // command really held back.
    Click(30, 0);
    host.Select({1});
    Trigger(ids::ID_EDIT_INSERT_BETWEEN);
    ASSERT_TRUE(State().m_bInsertMode);
    Trigger(ids::ID_EDIT_UNDO);
    EXPECT_FALSE(State().m_bInsertMode);
    EXPECT_EQ(doc.GetCount(), 4);
    EXPECT_EQ(host.rows.size(), 4u);
    // Now outside insert mode, the same command takes back the click.
    Trigger(ids::ID_EDIT_UNDO);
    EXPECT_EQ(doc.GetCount(), 3);

    host.Select({1});
    Trigger(ids::ID_EDIT_INSERT_BETWEEN);
    // The point at 30 is available to redo at this moment; the count of 3 shows it was not brought
    // back.
    Trigger(ids::ID_EDIT_REDO);
    EXPECT_FALSE(State().m_bInsertMode);
    EXPECT_EQ(doc.GetCount(), 3) << "redo in insert mode only leaves insert mode too";
}

TEST_F(EditCommandsTest, UndoEmptiesTheStatusBarAndRedoLeavesIt)
{
    Click(0, 0);
    Click(10, 0);
    // The clicks report to the status bar as well, so the record is emptied to count just the
    // command that follows.
    host.calls.clear();
    Trigger(ids::ID_EDIT_UNDO);
    EXPECT_EQ(host.CallCount("ClearPointStatus"), 1);
    EXPECT_EQ(doc.GetCount(), 1);
    EXPECT_EQ(State().m_nLastLength, 0);
    host.calls.clear();
    Trigger(ids::ID_EDIT_REDO);
    EXPECT_EQ(host.CallCount("ClearPointStatus"), 0);
    EXPECT_EQ(doc.GetCount(), 2);
    EXPECT_EQ(RowLengths(), std::vector<int>({0, 10}));
    // The last length follows the restored pattern, as the next step is measured from it.
    EXPECT_EQ(State().m_nLastLength, 10);
}

// A point is held with the right mouse button while both commands are tried. An undo here would
// remove point 1, the very one being moved.
TEST_F(EditCommandsTest, UndoAndRedoWaitWhileAPointIsMoved)
{
    Click(0, 0);
    Click(10, 0);
    Click(20, 0);
    // Leaves one state to redo, so that undo and redo both have something they could do during the
    // move.
    Trigger(ids::ID_EDIT_UNDO);
    ASSERT_EQ(doc.GetCount(), 2);
    Press(10, 0, Qt::RightButton);
    Trigger(ids::ID_EDIT_UNDO);
    EXPECT_EQ(doc.GetCount(), 2);
    Trigger(ids::ID_EDIT_REDO);
    EXPECT_EQ(doc.GetCount(), 2);
    MoveTo(12, 3);
    Release(12, 3, Qt::RightButton);
    // The release still finds its point and moves it from 10 to 12.
    EXPECT_EQ(Lengths(), std::vector<int>({0, 12})) << "the move ends as it began";
    EXPECT_EQ(Widths(), std::vector<int>({0, 3}));
}

// The enabled state of both menu entries is checked at the ends of the history and after a new
// edit.
TEST_F(EditCommandsTest, UndoAndRedoFollowTheHistory)
{
    EXPECT_FALSE(Action(ids::ID_EDIT_UNDO).isEnabled()) << "a new pattern has nothing to undo";
    EXPECT_FALSE(Action(ids::ID_EDIT_REDO).isEnabled());
    Click(0, 0);
    Click(10, 0);
    Click(20, 0);
    EXPECT_TRUE(Action(ids::ID_EDIT_UNDO).isEnabled());
    EXPECT_FALSE(Action(ids::ID_EDIT_REDO).isEnabled());
    Trigger(ids::ID_EDIT_UNDO);
    Trigger(ids::ID_EDIT_UNDO);
    EXPECT_EQ(doc.GetCount(), 1);
    EXPECT_TRUE(Action(ids::ID_EDIT_REDO).isEnabled());
    // The empty pattern before the first click is a state too: three clicks can be undone three
    // times, and only then is undo disabled.
    Trigger(ids::ID_EDIT_UNDO);
    EXPECT_EQ(doc.GetCount(), 0);
    EXPECT_FALSE(Action(ids::ID_EDIT_UNDO).isEnabled());
    Trigger(ids::ID_EDIT_REDO);
    EXPECT_EQ(doc.GetCount(), 1);
    // Made with one state behind and two ahead; the two ahead are given up.
    Click(10, 5);
    EXPECT_FALSE(Action(ids::ID_EDIT_REDO).isEnabled()) << "a new edit drops the undone states";
}

// The loaded pattern is the start of the history, so undo must not lead back to an empty document.
// The first edit after loading can be undone.
TEST_F(EditCommandsTest, AFreshlyLoadedFileOffersNoUndo)
{
    const std::string path = std::string(FABRINO_TEST_DATA_DIR) + "/three_points.stx";
    ASSERT_TRUE(doc.OnOpenDocument(path));
    EXPECT_FALSE(Action(ids::ID_EDIT_UNDO).isEnabled());
    host.Select({1});
    Trigger(ids::ID_EDIT_TURN);
    EXPECT_TRUE(Action(ids::ID_EDIT_UNDO).isEnabled());
}

// Needs neither points nor a selection; the checked mark of the menu entry follows the view state
// both ways.
TEST_F(EditCommandsTest, SpacingTogglesTheSpaceLine)
{
    Trigger(ids::ID_EDIT_SPACING);
    EXPECT_TRUE(State().m_bSpaceLine);
    EXPECT_TRUE(Action(ids::ID_EDIT_SPACING).isChecked());
    Trigger(ids::ID_EDIT_SPACING);
    EXPECT_FALSE(State().m_bSpaceLine);
    EXPECT_FALSE(Action(ids::ID_EDIT_SPACING).isChecked());
}

}  // namespace
