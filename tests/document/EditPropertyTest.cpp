// A long random editing session, driven the way the view drives the document
// (change, refill the list, record an undo step), with the pattern's
// invariants checked after every step and a save and re-open every few
// hundred steps. FABRINO_EDIT_SEED and FABRINO_EDIT_STEPS replay or lengthen
// a run; a failure names the seed and the step.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <random>
#include <sstream>
#include <string>

#include "PatternBuilder.h"
#include "ScriptedHost.h"
#include "document/TrindelDoc.h"

namespace {

using Points = std::vector<PointSpec>;

constexpr int kMaxWidth = 22;
constexpr int kMaxFeed = 30;
// A read file may hold steps up to 3 longer than the editor allows: the
// needle-arc correction is added to the stored feed.
constexpr int kMaxFileStep = kMaxFeed + 3;
// Growing operations stop here, so saved patterns mostly fit the format.
constexpr int kSoftPointLimit = 480;

unsigned long EnvNumber(const char* name, unsigned long fallback)
{
    const char* text = std::getenv(name);
    return text && *text ? std::strtoul(text, nullptr, 10) : fallback;
}

Points WithoutHighlight(Points points)
{
    for (PointSpec& p : points)
        p.attribute &= ~kHighlightBit;
    return points;
}

Points WithoutTensions(Points points)
{
    for (PointSpec& p : points)
        p.tension = 0;
    return points;
}

int MarkerOf(const PointSpec& p)
{
    return p.attribute & ~kHighlightBit;
}

// What saving leaves in the pattern: a plain copy before a first Start point
// and after a last Loop or End point.
Points Padded(Points points)
{
    if (!points.empty() && MarkerOf(points.front()) == kStartMarker) {
        PointSpec copy = points.front();
        copy.attribute = 0;
        points.insert(points.begin(), copy);
    }
    if (!points.empty() && (MarkerOf(points.back()) == kLoopMarker || MarkerOf(points.back()) == kEndMarker)) {
        PointSpec copy = points.back();
        copy.attribute = 0;
        points.push_back(copy);
    }
    return points;
}

// True when the file keeps every point exactly. It does not for: steps that,
// with the arc correction taken out, exceed the feed limit (clamped); a
// marker that occurs twice (the reader takes each marker once); a Start
// marker on the last point (not written); a Start or End point whose
// predecessor has another tension (the command record hands its tension to
// the point before it); tensions of the last point outside 1..100.
bool FileKeepsEveryPoint(const CTrindelDoc& doc, const Points& points)
{
    int seen[4] = {};
    for (size_t i = 0; i < points.size(); ++i) {
        const PointSpec& p = points[i];
        const int marker = MarkerOf(p);
        if (marker >= kStartMarker && marker <= kEndMarker && ++seen[marker] > 1)
            return false;
        if (p.x < -kMaxWidth || p.x > kMaxWidth || p.tension < 0 || p.tension > 100)
            return false;
        if (i > 0) {
            const PointSpec& q = points[i - 1];
            const int feed = (p.y - doc.m_arcOffset[std::abs(p.x)]) - (q.y - doc.m_arcOffset[std::abs(q.x)]);
            if (std::abs(feed) > kMaxFeed)
                return false;
            if ((marker == kStartMarker || marker == kEndMarker) && q.tension != p.tension)
                return false;
        }
    }
    if (!points.empty()) {
        const PointSpec& last = points.back();
        if (MarkerOf(last) == kStartMarker || last.tension < 1)
            return false;
    }
    return true;
}

class EditingSession {
public:
    explicit EditingSession(unsigned long seed) : m_rng(seed) { StartNew(); }

    // One random step; returns its name for the failure message.
    const char* Step()
    {
        const int pick = Uniform(0, 999);
        if (pick < 150) return AddAtEnd();
        if (pick < 230) return InsertWithShift();
        if (pick < 270) return InsertWithoutShift();
        if (pick < 340) return Backspace();
        if (pick < 360) return DeleteAnyIndex();
        if (pick < 400) return Cut();
        if (pick < 440) return Copy();
        if (pick < 490) return Paste();
        if (pick < 530) return MirrorHorizontal();
        if (pick < 570) return MirrorVertical();
        if (pick < 640) return Marker();
        if (pick < 655) return LockStitches();
        if (pick < 695) return Highlight();
        if (pick < 745) return Move();
        if (pick < 865) return UndoStep();
        if (pick < 955) return RedoStep();
        if (pick < 965) return AllTensions();
        if (pick < 975) return Spacing();
        if (pick < 977) return NewPattern();
        return OutOfStepSelection();
    }

    // Saves into memory and reads the bytes into a fresh document, which
    // then may replace the current one (as an Open of the saved file would).
    void RoundTrip()
    {
        const Points before = PointsOf(Doc());
        const int spacing = Doc().m_nSpacing;
        std::stringstream file;
        Doc().WriteStx(file);
        const Points saved = PointsOf(Doc());
        EXPECT_EQ(saved, Padded(before)) << "saving adds only the marker-end copies";
        if (saved != before)
            m_unrecorded = true;

        auto reopened = Reopen(file);
        const bool fits = Doc().CountStxRecords() <= kStxMaxRecords;
        if (!fits) {
            EXPECT_EQ(reopened, nullptr) << "an oversized file is refused";
            return;
        }
        if (!reopened) {
            ADD_FAILURE() << "a saved pattern of " << saved.size() << " points did not read back";
            return;
        }
        if (FileKeepsEveryPoint(Doc(), saved)) {
            EXPECT_EQ(PointsOf(*reopened), WithoutHighlight(saved));
            if (!saved.empty()) {
                // The spacing travels as the last point's feed.
                EXPECT_EQ(reopened->m_nSpacing, spacing);
            }
            ++m_exactRoundTrips;
        } else {
            // What the format cannot hold is normalised by the first round
            // trip; a second one must keep the places and markers. (Tensions
            // may move on: a Start point right before the End point hands the
            // End point's tension back one point per round trip.)
            std::stringstream again;
            reopened->WriteStx(again);
            const Points normal = WithoutTensions(PointsOf(*reopened));
            auto second = Reopen(again);
            ASSERT_NE(second, nullptr);
            EXPECT_EQ(WithoutTensions(PointsOf(*second)), normal);
        }
        if (Uniform(0, 1) == 0) {
            m_doc = std::move(reopened);
            m_doc->SetHost(&m_host);
            m_doc->SetModifiedFlag(false);
            m_doc->RefillPointList();
            m_unrecorded = false;
            m_highlightKey = 0;
        }
    }

    // The invariants that hold after every step.
    void Check() const
    {
        const Points points = PointsOf(Doc());
        if (!points.empty()) {
            EXPECT_EQ(points.front().y, 0) << "the first point lies at length 0";
        }
        for (size_t i = 0; i < points.size(); ++i) {
            EXPECT_LE(std::abs(points[i].x), kMaxWidth) << "point " << i;
            if (i > 0) {
                EXPECT_LE(std::abs(points[i].y - points[i - 1].y), kMaxFileStep) << "step into point " << i;
            }
        }
        EXPECT_LE(Doc().GetHistoryCount(), 101);
        EXPECT_GE(Doc().GetUndoPos(), -1);
        EXPECT_LE(Doc().GetUndoPos(), Doc().GetHistoryCount());
    }

    int ExactRoundTrips() const { return m_exactRoundTrips; }
    int Checked() const { return m_undoRedoChecks; }

private:
    const CTrindelDoc& Doc() const { return *m_doc; }
    CTrindelDoc& Doc() { return *m_doc; }

    int Uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_rng); }
    int Count() const { return Doc().GetCount(); }
    bool Full() const { return Count() >= kSoftPointLimit; }

    std::unique_ptr<CTrindelDoc> Reopen(std::stringstream& file)
    {
        auto doc = std::make_unique<CTrindelDoc>();
        ScriptedHost quiet;
        doc->SetHost(&quiet);
        doc->OnNewDocument();
        const bool read = doc->ReadStx(file);
        doc->SetHost(nullptr);
        return read ? std::move(doc) : nullptr;
    }

    void StartNew()
    {
        m_doc = std::make_unique<CTrindelDoc>();
        m_doc->SetHost(&m_host);
        m_doc->OnNewDocument();
        m_unrecorded = false;
        m_highlightKey = 0;
    }

    // The view's after-edit steps: refill, record.
    void AfterEdit()
    {
        const int last = Doc().RefillPointList();
        EXPECT_EQ(static_cast<int>(m_host.rows.size()), Count());
        EXPECT_EQ(last, Count() ? Doc().GetAt(Count() - 1)->m_nY : 0);
        Doc().RecordUndoStep();
        m_unrecorded = false;
    }

    void SelectRandom()
    {
        const int n = Count();
        if (n == 0 || Uniform(0, 19) == 0) {
            m_host.Select({});
            return;
        }
        std::vector<int> rows;
        if (Uniform(0, 1) == 0) {
            const int first = Uniform(0, n - 1);
            const int length = Uniform(1, std::min(12, n - first));
            for (int r = first; r < first + length; ++r)
                rows.push_back(r);
        } else {
            const int picks = Uniform(1, std::min(8, n));
            for (int i = 0; i < picks; ++i)
                rows.push_back(Uniform(0, n - 1));
        }
        m_host.Select(rows);
    }

    int NextLength(int from) { return from + Uniform(-kMaxFeed, kMaxFeed); }
    int AnyWidth() { return Uniform(-kMaxWidth, kMaxWidth); }

    const char* AddAtEnd()
    {
        if (Full())
            return "add (full)";
        const int y = Count() ? NextLength(Doc().GetAt(Count() - 1)->m_nY) : 0;
        CStitch* point = Doc().AddPoint();
        point->m_nX = AnyWidth();
        point->m_nY = y;
        point->m_nTension = Doc().m_header.byThreadTension;
        AfterEdit();
        return "add";
    }

    const char* InsertWithShift()
    {
        if (Count() == 0 || Full())
            return "insert (nothing)";
        const int i = Uniform(0, Count() - 1);
        const int base = Doc().GetAt(i)->m_nY;
        const int y = NextLength(base);
        CStitch* point = Doc().InsertPointAfter(i, y - base);
        EXPECT_NE(point, nullptr);
        point->m_nX = AnyWidth();
        point->m_nY = y;
        point->m_nTension = Doc().m_header.byThreadTension;
        AfterEdit();
        return "insert";
    }

    // The new point must reach both neighbours within the feed limit.
    const char* InsertWithoutShift()
    {
        if (Count() < 2 || Full())
            return "insert without shift (nothing)";
        const int i = Uniform(0, Count() - 2);
        const int before = Doc().GetAt(i)->m_nY;
        const int after = Doc().GetAt(i + 1)->m_nY;
        const int low = std::max(before, after) - kMaxFeed;
        const int high = std::min(before, after) + kMaxFeed;
        if (low > high)
            return "insert without shift (no room)";
        CStitch* point = Doc().InsertPointAfter(i, 0);
        point->m_nX = AnyWidth();
        point->m_nY = Uniform(low, high);
        point->m_nTension = Doc().m_header.byThreadTension;
        EXPECT_EQ(Doc().GetAt(i + 2)->m_nY, after) << "the following points keep their places";
        AfterEdit();
        return "insert without shift";
    }

    const char* Backspace()
    {
        if (Count() == 0)
            return "backspace (empty)";
        Doc().DeletePoint(Count() - 1);
        AfterEdit();
        return "backspace";
    }

    const char* DeleteAnyIndex()
    {
        const Points before = PointsOf(Doc());
        const int index = Uniform(-2, Count() + 1);
        Doc().DeletePoint(index);
        if (index < 0 || index >= static_cast<int>(before.size())) {
            EXPECT_EQ(PointsOf(Doc()), before) << "deleting index " << index;
            return "delete (not a point)";
        }
        AfterEdit();
        return "delete";
    }

    // The cut must leave what deleting the selected rows one by one leaves
    // (row - k for the k-th, as each deletion moves the later rows up).
    const char* Cut()
    {
        SelectRandom();
        const int selected = static_cast<int>(m_host.selection.size());
        const int before = Count();
        CTrindelDoc oneByOne;
        AppendPoints(oneByOne, PointsOf(Doc()));
        if (!Doc().CutSelection()) {
            EXPECT_EQ(Count(), before);
            return "cut (refused)";
        }
        EXPECT_EQ(Count(), before - selected);
        for (int k = 0; k < selected; ++k)
            oneByOne.DeletePoint(m_host.selection[static_cast<size_t>(k)] - k);
        EXPECT_EQ(PointsOf(Doc()), PointsOf(oneByOne));
        AfterEdit();
        return "cut";
    }

    const char* Copy()
    {
        SelectRandom();
        const Points before = PointsOf(Doc());
        const bool copied = Doc().CopySelection();
        EXPECT_EQ(copied, !m_host.selection.empty());
        EXPECT_EQ(Doc().GetCopyCount(), copied ? static_cast<int>(m_host.selection.size()) : 0);
        EXPECT_EQ(PointsOf(Doc()), before);
        Doc().RefillPointList();
        return "copy";
    }

    const char* Paste()
    {
        if (Count() == 0 || Count() + Doc().GetCopyCount() > kSoftPointLimit)
            return "paste (nothing)";
        const int pick = Uniform(0, 9);
        if (pick == 0)
            m_host.Select({});
        else if (pick == 1 && Count() > 1)
            m_host.Select({0, Count() - 1});
        else
            m_host.Select({Uniform(0, Count() - 1)});
        const int before = Count();
        const int pasted = Doc().PasteAfterSelection();
        if (pasted < 0) {
            EXPECT_EQ(Count(), before);
            return "paste (refused)";
        }
        EXPECT_EQ(pasted, Doc().GetCopyCount());
        EXPECT_EQ(Count(), before + pasted);
        AfterEdit();
        return "paste";
    }

    const char* MirrorHorizontal()
    {
        SelectRandom();
        if (!Doc().MirrorHorizontalSelection())
            return "horizontal mirror (refused)";
        AfterEdit();
        return "horizontal mirror";
    }

    // The view asks for a consecutive run without the first point.
    const char* MirrorVertical()
    {
        if (Count() < 3)
            return "vertical mirror (too few)";
        const int first = Uniform(1, Count() - 2);
        const int last = Uniform(first + 1, std::min(Count() - 1, first + 15));
        std::vector<int> rows;
        for (int r = first; r <= last; ++r)
            rows.push_back(r);
        m_host.Select(rows);
        int a = 0, b = 0;
        EXPECT_TRUE(m_host.GetSelectedRange(a, b));
        Doc().MirrorVertical(a, b);
        Doc().LimitFeeds();
        for (int i = 1; i < Count(); ++i)
            EXPECT_LE(std::abs(Doc().GetAt(i)->m_nY - Doc().GetAt(i - 1)->m_nY), kMaxFeed)
                << "LimitFeeds leaves step " << i;
        AfterEdit();
        return "vertical mirror";
    }

    const char* Marker()
    {
        if (Count() == 0)
            return "marker (empty)";
        SelectRandom();
        const int marker = Uniform(kStartMarker, kEndMarker);
        if (!Doc().SetMarker(marker))
            return "marker (refused)";
        int holders = 0;
        for (const auto& p : Doc().Stitches())
            holders += p->Marker() == marker;
        EXPECT_LE(holders, 1) << "marker " << marker << " exists at most once";
        Doc().RecordUndoStep();
        m_unrecorded = false;
        Doc().SetModifiedFlag(true);
        return "marker";
    }

    const char* LockStitches()
    {
        if (Full())
            return "lock stitch (full)";
        Doc().AddLockStitches();
        Doc().RefillPointList();
        Doc().RecordUndoStep();
        m_unrecorded = false;
        return "lock stitch";
    }

    // The view's Highlight command: the same selection twice removes it.
    const char* Highlight()
    {
        SelectRandom();
        const int key = Doc().GetSelectionKey();
        if (key < 0 || key == m_highlightKey) {
            m_highlightKey = 0;
            Doc().ClearHighlights();
        } else {
            Doc().ClearHighlights();
            m_highlightKey = Doc().HighlightSelection() ? key : 0;
            EXPECT_EQ(Doc().HasHighlight(), m_highlightKey != 0);
        }
        Doc().RecordUndoStep();
        m_unrecorded = false;
        return "highlight";
    }

    // A point picked near its place and put down where both neighbours stay
    // within the feed limit; the first point stays at length 0.
    const char* Move()
    {
        if (Count() == 0)
            return "move (empty)";
        const CStitch& target = *Doc().GetAt(Uniform(0, Count() - 1));
        const int number = Doc().HitTestPoint(0, target.m_nY + Uniform(-1, 1), target.m_nX + Uniform(-1, 1));
        if (number <= 0)
            return "move (missed)";
        int prev = 0, next = 0;
        EXPECT_TRUE(Doc().GetNeighbourFeeds(number, prev, next));
        const int low = std::max(prev, next) - kMaxFeed;
        const int high = std::min(prev, next) + kMaxFeed;
        if (low > high)
            return "move (no room)";
        int y = Uniform(low, high);
        if (number == 1 || Doc().m_bHitIsFirst)
            y = 0;
        Doc().MovePoint(number - 1, AnyWidth(), y);
        Doc().RecordUndoStep();
        m_unrecorded = false;
        return "move";
    }

    // Undo, and where it moved, redo and undo again: each must give back the
    // points it left.
    const char* UndoStep()
    {
        if (!Doc().CanUndo() && Uniform(0, 9) != 0)
            return "undo (disabled)";
        const Points before = PointsOf(Doc());
        const int position = Doc().GetUndoPos();
        Doc().Undo();
        Doc().RefillPointList();
        if (Doc().GetUndoPos() == position)
            return "undo (nothing to show)";
        if (!Doc().CanRedo() || m_unrecorded) {
            m_unrecorded = false;
            return "undo";
        }
        const Points after = PointsOf(Doc());
        Doc().Redo();
        EXPECT_EQ(PointsOf(Doc()), before) << "redo after undo gives back the points";
        Doc().Undo();
        EXPECT_EQ(PointsOf(Doc()), after) << "undo after that redo";
        ++m_undoRedoChecks;
        return "undo";
    }

    const char* RedoStep()
    {
        if (!Doc().CanRedo() && Uniform(0, 9) != 0)
            return "redo (disabled)";
        const int position = Doc().GetUndoPos();
        Doc().Redo();
        Doc().RefillPointList();
        if (Doc().GetUndoPos() == position)
            return "redo (nothing to show)";
        m_unrecorded = false;
        return "redo";
    }

    // Extra Settings with a new thread tension: not recorded.
    const char* AllTensions()
    {
        const int tension = Uniform(0, 100);
        Doc().m_header.byThreadTension = static_cast<uint8_t>(tension);
        Doc().SetAllTensions(tension);
        m_unrecorded = Count() > 0;
        return "all tensions";
    }

    const char* Spacing()
    {
        Doc().m_nSpacing = Uniform(-kMaxFeed, kMaxFeed);
        return "spacing";
    }

    const char* NewPattern()
    {
        const int copied = Doc().GetCopyCount();
        Doc().OnNewDocument();
        EXPECT_EQ(Doc().GetCopyCount(), copied) << "the copy buffer survives a new pattern";
        m_unrecorded = false;
        m_highlightKey = 0;
        return "new pattern";
    }

    // The list pane out of step with the points: rows beyond the list.
    const char* OutOfStepSelection()
    {
        const Points before = PointsOf(Doc());
        m_host.Select({Count(), Count() + 3});
        EXPECT_FALSE(Doc().CopySelection());
        EXPECT_EQ(Doc().GetCopyCount(), 0);
        EXPECT_FALSE(Doc().CutSelection());
        EXPECT_FALSE(Doc().HighlightSelection());
        EXPECT_EQ(Doc().GetSelectionKey(), -1);
        m_host.Select({Count() + 1});
        EXPECT_EQ(Doc().PasteAfterSelection(), -2) << "the buffer was just emptied";
        EXPECT_EQ(PointsOf(Doc()), before);
        return "out-of-step selection";
    }

    std::mt19937 m_rng;
    ScriptedHost m_host;
    std::unique_ptr<CTrindelDoc> m_doc;
    bool m_unrecorded = false;   // the points differ from the newest recorded state
    int m_highlightKey = 0;
    int m_exactRoundTrips = 0;
    int m_undoRedoChecks = 0;
};

TEST(EditProperty, RandomEditingKeepsThePatternSound)
{
    const unsigned long seed = EnvNumber("FABRINO_EDIT_SEED", 20261218);
    const unsigned long steps = EnvNumber("FABRINO_EDIT_STEPS", 100000);
    EditingSession session(seed);
    std::mt19937 schedule(seed ^ 0x5eedUL);
    unsigned long nextRoundTrip = 300;
    for (unsigned long step = 1; step <= steps; ++step) {
        const char* operation = session.Step();
        if (step == nextRoundTrip) {
            session.RoundTrip();
            nextRoundTrip += 200 + schedule() % 201;
        }
        session.Check();
        if (::testing::Test::HasFailure()) {
            ADD_FAILURE() << "seed " << seed << ", step " << step << " (" << operation
                          << "); replay with FABRINO_EDIT_SEED=" << seed << " FABRINO_EDIT_STEPS=" << step;
            return;
        }
    }
    EXPECT_GT(session.ExactRoundTrips(), 0) << "the session never produced a file that keeps every point";
    EXPECT_GT(session.Checked(), 0) << "the session never checked an undo against its redo";
}

}  // namespace
