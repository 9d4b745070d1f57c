/*
 * Exercises the editing operations of CTrindelDoc by building a small pattern, running one or more
 * operations and reading the points back as plain values. Lengths are absolute positions along the
 * pattern, so most expectations turn on which later points shift and which keep their place.
 * AppendLengths gives the points of a fresh pattern their own position as width, and the widths
 * left after an edit therefore tell which points survived. Operations on a selection ask the
 * scripted host for the rows, so the host has to be attached and its rows chosen before the call.
 * Where a clean modified flag matters, it is reset after the points are in.
 */
#include <gtest/gtest.h>

#include "PatternBuilder.h"
#include "ScriptedHost.h"
#include "document/TrindelDoc.h"

namespace {

using Lengths = std::vector<int>;

// A document wired to a scripted window, unmodified, with the given lengths.
struct EditFixture : ::testing::Test {
    // Declared before the document and so destroyed after it: the pointer handed to SetHost stays
    // valid for as long as the document exists.
    ScriptedHost host;
    CTrindelDoc doc;

    // The flag is cleared last because adding points marks the document modified; cleared earlier,
    // a later check of IsModified would say nothing about the operation under test.
    void Start(const Lengths& lengths)
    {
        doc.SetHost(&host);
        AppendLengths(doc, lengths);
        doc.SetModifiedFlag(false);
    }
};

using DeletePointTest = EditFixture;

// Deleting a point takes its step to the successor out of the pattern. In {0, 10, 25, 40} without
// point 1 that step is 15, so 25 becomes 10 and 40 becomes 25. Deleting point 0 of {0, 10, 25}
// removes a step of 10 and the pattern again begins at 0. The last point has no successor, so
// nothing shifts.
TEST_F(DeletePointTest, SuccessorTakesTheDeletedPlaceAndLaterStepsStay)
{
    struct Case {
        Lengths before;
        int index;
        Lengths after;
        std::vector<int> widths;
    };
    // The widths show which point went: {0, 2, 3} can only be the old points 0, 2 and 3, while the
    // lengths alone could also come from dropping the last point.
    const Case cases[] = {
        {{0, 10, 25, 40}, 1, {0, 10, 25}, {0, 2, 3}},
        {{0, 10, 25}, 0, {0, 15}, {1, 2}},
        {{0, 10, 25}, 2, {0, 10}, {0, 1}},
        {{0}, 0, {}, {}},
    };
    for (const Case& c : cases) {
        CTrindelDoc fresh;
        AppendLengths(fresh, c.before);
        fresh.SetModifiedFlag(false);
        fresh.DeletePoint(c.index);
        EXPECT_EQ(LengthsOf(fresh), c.after) << "deleting " << c.index;
        EXPECT_EQ(WidthsOf(fresh), c.widths) << "deleting " << c.index;
        EXPECT_TRUE(fresh.IsModified());
    }
}

// Both the first index past the end and a negative one are ignored without setting the modified
// flag, and point 0 of an empty pattern counts as out of range too.
TEST_F(DeletePointTest, IndexThatIsNotAPointChangesNothing)
{
    Start({0, 10, 25});
    for (int index : {-1, 3, 1000}) {
        doc.DeletePoint(index);
        EXPECT_EQ(LengthsOf(doc), (Lengths{0, 10, 25})) << index;
    }
    EXPECT_FALSE(doc.IsModified());
    CTrindelDoc empty;
    empty.DeletePoint(0);
    EXPECT_EQ(empty.GetCount(), 0);
}

using InsertPointTest = EditFixture;

// The second argument is the shift for the later points and also the new point's own length. It
// isn't added to the point before: after the point at 10 the new one stands at 5, not 15, while
// the old 20 moves to 25.
TEST_F(InsertPointTest, NewPointAndEveryLaterPointMoveByTheShift)
{
    Start({0, 10, 20});
    CStitch* inserted = doc.InsertPointAfter(1, 5);
    ASSERT_NE(inserted, nullptr);
    // The returned pointer is the element now in the list, not a detached copy, so a caller can
    // fill in width, tension and attribute through it.
    EXPECT_EQ(doc.GetAt(2), inserted);
    EXPECT_EQ(LengthsOf(doc), (Lengths{0, 10, 5, 25}));
    EXPECT_EQ(inserted->m_nX, 0);
    EXPECT_EQ(inserted->m_nTension, 0);
    EXPECT_EQ(inserted->m_nAttribute, 0);
    EXPECT_TRUE(doc.IsModified());

    // Inserting after the last point is allowed. Nothing follows to be shifted, and the new point
    // simply gets length 7.
    ASSERT_NE(doc.InsertPointAfter(3, 7), nullptr);
    EXPECT_EQ(LengthsOf(doc), (Lengths{0, 10, 5, 25, 7}));
}

// Index 2 is the count of this pattern, so appending means passing the last valid index, here 1,
// and not the count.
TEST_F(InsertPointTest, IndexThatIsNotAPointInsertsNothing)
{
    Start({0, 10});
    EXPECT_EQ(doc.InsertPointAfter(-1, 3), nullptr);
    EXPECT_EQ(doc.InsertPointAfter(2, 3), nullptr);
    EXPECT_EQ(LengthsOf(doc), (Lengths{0, 10}));
    EXPECT_FALSE(doc.IsModified());
}

// A step may be at most 30 either way, and exactly 30 passes. Each step is measured from the
// predecessor as already corrected: in {0, 40, 100} the 40 becomes 30, the next step is then 70
// and 100 becomes 60. In {0, 40, 50} the corrected 30 leaves a step of only 20, so 50 stays. The
// result tells whether a point was moved.
TEST(LimitFeeds, OnlyTheOffendingPointMoves)
{
    struct Case {
        Lengths before;
        bool moved;
        Lengths after;
    };
    // In the {5, 40} row the first point keeps its 5 but is measured as 0, which is why the second
    // ends at 30 and not at 35.
    const Case cases[] = {
        {{0, 40, 50}, true, {0, 30, 50}},
        {{0, 30, 60}, false, {0, 30, 60}},
        {{0, -40, -50}, true, {0, -30, -50}},
        {{0, 40, 100}, true, {0, 30, 60}},
        {{0, 10, -25}, true, {0, 10, -20}},
        {{5, 40}, true, {5, 30}},   // the first point counts as 0
        {{}, false, {}},
        {{0}, false, {0}},
    };
    for (const Case& c : cases) {
        CTrindelDoc doc;
        AppendLengths(doc, c.before);
        doc.SetModifiedFlag(false);
        EXPECT_EQ(doc.LimitFeeds(), c.moved) << ::testing::PrintToString(c.before);
        EXPECT_EQ(LengthsOf(doc), c.after) << ::testing::PrintToString(c.before);
        EXPECT_FALSE(doc.IsModified()) << "the caller sets the modified flag";
    }
}

// Lengths are reflected inside the range as first + last - length, so with 10 and 20 at the ends
// the 12 becomes 18. Width and tension travel with the reflected point, whereas the attribute
// stays at its position: the Start marker is still at position 1 although the point there now has
// width 3.
TEST(MirrorVertical, TurnsTheRangeBackToFrontKeepingItsExtent)
{
    CTrindelDoc doc;
    AppendPoints(doc, {{0, 0}, {1, 10, 11, kStartMarker}, {2, 12, 12}, {3, 20, 13, kHighlightBit}, {4, 25}});
    doc.SetModifiedFlag(false);
    doc.MirrorVertical(1, 3);
    const std::vector<PointSpec> expected = {
        {0, 0}, {3, 10, 13, kStartMarker}, {2, 18, 12}, {1, 20, 11, kHighlightBit}, {4, 25}};
    EXPECT_EQ(PointsOf(doc), expected);
    EXPECT_TRUE(doc.IsModified());
}

// Only the upper bound is cut to the list. A negative first position, a first position past the
// end and a reversed range leave the lengths as they were. Had -1..2 been cut to 0..2, the 10
// would have become 2.
TEST(MirrorVertical, PositionsPastTheEndAreNotPartOfTheRange)
{
    struct Case {
        int first;
        int last;
        Lengths after;
    };
    const Case cases[] = {
        {2, 9, {0, 10, 12, 20}},   // range cut at the last point: 2..3 mirrored
        {4, 6, {0, 10, 12, 20}},
        {-1, 2, {0, 10, 12, 20}},
        {3, 1, {0, 10, 12, 20}},
        {1, 3, {0, 10, 18, 20}},
    };
    for (const Case& c : cases) {
        CTrindelDoc doc;
        AppendLengths(doc, {0, 10, 12, 20});
        doc.MirrorVertical(c.first, c.last);
        EXPECT_EQ(LengthsOf(doc), c.after) << c.first << ".." << c.last;
    }
    // Reflecting 12 and 20 into each other gives the same lengths again, so the first table row
    // can't show that anything happened. The swapped widths 3 and 2 do.
    CTrindelDoc doc;
    AppendLengths(doc, {0, 10, 12, 20});
    doc.MirrorVertical(2, 9);
    EXPECT_EQ(WidthsOf(doc), (std::vector<int>{0, 1, 3, 2}));
}

using MirrorHorizontalTest = EditFixture;

// Only the sign of the width changes; lengths stay, so no later point has to move.
TEST_F(MirrorHorizontalTest, NegatesTheSelectedWidthsAndMarksTheDocument)
{
    Start({0, 10, 20, 30});
    host.Select({1, 3});
    ASSERT_TRUE(doc.MirrorHorizontalSelection());
    EXPECT_EQ(WidthsOf(doc), (std::vector<int>{0, -1, 2, -3}));
    EXPECT_EQ(LengthsOf(doc), (Lengths{0, 10, 20, 30}));
    EXPECT_TRUE(doc.IsModified());
}

TEST_F(MirrorHorizontalTest, WithoutSelectionNothingHappens)
{
    Start({0, 10});
    EXPECT_FALSE(doc.MirrorHorizontalSelection());
    EXPECT_EQ(WidthsOf(doc), (std::vector<int>{0, 1}));
    EXPECT_FALSE(doc.IsModified());
}

// A row without a point doesn't fail the call: row 2 is still negated and the result is true.
// CopySelection and HighlightSelection treat such a row as a failure.
TEST_F(MirrorHorizontalTest, RowsBeyondTheListAreSkipped)
{
    Start({0, 10, 20});
    host.Select({2, 5});
    EXPECT_TRUE(doc.MirrorHorizontalSelection());
    EXPECT_EQ(WidthsOf(doc), (std::vector<int>{0, 1, -2}));
}

TEST(MovePoint, SetsTheCoordinatesOfThatPointOnly)
{
    CTrindelDoc doc;
    AppendLengths(doc, {0, 10});
    doc.SetModifiedFlag(false);
    doc.MovePoint(1, -7, 14);
    EXPECT_EQ(PointsOf(doc)[1], (PointSpec{-7, 14}));
    EXPECT_TRUE(doc.IsModified());
    doc.SetModifiedFlag(false);
    doc.MovePoint(2, 1, 1);
    doc.MovePoint(-1, 1, 1);
    EXPECT_FALSE(doc.IsModified());
}

using SetMarkerTest = EditFixture;

// Setting a marker first takes it away from the point that holds it, then gives it to the target,
// unless the target was the holder, in which case it is just removed. A point carries one marker
// at a time, so Loop on the Start point replaces Start. The highlight bit is kept apart from the
// marker and survives on both points.
TEST_F(SetMarkerTest, MovesTogglesAndReplacesMarkers)
{
    struct Case {
        const char* what;
        std::vector<int> attributes;
        int row;
        int marker;
        std::vector<int> expected;
    };
    const int S = kStartMarker, L = kLoopMarker, E = kEndMarker, H = kHighlightBit;
    const Case cases[] = {
        {"Start on the Start point removes it", {S, 0, 0}, 0, S, {0, 0, 0}},
        {"Start on another point moves it", {S, 0, 0}, 2, S, {0, 0, S}},
        {"Loop on the Start point replaces Start", {S, 0, E}, 0, L, {L, 0, E}},
        {"the highlight bit stays", {S | H, H, 0}, 1, S, {H, S | H, 0}},
        {"a marker counted without the highlight", {0, E | H, 0}, 0, E, {E, H, 0}},
        {"the first selected row is the target", {0, 0, 0}, 1, E, {0, E, 0}},
    };
    for (const Case& c : cases) {
        ScriptedHost h;
        CTrindelDoc d;
        d.SetHost(&h);
        for (size_t i = 0; i < c.attributes.size(); ++i)
            AppendPoints(d, {{0, static_cast<int>(i) * 10, 26, c.attributes[i]}});
        // The pane needs its rows before the marker is set, because the test later compares the
        // attribute cells with the points, one row for each.
        d.RefillPointList();
        d.SetModifiedFlag(false);
        // Row 2 is selected along with the case's row so that the target is seen to be the first
        // selected row and not the last.
        h.Select({c.row, 2});
        ASSERT_TRUE(d.SetMarker(c.marker)) << c.what;
        std::vector<int> attributes, rowAttributes;
        for (const auto& p : PointsOf(d))
            attributes.push_back(p.attribute);
        for (const auto& r : h.rows)
            rowAttributes.push_back(r.attribute);
        EXPECT_EQ(attributes, c.expected) << c.what;
        EXPECT_EQ(rowAttributes, c.expected) << c.what << ": the list pane's attribute cells";
        // SetMarker leaves the flag to its caller, even when markers moved.
        EXPECT_FALSE(d.IsModified()) << c.what;
    }
}

// The argument has to be exactly one marker value. A marker combined with the highlight bit is
// refused as well, and a refused call doesn't touch the pane either.
TEST_F(SetMarkerTest, WithoutSelectionOrWithAnUnknownMarkerNothingChanges)
{
    Start({0, 10});
    EXPECT_FALSE(doc.SetMarker(kStartMarker));
    host.Select({1});
    EXPECT_FALSE(doc.SetMarker(0));
    EXPECT_FALSE(doc.SetMarker(4));
    EXPECT_FALSE(doc.SetMarker(kHighlightBit | kStartMarker));
    EXPECT_EQ(doc.GetAt(0)->m_nAttribute, 0);
    EXPECT_EQ(doc.GetAt(1)->m_nAttribute, 0);
    EXPECT_EQ(host.CallCount("SetRowAttribute"), 0);
}

// The old marker is cleared before the target row is looked up, so a row without a point loses the
// marker altogether, yet the call reports success.
TEST_F(SetMarkerTest, SelectedRowBeyondTheListOnlyClearsTheMarker)
{
    Start({0, 10});
    doc.GetAt(0)->m_nAttribute = kStartMarker;
    host.Select({7});
    EXPECT_TRUE(doc.SetMarker(kStartMarker));
    EXPECT_EQ(doc.GetAt(0)->m_nAttribute, 0);
    EXPECT_EQ(doc.GetAt(1)->m_nAttribute, 0);
}

// The start lock adds three points after the first, at +6, +3 and 0 from it, the last carrying
// Start. The end lock turns the last point into Loop and adds four: one at the same place, then +6
// with End, +3 and 0. Three points thus become ten. The added points take width and tension from
// the end they lock.
TEST(AddLockStitches, LocksAnUnmarkedPatternAtBothEnds)
{
    CTrindelDoc doc;
    AppendPoints(doc, {{0, 0, 20}, {2, 10, 21}, {0, 20, 22}});
    doc.SetModifiedFlag(false);
    ASSERT_TRUE(doc.AddLockStitches());
    const int S = kStartMarker, L = kLoopMarker, E = kEndMarker;
    const std::vector<PointSpec> expected = {
        {0, 0, 20},  {0, 6, 20},  {0, 3, 20},     {0, 0, 20, S}, {2, 10, 21},
        {0, 20, 22, L}, {0, 20, 22}, {0, 26, 22, E}, {0, 23, 22},   {0, 20, 22}};
    EXPECT_EQ(PointsOf(doc), expected);
    EXPECT_TRUE(doc.IsModified());
    // The End marker sits on the +6 point and two lock points follow it, so a locked pattern has
    // points after its End by design.
    EXPECT_TRUE(doc.HasPointsAfterEnd());
}

// Each end is judged on its own: Start on the first point or End on the last one means that this
// end is left alone. The call answers true even when neither end needed a lock, so the result
// doesn't tell whether points were added.
TEST(AddLockStitches, EachEndByItsMarkers)
{
    const int S = kStartMarker, L = kLoopMarker, E = kEndMarker;
    struct Case {
        const char* what;
        std::vector<PointSpec> before;
        std::vector<PointSpec> after;
    };
    // With a Loop point already present but not last, no second Loop is set. The last point gives
    // way to four points in its place, so three points become six: 15 turns into 15, 21 with End,
    // 18 and 15.
    const Case cases[] = {
        {"Start first and End last: nothing changes",
         {{0, 0, 26, S}, {1, 10}, {2, 20, 26, E}},
         {{0, 0, 26, S}, {1, 10}, {2, 20, 26, E}}},
        {"Start first, no end: only the end lock",
         {{0, 0, 26, S}, {3, 10, 30}},
         {{0, 0, 26, S}, {3, 10, 30, L}, {3, 10, 30}, {3, 16, 30, E}, {3, 13, 30}, {3, 10, 30}}},
        {"a last Loop point stays and gets the End after it",
         {{0, 0, 26, S}, {3, 10, 30, L}},
         {{0, 0, 26, S}, {3, 10, 30, L}, {3, 10, 30}, {3, 16, 30, E}, {3, 13, 30}, {3, 10, 30}}},
        {"points after the last Loop point: the last one is replaced",
         {{0, 0, 26, S}, {3, 10, 30, L}, {4, 15, 31}},
         {{0, 0, 26, S}, {3, 10, 30, L}, {4, 15, 31}, {4, 21, 31, E}, {4, 18, 31}, {4, 15, 31}}},
        {"End last, no Start: only the start lock, from the first point's width",
         {{5, 0, 40}, {1, 10}, {2, 20, 26, E}},
         {{5, 0, 40}, {5, 6, 40}, {5, 3, 40}, {5, 0, 40, S}, {1, 10}, {2, 20, 26, E}}},
    };
    for (const Case& c : cases) {
        CTrindelDoc doc;
        AppendPoints(doc, c.before);
        EXPECT_TRUE(doc.AddLockStitches()) << c.what;
        EXPECT_EQ(PointsOf(doc), c.after) << c.what;
    }
}

TEST(AddLockStitches, EmptyPatternIsRefused)
{
    CTrindelDoc doc;
    EXPECT_FALSE(doc.AddLockStitches());
    EXPECT_EQ(doc.GetCount(), 0);
    EXPECT_FALSE(doc.IsModified());
}

// Setting the tension leaves the modified flag alone, so a caller that wants the change noticed
// has to set it.
TEST(SetAllTensions, EveryPointTakesTheTension)
{
    CTrindelDoc doc;
    AppendPoints(doc, {{0, 0, 10}, {1, 5, 90}});
    doc.SetModifiedFlag(false);
    doc.SetAllTensions(55);
    for (const auto& p : PointsOf(doc))
        EXPECT_EQ(p.tension, 55);
    EXPECT_FALSE(doc.IsModified());
}

using CopyPasteTest = EditFixture;

// The buffer holds steps, not lengths. The first is measured from the point before it in the list
// (10 - 5 = 5), each further one from the previously copied point (25 - 10 = 15), so gaps in the
// selection are kept as distance. Pasting adds the steps up from the target and moves the later
// points by their sum, here 20.
TEST_F(CopyPasteTest, CopyStoresStepsAndPasteRebuildsThemAfterTheTarget)
{
    Start({0, 5, 10, 15, 20, 25});
    doc.GetAt(2)->m_nAttribute = kLoopMarker | kHighlightBit;
    doc.GetAt(5)->m_nTension = 80;
    host.Select({2, 5});
    ASSERT_TRUE(doc.CopySelection());
    ASSERT_EQ(doc.GetCopyCount(), 2);
    const stNeedlePoint* buffer = doc.GetCopyBuffer();
    EXPECT_EQ(buffer[0].x, 2);
    EXPECT_EQ(buffer[0].y, 5);
    EXPECT_EQ(buffer[0].index, 2);
    EXPECT_EQ(buffer[0].attribute, kLoopMarker | kHighlightBit);
    EXPECT_EQ(buffer[1].y, 15);
    EXPECT_EQ(buffer[1].tension, 80);
    EXPECT_EQ(buffer[1].index, 5);
    EXPECT_FALSE(doc.IsModified()) << "copying does not change the pattern";

    // Pasted points take the header's tension, 33, in place of the copied 80, and come without the
    // copied marker and highlight. A pattern thereby doesn't end up with two Loop points through a
    // paste.
    doc.m_header.byThreadTension = 33;
    host.Select({0});
    EXPECT_EQ(doc.PasteAfterSelection(), 2);
    const std::vector<PointSpec> expected = {
        {0, 0}, {2, 5, 33}, {5, 20, 33}, {1, 25}, {2, 30, 26, kLoopMarker | kHighlightBit},
        {3, 35}, {4, 40}, {5, 45, 80}};
    EXPECT_EQ(PointsOf(doc), expected);
    EXPECT_TRUE(doc.IsModified());
}

// The limit is 30 length units in either direction. It applies to the stored step only; the next
// step is still measured from the real length, so the distance cut off is lost and not carried
// over.
TEST_F(CopyPasteTest, CopiedStepsAreLimitedToFiveMillimetres)
{
    Start({0, 40, 45, 100, 20});
    host.Select({1, 3, 4});
    ASSERT_TRUE(doc.CopySelection());
    const stNeedlePoint* buffer = doc.GetCopyBuffer();
    EXPECT_EQ(buffer[0].y, 30);    // 40 from point 0
    EXPECT_EQ(buffer[1].y, 30);    // 60 from point 1's actual length
    EXPECT_EQ(buffer[2].y, -30);   // -80 from point 3's actual length
    host.Select({0});
    ASSERT_TRUE(doc.CopySelection());
    EXPECT_EQ(doc.GetCopyBuffer()[0].y, 0) << "row 0 is measured from length 0";
}

// The first copied step is 0 because row 0 was copied, so the first pasted point lands on the
// target's own length, 10, and the second at 20.
TEST_F(CopyPasteTest, PasteAfterTheLastPoint)
{
    Start({0, 10});
    host.Select({0, 1});
    ASSERT_TRUE(doc.CopySelection());
    host.Select({1});
    EXPECT_EQ(doc.PasteAfterSelection(), 2);
    EXPECT_EQ(LengthsOf(doc), (Lengths{0, 10, 10, 20}));
}

// The two refusals have their own codes: -2 for an empty buffer, -1 when the selection isn't
// exactly one row that has a point. A failed copy also discards what was copied before, so a later
// paste answers -2 and not old points.
TEST_F(CopyPasteTest, RefusalsLeaveThePointsAlone)
{
    Start({0, 10, 20});
    host.Select({1});
    EXPECT_EQ(doc.PasteAfterSelection(), -2) << "nothing was ever copied";

    host.Select({0, 1});
    ASSERT_TRUE(doc.CopySelection());
    EXPECT_EQ(doc.PasteAfterSelection(), -1) << "two rows selected";
    host.Select({});
    EXPECT_EQ(doc.PasteAfterSelection(), -1) << "no row selected";
    host.Select({3});
    EXPECT_EQ(doc.PasteAfterSelection(), -1) << "the selected row has no point";

    host.Select({});
    EXPECT_FALSE(doc.CopySelection());
    EXPECT_EQ(doc.GetCopyCount(), 0) << "a copy without selection empties the buffer";
    host.Select({1});
    EXPECT_EQ(doc.PasteAfterSelection(), -2);

    EXPECT_EQ(LengthsOf(doc), (Lengths{0, 10, 20}));
    EXPECT_FALSE(doc.IsModified());
}

// The copy is all or nothing: rows 1 and 2 are valid, but row 3 has no point and the buffer ends
// up empty, losing the earlier copy of two points.
TEST_F(CopyPasteTest, SelectedRowWithoutAPointFailsTheCopy)
{
    Start({0, 10, 20});
    host.Select({1, 2});
    ASSERT_TRUE(doc.CopySelection());
    host.Select({1, 2, 3});
    EXPECT_FALSE(doc.CopySelection());
    EXPECT_EQ(doc.GetCopyCount(), 0);
    host.Select({-4});
    EXPECT_FALSE(doc.CopySelection());
}

// The buffer belongs to the document object and not to the pattern in it. This allows copying from
// one pattern into the next, as long as the same object is reused.
TEST_F(CopyPasteTest, CopyBufferSurvivesANewPattern)
{
    Start({0, 10, 20});
    host.Select({1, 2});
    ASSERT_TRUE(doc.CopySelection());
    doc.OnNewDocument();
    EXPECT_EQ(doc.GetCount(), 0);
    ASSERT_EQ(doc.GetCopyCount(), 2);
    AppendLengths(doc, {0});
    host.Select({0});
    EXPECT_EQ(doc.PasteAfterSelection(), 2);
    EXPECT_EQ(LengthsOf(doc), (Lengths{0, 10, 20}));
}

TEST_F(CopyPasteTest, CopyBufferSurvivesOpeningAFile)
{
    Start({0, 10, 20});
    host.Select({0, 2});
    ASSERT_TRUE(doc.CopySelection());
    // FABRINO_TEST_DATA_DIR has to be defined by the build and name the folder holding the sample,
    // which must contain three points for the counts below.
    ASSERT_TRUE(doc.OnOpenDocument(std::string(FABRINO_TEST_DATA_DIR) + "/three_points.stx"));
    ASSERT_EQ(doc.GetCount(), 3);
    ASSERT_EQ(doc.GetCopyCount(), 2);
    EXPECT_EQ(doc.GetCopyBuffer()[1].y, 20);
    host.Select({2});
    EXPECT_EQ(doc.PasteAfterSelection(), 2);
    EXPECT_EQ(doc.GetCount(), 5);
}

using CutTest = EditFixture;

// A cut fills the copy buffer with one entry for each selected row before the points go.
TEST_F(CutTest, DeletesExactlyTheSelectedPoints)
{
    struct Case {
        std::vector<int> rows;
        std::vector<int> widthsLeft;
    };
    const Case cases[] = {
        {{2, 3, 6}, {0, 1, 4, 5, 7}},
        {{0}, {1, 2, 3, 4, 5, 6, 7}},
        {{7}, {0, 1, 2, 3, 4, 5, 6}},
        {{0, 1, 2, 3, 4, 5, 6, 7}, {}},
    };
    for (const Case& c : cases) {
        ScriptedHost h;
        CTrindelDoc d;
        d.SetHost(&h);
        AppendLengths(d, {0, 5, 10, 15, 20, 25, 30, 35});
        h.Select(c.rows);
        ASSERT_TRUE(d.CutSelection());
        EXPECT_EQ(WidthsOf(d), c.widthsLeft);
        EXPECT_EQ(d.GetCopyCount(), static_cast<int>(c.rows.size()));
        // The last case removes the whole pattern, and then there is no first point to look at.
        // Otherwise the new first point must be at 0, even when the old one was cut.
        if (!d.Stitches().empty()) {
            EXPECT_EQ(d.GetAt(0)->m_nY, 0);
        }
    }
}

// A single row without a point makes the copy fail, and the cut then stops before deleting the
// valid row 1 as well.
TEST_F(CutTest, NothingSelectedOrOutOfStepCutsNothing)
{
    Start({0, 10, 20});
    EXPECT_FALSE(doc.CutSelection());
    host.Select({1, 5});
    EXPECT_FALSE(doc.CutSelection());
    EXPECT_EQ(LengthsOf(doc), (Lengths{0, 10, 20}));
    EXPECT_FALSE(doc.IsModified());
}

// Each deleted point's step to its successor leaves the pattern; the steps
// into the kept points stay. A pane out of step with the list may hand a row
// twice: the deletions then go one by one, as the rule says (row - k).
TEST_F(CutTest, LaterPointsKeepTheirStepsAndARowHandedTwiceGoesByTheRule)
{
    struct Case {
        std::vector<int> handedRows;
        Lengths lengthsLeft;
        std::vector<int> widthsLeft;
    };
    // With rows 1 and 3 the first deletion takes out the step 7 and leaves {0, 5, 13, 23, 24}; the
    // second then hits index 3 - 1 = 2, takes out 10 and leaves {0, 5, 13, 14}. With row 2 handed
    // twice, the second deletion hits index 1, so points 2 and 1 are gone.
    const Case cases[] = {
        {{1, 3}, {0, 5, 13, 14}, {0, 2, 4, 5}},
        {{0, 1, 5}, {0, 8, 18}, {2, 3, 4}},
        {{2, 2}, {0, 5, 15, 16}, {0, 3, 4, 5}},
    };
    for (const Case& c : cases) {
        ScriptedHost h;
        CTrindelDoc d;
        d.SetHost(&h);
        AppendLengths(d, {0, 5, 12, 20, 30, 31});
        // The host's list is written directly so that the repeated row reaches the document as it
        // stands.
        h.selection = c.handedRows;
        ASSERT_TRUE(d.CutSelection());
        EXPECT_EQ(LengthsOf(d), c.lengthsLeft);
        EXPECT_EQ(WidthsOf(d), c.widthsLeft);
        EXPECT_TRUE(d.IsModified());
    }
}

// A pattern grown by pasting can pass the 32767 rows a copy entry's 16-bit
// index holds; the cut must still take exactly the selected points.
TEST_F(CutTest, RowsBeyondSixteenBitsAreCutToo)
{
    Start(Lengths(32770, 0));
    host.Select({1, 32768, 32769});
    ASSERT_TRUE(doc.CutSelection());
    ASSERT_EQ(doc.GetCount(), 32767);
    EXPECT_EQ(doc.GetAt(0)->m_nX, 0);
    EXPECT_EQ(doc.GetAt(1)->m_nX, 2);
    EXPECT_EQ(doc.GetAt(32766)->m_nX, 32767);
}

using HighlightTest = EditFixture;

// The highlight is a bit added to the attribute: the End marker under it stays readable through
// Marker() and is intact once the highlights are cleared. The flag stays clear because a highlight
// isn't treated as a change to the pattern.
TEST_F(HighlightTest, MarksTheSelectionWithoutMarkingTheDocument)
{
    Start({0, 10, 20, 30});
    doc.GetAt(1)->m_nAttribute = kEndMarker;
    EXPECT_FALSE(doc.HasHighlight());
    EXPECT_FALSE(doc.HighlightSelection());
    host.Select({1, 3});
    ASSERT_TRUE(doc.HighlightSelection());
    EXPECT_TRUE(doc.HasHighlight());
    EXPECT_EQ(doc.GetAt(1)->m_nAttribute, kEndMarker | kHighlightBit);
    EXPECT_EQ(doc.GetAt(1)->Marker(), kEndMarker);
    EXPECT_EQ(doc.GetAt(3)->m_nAttribute, kHighlightBit);
    EXPECT_EQ(doc.GetAt(2)->m_nAttribute, 0);
    EXPECT_FALSE(doc.IsModified());

    doc.ClearHighlights();
    EXPECT_FALSE(doc.HasHighlight());
    EXPECT_EQ(doc.GetAt(1)->m_nAttribute, kEndMarker);
}

// Rows are marked as they are walked, without checking them first, so false doesn't mean that
// nothing was highlighted. This differs from CopySelection, which gives up its whole result.
TEST_F(HighlightTest, RowBeyondTheListStopsButKeepsTheEarlierRows)
{
    Start({0, 10});
    host.Select({1, 4});
    EXPECT_FALSE(doc.HighlightSelection());
    EXPECT_TRUE(doc.GetAt(1)->IsHighlighted());
}

// The key is the row count times 65536 plus the sum of the row indexes, or -1 for no selection or
// a row without a point. It isn't unique: rows {1, 4} and {2, 3} both give 2 * 65536 + 5, so equal
// keys don't prove equal selections.
TEST_F(HighlightTest, SelectionKey)
{
    Start({0, 5, 10, 15, 20, 25});
    struct Case {
        std::vector<int> rows;
        int key;
    };
    const Case cases[] = {
        {{}, -1},
        {{1, 4}, 2 * 65536 + 5},
        {{2, 3}, 2 * 65536 + 5},
        {{0}, 65536},
        {{0, 1, 2, 3, 4, 5}, 6 * 65536 + 15},
        {{4, 9}, -1},
    };
    for (const Case& c : cases) {
        host.Select(c.rows);
        EXPECT_EQ(doc.GetSelectionKey(), c.key) << ::testing::PrintToString(c.rows);
    }
}

// Rows 0 to 399 add up to 79800, of which 14264 remains in the low half; the carry must not spill
// into the count. With 32768 rows the count's part is 0x80000000 and the low half 0xC000, so a
// valid key can be negative and only -1 stands for none.
TEST(SelectionKey, IndexSumKeepsItsLow16Bits)
{
    ScriptedHost host;
    CTrindelDoc doc;
    doc.SetHost(&host);
    std::vector<int> lengths(400, 0);
    AppendLengths(doc, lengths);
    std::vector<int> rows;
    for (int r = 0; r < 400; ++r)
        rows.push_back(r);
    host.Select(rows);
    EXPECT_EQ(doc.GetSelectionKey(), 400 * 65536 + (79800 & 0xFFFF));

    // 32768 rows and more: the count's part wraps around the key's 32 bits.
    AppendLengths(doc, std::vector<int>(32368, 0));
    rows.clear();
    for (int r = 0; r < 32768; ++r)
        rows.push_back(r);
    host.Select(rows);
    EXPECT_EQ(doc.GetSelectionKey(), static_cast<int>(0x80000000u + ((32767u * 32768u / 2) & 0xFFFF)));
}

// The result is a point number starting at 1, with 0 for no hit. Near means at most one unit off
// in both length and width. An exact hit wins over near ones, a highlighted near point over plain
// ones, and among equals the last one counts. A limit of 0 means the whole pattern is walked.
TEST(HitTestPoint, ExactBeatsNearAndHighlightBeatsPlain)
{
    struct Case {
        const char* what;
        int highlighted;   // 1-based point number, 0 for none
        int limit;
        int length;
        int width;
        int result;
        int hitIsFirst;
    };
    const Case cases[] = {
        {"exact hit on the second point", 0, 0, 11, 1, 2, 0},
        {"near both: the last near point", 0, 0, 10, 1, 2, 0},
        {"near both: the highlighted one", 1, 0, 10, 1, 1, 1},
        {"exact hit on the first point", 0, 0, 10, 0, 1, 1},
        {"nothing near", 0, 0, 30, 0, 0, 0},
        {"outside by two width steps", 0, 0, 10, -2, 0, 0},
        {"limit stops the walk before point 3", 0, 1, 11, 1, 2, 0},
    };
    for (const Case& c : cases) {
        CTrindelDoc doc;
        AppendPoints(doc, {{0, 10}, {1, 11}, {1, 11}});
        doc.GetAt(2)->m_nY = 40;   // the third point is far away unless a case says so
        if (c.highlighted)
            doc.GetAt(c.highlighted - 1)->m_nAttribute |= kHighlightBit;
        // The value 7 is neither of the expected answers, so the check below shows that the call
        // writes this member on a miss too.
        doc.m_bHitIsFirst = 7;
        EXPECT_EQ(doc.HitTestPoint(c.limit, c.length, c.width), c.result) << c.what;
        EXPECT_EQ(doc.m_bHitIsFirst, c.hitIsFirst) << c.what;
    }
}

// The order of precedence with two points on one spot: the walk goes on past a plain exact hit,
// but a highlighted exact one ends it. A highlighted near point doesn't end it, so point 4 can
// still win, unless the limit cuts the walk off first.
TEST(HitTestPoint, SamePlaceTwice)
{
    CTrindelDoc doc;
    AppendPoints(doc, {{0, 0}, {2, 5}, {2, 5}, {2, 6}});
    EXPECT_EQ(doc.HitTestPoint(0, 5, 2), 3) << "the later exact point";
    doc.GetAt(1)->m_nAttribute = kHighlightBit;
    EXPECT_EQ(doc.HitTestPoint(0, 5, 2), 2) << "a highlighted exact point ends the walk";
    EXPECT_EQ(doc.HitTestPoint(0, 6, 2), 4) << "an exact hit beats an earlier highlighted near one";
    EXPECT_EQ(doc.HitTestPoint(1, 6, 2), 2) << "the walk ends before the exact hit after the limit";
}

// The query is one width unit away from the points, so they are merely near and the last one
// offered wins: number 4 without a limit, number 2 with limit 1.
TEST(HitTestPoint, LimitEndsTheWalkAfterTheInsertionPosition)
{
    CTrindelDoc doc;
    AppendPoints(doc, {{0, 0}, {0, 1}, {0, 1}, {0, 1}});
    EXPECT_EQ(doc.HitTestPoint(0, 1, 1), 4);
    EXPECT_EQ(doc.HitTestPoint(1, 1, 1), 2) << "points after number limit + 1 are not offered";
}

// An empty pattern answers -1, which keeps it apart from the 0 of a miss.
TEST(HitTestPoint, EmptyPattern)
{
    CTrindelDoc doc;
    doc.m_bHitIsFirst = 1;
    EXPECT_EQ(doc.HitTestPoint(0, 0, 0), -1);
}

// The number starts at 1, and the values are the neighbours' absolute lengths, not the steps to
// them. Point 3 of {0, 10, 25, 40} gives 10 and 40.
TEST(GetNeighbourFeeds, LengthsOfThePointsAround)
{
    CTrindelDoc doc;
    AppendLengths(doc, {0, 10, 25, 40});
    struct Case {
        int number;
        bool ok;
        int prev;
        int next;
    };
    const Case cases[] = {
        {1, true, 0, 10},
        {2, true, 0, 25},    // the first point's length is taken as 0
        {3, true, 10, 40},
        {4, true, 25, 25},   // the last point: next is the previous length
        {5, false, 40, 40},
        {9, false, 0, 0},
        {0, false, 0, 0},
        {-3, false, 0, 0},
    };
    for (const Case& c : cases) {
        int prev = -99, next = -99;
        const bool ok = doc.GetNeighbourFeeds(c.number, prev, next);
        EXPECT_EQ(ok, c.ok) << "point " << c.number;
        // The number just past the last point is refused, but both outputs are still set to the
        // last length, 40. For the other refused numbers the outputs aren't compared, so callers
        // shouldn't use them.
        if (c.ok || c.number == 5) {
            EXPECT_EQ(prev, c.prev) << "point " << c.number;
            EXPECT_EQ(next, c.next) << "point " << c.number;
        }
    }
    CTrindelDoc empty;
    int prev = 0, next = 0;
    EXPECT_FALSE(empty.GetNeighbourFeeds(1, prev, next));
}

using PointListRefill = EditFixture;

TEST_F(PointListRefill, RebuildsEveryRowAndAnswersTheLastLength)
{
    Start({0, 12, 20});
    doc.GetAt(1)->m_nAttribute = kStartMarker | kHighlightBit;
    // A stale row is planted to show that the refill replaces the pane's content and doesn't
    // append to it.
    host.rows = {{9, 9, 9}};

    EXPECT_EQ(doc.RefillPointList(), 20);
    ASSERT_EQ(host.rows.size(), 3u);
    EXPECT_EQ(host.rows[1].x, 1);
    EXPECT_EQ(host.rows[1].y, 12);
    EXPECT_EQ(host.rows[1].attribute, kStartMarker | kHighlightBit);
    EXPECT_EQ(host.CallCount("ClearRows"), 1);
}

TEST_F(PointListRefill, EmptyPatternOnlyClearsThePane)
{
    Start({});
    host.rows = {{1, 1, 0}};
    EXPECT_EQ(doc.RefillPointList(), 0);
    EXPECT_TRUE(host.rows.empty());
}

// The cases share one pane, so the row counts also show that each call clears it first. An index
// past the end fills in the whole pattern, and -1 leaves the pane empty with the result 0.
TEST_F(PointListRefill, UpToStopsAfterTheGivenPoint)
{
    Start({0, 10, 20, 30});
    struct Case {
        int index;
        size_t rows;
        int result;
    };
    const Case cases[] = {{0, 1, 0}, {2, 3, 20}, {3, 4, 30}, {9, 4, 30}, {-1, 0, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(doc.RefillPointListUpTo(c.index), c.result) << "index " << c.index;
        EXPECT_EQ(host.rows.size(), c.rows) << "index " << c.index;
    }
}

// Unlike RefillPointList, which clears the pane for an empty pattern, this variant returns before
// touching it, and old rows stay visible.
TEST_F(PointListRefill, UpToLeavesThePaneOfAnEmptyPatternAlone)
{
    Start({});
    host.rows = {{1, 1, 0}};
    EXPECT_EQ(doc.RefillPointListUpTo(3), 0);
    EXPECT_EQ(host.rows.size(), 1u);
    EXPECT_EQ(host.CallCount("ClearRows"), 0);
}

// Which operations mark the pattern modified themselves and which leave it to
// their callers (highlighting never does).
TEST(ModifiedFlag, SetByTheOperationsThatChangeThePointsThemselves)
{
    // The operation is a plain function pointer, so the lambdas in the table can't capture
    // anything and get the document and host as arguments.
    struct Case {
        const char* what;
        void (*run)(CTrindelDoc&, ScriptedHost&);
        bool modified;
    };
    // The operations are given input on which they have work to do, so a flag left clear isn't
    // just the sign of a call without effect. LimitFeeds, for instance, gets a last point moved to
    // 90, a step of 80 from the point before.
    const Case cases[] = {
        {"AddPoint", [](CTrindelDoc& d, ScriptedHost&) { d.AddPoint(); }, true},
        {"InsertPointAfter", [](CTrindelDoc& d, ScriptedHost&) { d.InsertPointAfter(0, 1); }, true},
        {"DeletePoint", [](CTrindelDoc& d, ScriptedHost&) { d.DeletePoint(1); }, true},
        {"MirrorVertical", [](CTrindelDoc& d, ScriptedHost&) { d.MirrorVertical(1, 2); }, true},
        {"MirrorHorizontalSelection", [](CTrindelDoc& d, ScriptedHost& h) { h.Select({1}); d.MirrorHorizontalSelection(); }, true},
        {"MovePoint", [](CTrindelDoc& d, ScriptedHost&) { d.MovePoint(1, 3, 3); }, true},
        {"PasteAfterSelection", [](CTrindelDoc& d, ScriptedHost& h) { h.Select({1}); d.CopySelection(); d.SetModifiedFlag(false); d.PasteAfterSelection(); }, true},
        {"CutSelection", [](CTrindelDoc& d, ScriptedHost& h) { h.Select({1}); d.CutSelection(); }, true},
        {"AddLockStitches", [](CTrindelDoc& d, ScriptedHost&) { d.AddLockStitches(); }, true},
        {"SetMarker", [](CTrindelDoc& d, ScriptedHost& h) { h.Select({1}); d.SetMarker(kEndMarker); }, false},
        {"LimitFeeds", [](CTrindelDoc& d, ScriptedHost&) { d.GetAt(2)->m_nY = 90; d.LimitFeeds(); }, false},
        {"SetAllTensions", [](CTrindelDoc& d, ScriptedHost&) { d.SetAllTensions(5); }, false},
        {"HighlightSelection", [](CTrindelDoc& d, ScriptedHost& h) { h.Select({1}); d.HighlightSelection(); }, false},
        {"ClearHighlights", [](CTrindelDoc& d, ScriptedHost&) { d.ClearHighlights(); }, false},
        {"CopySelection", [](CTrindelDoc& d, ScriptedHost& h) { h.Select({1}); d.CopySelection(); }, false},
    };
    for (const Case& c : cases) {
        // A new host and document for each row keep selection, copy buffer and flag of one
        // operation from reaching the next.
        ScriptedHost host;
        CTrindelDoc doc;
        doc.SetHost(&host);
        AppendLengths(doc, {0, 10, 20});
        doc.SetModifiedFlag(false);
        c.run(doc, host);
        EXPECT_EQ(doc.IsModified(), c.modified) << c.what;
    }
}

}  // namespace
