#include <gtest/gtest.h>

#include <functional>

#include "PatternBuilder.h"
#include "ScriptedHost.h"
#include "document/TrindelDoc.h"

namespace {

using Edit = std::function<void(CTrindelDoc&, ScriptedHost&)>;

// A pattern of points at these lengths, recorded once, saved and drawn.
struct EditedPattern {
    ScriptedHost host;
    CTrindelDoc doc;

    explicit EditedPattern(const std::vector<int>& lengths = {0, 10, 20})
    {
        doc.SetHost(&host);
        doc.OnNewDocument();
        AppendLengths(doc, lengths);
        doc.RecordUndoStep();
        doc.SetModifiedFlag(false);
        doc.m_bPreviewDirty = 0;
    }
};

// Each edit a user makes is one call, which records its own undo step (the
// state after the edit, so Undo gives back the pattern before it) and sets
// the flags that edit needs: changed points are saved and shown, a highlight
// is only shown, and the settings are saved but not part of the history.
// All but the highlight change what the machine sews (a new revision).
TEST(UserEdits, EachRecordsItsUndoStepAndSetsItsFlags)
{
    struct Case {
        const char* what;
        Edit run;
        bool recorded;
        bool modified;
        bool sewn = true;
    };
    const Case cases[] = {
        {"a click", [](CTrindelDoc& d, ScriptedHost&) { d.PlacePoint(3, 40); }, true, true},
        {"a click while inserting", [](CTrindelDoc& d, ScriptedHost&) { d.PlacePointAfter(1, 5, 2, 15); }, true, true},
        {"a moved point", [](CTrindelDoc& d, ScriptedHost&) { d.DropPoint(2, 4, 25); }, true, true},
        {"Backspace", [](CTrindelDoc& d, ScriptedHost&) { d.RemoveLastPoint(); }, true, true},
        {"Cut", [](CTrindelDoc& d, ScriptedHost& h) { h.Select({1}); d.CutSelectedPoints(); }, true, true},
        {"Paste", [](CTrindelDoc& d, ScriptedHost& h) { h.Select({1}); d.CopySelection(); d.PasteCopiedPoints(); }, true, true},
        {"Horizontal Mirror", [](CTrindelDoc& d, ScriptedHost& h) { h.Select({1, 2}); d.MirrorSelectedWidths(); }, true, true},
        {"Vertical Mirror", [](CTrindelDoc& d, ScriptedHost&) { d.FlipRun(1, 2); }, true, true},
        {"Start Point", [](CTrindelDoc& d, ScriptedHost& h) { h.Select({1}); d.ToggleMarker(kStartMarker); }, true, true},
        {"Lock Stitch", [](CTrindelDoc& d, ScriptedHost&) { d.LockPatternEnds(); }, true, true},
        {"Highlight", [](CTrindelDoc& d, ScriptedHost& h) { h.Select({1}); int key = 0; d.ToggleHighlight(key); }, true, false, false},
        {"a spacing", [](CTrindelDoc& d, ScriptedHost&) { d.SetSpacing(-12); }, false, true},
        {"Extra Settings", [](CTrindelDoc& d, ScriptedHost&) { d.ApplyExtraSettings(ExtraSettings{}, nullptr); }, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EditedPattern pattern;
        const std::vector<PointSpec> before = PointsOf(pattern.doc);
        const uint64_t revision = pattern.doc.Revision();
        c.run(pattern.doc, pattern.host);
        EXPECT_EQ(pattern.doc.GetHistoryCount(), c.recorded ? 2 : 1);
        EXPECT_EQ(pattern.doc.IsModified(), c.modified);
        EXPECT_EQ(pattern.doc.m_bPreviewDirty, 1) << "the preview must redraw";
        EXPECT_EQ(pattern.doc.Revision() != revision, c.sewn) << "a new revision for a new pattern to sew";
        if (c.recorded) {
            EXPECT_NE(PointsOf(pattern.doc), before);
            const uint64_t edited = pattern.doc.Revision();
            pattern.doc.Undo();
            EXPECT_EQ(PointsOf(pattern.doc), before) << "one Undo takes the edit back";
            EXPECT_NE(pattern.doc.Revision(), edited) << "the preview must see the pattern of before";
        }
    }
}

// An edit with nothing to act on changes nothing and leaves no step behind:
// the next Undo takes back a real edit, and closing asks nothing.
TEST(UserEdits, RefusedEditsRecordNothing)
{
    struct Case {
        const char* what;
        std::vector<int> lengths;
        Edit run;
    };
    const Case cases[] = {
        {"Cut without selection", {0, 10, 20},
         [](CTrindelDoc& d, ScriptedHost&) { EXPECT_FALSE(d.CutSelectedPoints()); }},
        {"Paste before anything was copied", {0, 10, 20},
         [](CTrindelDoc& d, ScriptedHost& h) { h.Select({1}); EXPECT_EQ(d.PasteCopiedPoints(), -2); }},
        {"Horizontal Mirror without selection", {0, 10, 20},
         [](CTrindelDoc& d, ScriptedHost&) { EXPECT_FALSE(d.MirrorSelectedWidths()); }},
        {"Backspace on an empty pattern", {}, [](CTrindelDoc& d, ScriptedHost&) { EXPECT_FALSE(d.RemoveLastPoint()); }},
        {"Start Point on an empty pattern", {},
         [](CTrindelDoc& d, ScriptedHost& h) { h.Select({0}); EXPECT_FALSE(d.ToggleMarker(kStartMarker)); }},
        {"Start Point without a selection", {0, 10, 20},
         [](CTrindelDoc& d, ScriptedHost&) { EXPECT_FALSE(d.ToggleMarker(kStartMarker)); }},
        {"Highlight with nothing selected or highlighted", {0, 10, 20},
         [](CTrindelDoc& d, ScriptedHost&) {
             int key = 0;
             EXPECT_FALSE(d.ToggleHighlight(key));
         }},
        {"the spacing the pattern has", {0, 10, 20}, [](CTrindelDoc& d, ScriptedHost&) { d.SetSpacing(0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EditedPattern pattern(c.lengths);
        const int history = pattern.doc.GetHistoryCount();
        const std::vector<PointSpec> before = PointsOf(pattern.doc);
        const uint64_t revision = pattern.doc.Revision();
        c.run(pattern.doc, pattern.host);
        EXPECT_EQ(pattern.doc.GetHistoryCount(), history);
        EXPECT_FALSE(pattern.doc.IsModified());
        EXPECT_EQ(PointsOf(pattern.doc), before);
        EXPECT_EQ(pattern.doc.Revision(), revision) << "the preview keeps what it built";
    }
}

}  // namespace
