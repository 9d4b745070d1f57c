/*
 * Drives the document's undo history through edits, loads, Undo and Redo, checking the pattern
 * shown, the history size and the position. RecordUndoStep stores the state after an edit, so Undo
 * steps to the snapshot before it. The position is -1 while nothing is undone; after that it
 * counts the snapshots up to the one shown, with 0 for the empty pattern before the first. The
 * last two tests build their own documents to check when Undo and Redo are enabled.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "PatternBuilder.h"
#include "ScriptedHost.h"
#include "document/TrindelDoc.h"

namespace {

// A new pattern edited the way the view does it: change, then record.
struct UndoFixture : ::testing::Test {
    // Declared before doc and so destroyed after it, because doc is given its address.
    ScriptedHost host;
    CTrindelDoc doc;

    UndoFixture()
    {
        doc.SetHost(&host);
        doc.OnNewDocument();
    }
    // On a new pattern the k-th call stores a state of k points. Recording comes last, since a
    // snapshot taken before the append would miss the new point.
    void AddRecorded(int x, int y)
    {
        AppendPoints(doc, {{x, y}});
        doc.RecordUndoStep();
    }
    // Opening a file as the framework does: a new pattern, the read, then
    // the modified flag cleared.
    void Load(const std::vector<PointSpec>& points)
    {
        // A separate document writes the stream, so its points reach doc only through ReadStx and
        // leave nothing in doc's history.
        CTrindelDoc source;
        AppendPoints(source, points);
        std::stringstream file;
        source.WriteStx(file);
        doc.OnNewDocument();
        // A failed ASSERT returns from Load only; the calling test goes on.
        ASSERT_TRUE(doc.ReadStx(file));
        doc.SetModifiedFlag(false);
    }
    // Meant for a history of recorded edits, where each Undo lowers the position until CanUndo
    // turns false and ends the loop.
    int UndoAll()
    {
        int steps = 0;
        while (doc.CanUndo()) {
            doc.Undo();
            ++steps;
        }
        return steps;
    }
};

using UndoHistory = UndoFixture;

TEST_F(UndoHistory, EmptyPatternIsNeverStored)
{
    doc.PushUndoState();
    EXPECT_EQ(doc.GetHistoryCount(), 0);
    EXPECT_EQ(doc.m_bPreviewDirty, 0);
    EXPECT_FALSE(doc.CanUndo());
    EXPECT_FALSE(doc.CanRedo());
}

TEST_F(UndoHistory, NewPatternUndoesBackToNothingAndRedoes)
{
    AddRecorded(0, 0);
    AddRecorded(1, 10);
    AddRecorded(2, 20);

    std::vector<size_t> counts;
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(doc.CanUndo()) << "undo " << i + 1;
        doc.Undo();
        counts.push_back(static_cast<size_t>(doc.GetCount()));
    }
    // Three snapshots allow three undos, because position 0, the empty pattern, lies before the
    // first of them.
    EXPECT_EQ(counts, (std::vector<size_t>{2, 1, 0}));
    EXPECT_FALSE(doc.CanUndo());
    doc.Undo();
    EXPECT_EQ(doc.GetCount(), 0) << "a fourth undo does nothing";
    EXPECT_EQ(doc.GetUndoPos(), 0);

    ASSERT_TRUE(doc.CanRedo());
    doc.Redo();
    EXPECT_EQ(PointsOf(doc), (std::vector<PointSpec>{{0, 0}}));
    doc.Redo();
    doc.Redo();
    EXPECT_EQ(LengthsOf(doc), (std::vector<int>{0, 10, 20}));
    EXPECT_FALSE(doc.CanRedo());
    doc.Redo();
    EXPECT_EQ(doc.GetCount(), 3) << "redo at the newest state does nothing";
}

// Load never calls RecordUndoStep: the one snapshot comes from reading the file.
TEST_F(UndoHistory, LoadedFileIsTheFirstStateAndCannotBeUndone)
{
    Load({{0, 0}, {1, 10}, {2, 20}});
    EXPECT_EQ(doc.GetHistoryCount(), 1);
    EXPECT_FALSE(doc.CanUndo());
}

// A settings change after loading marks the document modified, which enables
// Undo on the one loaded state. That undo has nothing to show; it must not
// lose the loaded state, or the next edit could never be undone.
TEST_F(UndoHistory, UndoWithNothingBeforeTheLoadKeepsTheLoadedState)
{
    Load({{0, 0}, {1, 10}, {2, 20}});
    doc.SetModifiedFlag(true);
    ASSERT_TRUE(doc.CanUndo());
    doc.Undo();
    EXPECT_EQ(LengthsOf(doc), (std::vector<int>{0, 10, 20}));
    EXPECT_EQ(doc.GetUndoPos(), -1);

    AddRecorded(3, 25);
    // Two states, the loaded one and the edit. Had the refused undo moved the position to 0,
    // recording would have dropped the loaded state and left one.
    EXPECT_EQ(doc.GetHistoryCount(), 2);
    doc.Undo();
    EXPECT_EQ(LengthsOf(doc), (std::vector<int>{0, 10, 20}));
}

// One point at position 1 looks like the first click on a new pattern, so Undo may go on to
// position 0. A longer loaded pattern stops at position 1.
TEST_F(UndoHistory, OnePointFileCountsAsAStartFromNothing)
{
    Load({{4, 0}});
    AddRecorded(5, 10);
    ASSERT_TRUE(doc.CanUndo());
    doc.Undo();
    EXPECT_EQ(PointsOf(doc), (std::vector<PointSpec>{{4, 0}}));
    ASSERT_TRUE(doc.CanUndo());
    doc.Undo();
    EXPECT_EQ(doc.GetCount(), 0);
    doc.Redo();
    EXPECT_EQ(PointsOf(doc), (std::vector<PointSpec>{{4, 0}}));
}

// An empty pattern is never stored, so the newest snapshot of a pattern
// emptied by an edit is the state before that edit, and Undo shows it.
TEST_F(UndoHistory, UndoAfterDeletingEveryPointBringsBackTheLastPattern)
{
    AddRecorded(0, 0);
    AddRecorded(1, 10);
    doc.DeletePoint(1);
    doc.RecordUndoStep();
    doc.DeletePoint(0);
    doc.RecordUndoStep();
    ASSERT_EQ(doc.GetCount(), 0);
    ASSERT_TRUE(doc.CanUndo());
    doc.Undo();
    // The snapshots hold one, two and one points; recording the emptied pattern added none. The
    // first Undo therefore shows the third and newest snapshot, which leaves nothing to redo, and
    // the next one shows the second.
    EXPECT_EQ(PointsOf(doc), (std::vector<PointSpec>{{0, 0}}));
    EXPECT_FALSE(doc.CanRedo());
    doc.Undo();
    EXPECT_EQ(LengthsOf(doc), (std::vector<int>{0, 10}));
    doc.Redo();
    EXPECT_EQ(PointsOf(doc), (std::vector<PointSpec>{{0, 0}}));
}

TEST_F(UndoHistory, UndoAfterCuttingAllOfALoadedFileBringsItBack)
{
    Load({{0, 0}, {1, 10}, {2, 20}});
    host.Select({0, 1, 2});
    ASSERT_TRUE(doc.CutSelection());
    doc.RecordUndoStep();
    ASSERT_TRUE(doc.CanUndo());
    doc.Undo();
    EXPECT_EQ(LengthsOf(doc), (std::vector<int>{0, 10, 20}));
}

TEST_F(UndoHistory, HundredFiftyEditsGoHundredStepsBack)
{
    for (int i = 0; i < 150; ++i) {
        AddRecorded(0, i);
        // The limit is the current state plus 100 older ones to go back to.
        ASSERT_LE(doc.GetHistoryCount(), 101);
    }
    EXPECT_EQ(doc.GetHistoryCount(), 101);
    // State k has k points, so states 50 to 150 remain. After 100 undos the position is 1, and
    // Undo stops there because the pattern has 50 points, not one.
    EXPECT_EQ(UndoAll(), 100);
    EXPECT_EQ(doc.GetCount(), 50) << "the oldest kept state: 50 points";
    EXPECT_EQ(doc.GetUndoPos(), 1);
}

TEST_F(UndoHistory, NewEditAfterUndoDropsTheUndoneStates)
{
    AddRecorded(0, 0);
    AddRecorded(1, 10);
    AddRecorded(2, 20);
    doc.Undo();
    doc.Undo();
    EXPECT_EQ(doc.GetUndoPos(), 1);
    // Recording at position 1 drops the second and third states and stores this one as the new
    // second, so the count is 2 and the position returns to -1.
    AddRecorded(5, 5);
    EXPECT_EQ(doc.GetUndoPos(), -1);
    EXPECT_EQ(doc.GetHistoryCount(), 2);
    EXPECT_FALSE(doc.CanRedo());
    doc.Undo();
    EXPECT_EQ(PointsOf(doc), (std::vector<PointSpec>{{0, 0}}));
}

TEST_F(UndoHistory, DiscardRedoAtTheNewestStateKeepsEverything)
{
    AddRecorded(0, 0);
    AddRecorded(1, 10);
    // Position -1 has to mean that there is nothing to drop, not a place to cut the history at.
    doc.DiscardRedo();
    EXPECT_EQ(doc.GetHistoryCount(), 2);
    EXPECT_EQ(doc.GetUndoPos(), -1);
}

TEST_F(UndoHistory, SnapshotKeepsEveryMemberIncludingHighlightAndSign)
{
    // The values reach for the edges: negative width and length, tensions 0 and 255, and markers
    // with and without the highlight bit. A tension kept in a signed byte would bring 255 back as
    // -1.
    const std::vector<PointSpec> points = {
        {0, 0, 0, kStartMarker | kHighlightBit}, {-22, -100, 100, kLoopMarker}, {22, 1850, 255, kHighlightBit},
        {7, 31, 26, kEndMarker}};
    AppendPoints(doc, points);
    doc.RecordUndoStep();
    // A later state is needed so that Undo really restores the points from their snapshot.
    AddRecorded(1, 40);
    doc.Undo();
    EXPECT_EQ(PointsOf(doc), points);
}

TEST_F(UndoHistory, AttributeIsStoredIn16BitsAndComesBackSignExtended)
{
    // 0x1FFFF keeps its low 16 bits, 0xFFFF, which sign-extend to -1. 0x7103 has bit 15 clear and
    // returns unchanged.
    AppendPoints(doc, {{0, 0, 26, 0x1FFFF}, {1, 2, 26, 0x7103}});
    doc.RecordUndoStep();
    AddRecorded(1, 40);
    doc.Undo();
    EXPECT_EQ(doc.GetAt(0)->m_nAttribute, -1);
    EXPECT_EQ(doc.GetAt(1)->m_nAttribute, 0x7103);
}

TEST_F(UndoHistory, HighlightIsPartOfTheState)
{
    AddRecorded(0, 0);
    AddRecorded(1, 10);
    host.Select({1});
    ASSERT_TRUE(doc.HighlightSelection());
    doc.RecordUndoStep();
    doc.Undo();
    EXPECT_FALSE(doc.HasHighlight());
    doc.Redo();
    EXPECT_TRUE(doc.GetAt(1)->IsHighlighted());
}

TEST_F(UndoHistory, UnrecordedTensionChangeIsReplacedByTheStoredStates)
{
    AddRecorded(0, 0);
    AddRecorded(1, 10);
    // Neither change is recorded, so both snapshots still hold tension 26, while the header keeps
    // its 70 through Undo and Redo.
    doc.m_header.byThreadTension = 70;
    doc.SetAllTensions(70);
    doc.Undo();
    EXPECT_EQ(PointsOf(doc), (std::vector<PointSpec>{{0, 0}}));
    EXPECT_EQ(doc.m_header.byThreadTension, 70) << "settings are not part of the history";
    doc.Redo();
    EXPECT_EQ(PointsOf(doc), (std::vector<PointSpec>{{0, 0}, {1, 10}})) << "the recorded tension 26";
}

TEST_F(UndoHistory, RestoringMarksTheDocumentAndThePreview)
{
    AddRecorded(0, 0);
    AddRecorded(1, 10);
    // The edits may have set both flags already, so they are cleared before each step to show that
    // the restore sets them.
    doc.SetModifiedFlag(false);
    doc.m_bPreviewDirty = 0;
    doc.Undo();
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(doc.m_bPreviewDirty, 1);
    doc.SetModifiedFlag(false);
    doc.m_bPreviewDirty = 0;
    doc.Redo();
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(doc.m_bPreviewDirty, 1);
}

TEST_F(UndoHistory, UndoOnAnEmptyHistoryDoesNothing)
{
    // Appended without recording: with no snapshot to show, Undo must leave these points alone.
    AppendPoints(doc, {{0, 0}, {1, 1}});
    doc.Undo();
    EXPECT_EQ(doc.GetCount(), 2);
    EXPECT_EQ(doc.GetUndoPos(), -1);
    doc.Redo();
    EXPECT_EQ(doc.GetCount(), 2);
}

TEST_F(UndoHistory, NewPatternEmptiesTheHistory)
{
    AddRecorded(0, 0);
    AddRecorded(1, 10);
    // Moves the position off -1, so that the check below proves OnNewDocument resets it.
    doc.Undo();
    doc.OnNewDocument();
    EXPECT_EQ(doc.GetHistoryCount(), 0);
    EXPECT_EQ(doc.GetUndoPos(), -1);
    EXPECT_FALSE(doc.CanUndo());
    EXPECT_FALSE(doc.CanRedo());
}

// The enable rules, by history size n, position p, point count and the
// modified flag.
TEST(UndoRedoEnabled, FollowsPositionCountAndModifiedFlag)
{
    struct Case {
        int snapshots;
        int undos;        // undo steps taken after recording
        bool modified;
        bool canUndo;
        bool canRedo;
    };
    const Case cases[] = {
        {0, 0, true, false, false},
        {1, 0, false, false, false},   // a freshly loaded file
        {1, 0, true, true, false},
        {2, 0, false, true, false},
        {3, 1, true, true, true},      // p = 2, two points
        {3, 2, true, true, true},      // p = 1, one point
        {3, 3, true, false, true},     // p = 0, empty pattern
    };
    for (const Case& c : cases) {
        ScriptedHost host;
        CTrindelDoc doc;
        doc.SetHost(&host);
        doc.OnNewDocument();
        for (int i = 0; i < c.snapshots; ++i) {
            AppendPoints(doc, {{0, i}});
            doc.RecordUndoStep();
        }
        for (int i = 0; i < c.undos; ++i)
            doc.Undo();
        // Set last, because Undo itself marks the document modified.
        doc.SetModifiedFlag(c.modified);
        const std::string what = std::to_string(c.snapshots) + " snapshots, " + std::to_string(c.undos) + " undos";
        EXPECT_EQ(doc.CanUndo(), c.canUndo) << what;
        EXPECT_EQ(doc.CanRedo(), c.canRedo) << what;
    }
}

TEST(UndoRedoEnabled, UndoNeedsPositionAboveOneUnlessOnePointIsLeft)
{
    ScriptedHost host;
    CTrindelDoc doc;
    doc.SetHost(&host);
    doc.OnNewDocument();
    // The first snapshot already has three points, so position 1 is reached without the single
    // point that would allow one more undo.
    AppendPoints(doc, {{0, 0}, {1, 1}, {2, 2}});
    doc.RecordUndoStep();
    AppendPoints(doc, {{3, 3}});
    doc.RecordUndoStep();
    doc.Undo();
    EXPECT_EQ(doc.GetUndoPos(), 1);
    EXPECT_EQ(doc.GetCount(), 3);
    EXPECT_FALSE(doc.CanUndo()) << "three points at position 1: nothing older to show";
}

}  // namespace
