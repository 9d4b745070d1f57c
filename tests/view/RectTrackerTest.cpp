/*
 * Checks the frame tracker at its pixel boundaries: which part a point hits, what a drag does to
 * the rectangle, and when a drag counts as a change. A drag runs from BeginDrag through DragTo to
 * EndDrag or CancelDrag, and BeginDrag decides by the part hit whether the frame moves or which
 * edges follow. Edge texts read left, top, right, bottom, with right and bottom one past the last
 * pixel.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ViewFixture.h"
#include "view/RectTracker.h"

namespace {

using Hit = RectTracker::Hit;

// A frame round (100, 100)-(300, 200): its border and handles are 16 pixels
// wide outside it, the middle handles at x 192..207 and y 142..157.
const QRect kFrame(100, 100, 200, 100);

TEST(RectTracker, APointHitsAHandleTheInsideOrNothing)
{
    struct Case {
        QPoint at;
        Hit hit;
        Qt::CursorShape cursor;
    };
    // The frame covers x 100..299 and y 100..199, so its border band reaches from 84 to 315 across
    // and from 84 to 215 down. The points sit on the first and last pixels of the parts, and 83
    // and 316 are just outside.
    const std::vector<Case> cases = {
        {{150, 150}, Hit::Middle, Qt::SizeAllCursor},
        {{150, 90}, Hit::Middle, Qt::SizeAllCursor},   // the border between two handles
        {{84, 84}, Hit::TopLeft, Qt::SizeFDiagCursor},
        {{315, 215}, Hit::BottomRight, Qt::SizeFDiagCursor},
        {{315, 199}, Hit::Middle, Qt::SizeAllCursor},   // the border just above that handle
        {{300, 99}, Hit::TopRight, Qt::SizeBDiagCursor},
        {{99, 215}, Hit::BottomLeft, Qt::SizeBDiagCursor},
        {{192, 84}, Hit::Top, Qt::SizeVerCursor},
        {{207, 200}, Hit::Bottom, Qt::SizeVerCursor},
        {{90, 142}, Hit::Left, Qt::SizeHorCursor},
        {{310, 157}, Hit::Right, Qt::SizeHorCursor},
        {{83, 150}, Hit::Nothing, Qt::ArrowCursor},
        {{316, 150}, Hit::Nothing, Qt::ArrowCursor},
        {{200, 216}, Hit::Nothing, Qt::ArrowCursor},
    };
    const RectTracker tracker(kFrame);
    for (const Case& c : cases) {
        const Hit hit = tracker.HitTest(c.at);
        EXPECT_EQ(static_cast<int>(hit), static_cast<int>(c.hit)) << "at " << c.at.x() << ", " << c.at.y();
        EXPECT_EQ(RectTracker::CursorFor(hit), c.cursor) << "at " << c.at.x() << ", " << c.at.y();
    }
}

TEST(RectTracker, TheFrameMovesOrSizesWithTheMouseButNeverBelowFiftyPixels)
{
    struct Case {
        const char* what;
        QPoint press;
        QPoint release;
        const char* result;
    };
    // The edges shift by release minus press, not to the mouse itself. The bottom-right handle
    // goes 100 right and 50 down, giving 400 and 250. The right handle pulled 310 left would end
    // at -10, but stops at 100 + 50 = 150. The opposite edge never gives way.
    const std::vector<Case> cases = {
        {"moved by its inside", {150, 150}, {170, 130}, "120, 80, 320, 180"},
        {"moved by its border", {150, 90}, {50, 90}, "0, 100, 200, 200"},
        {"bottom-right handle out", {305, 205}, {405, 255}, "100, 100, 400, 250"},
        {"right handle in, past the left edge", {310, 150}, {0, 150}, "100, 100, 150, 200"},
        {"left handle past the right edge", {90, 150}, {400, 150}, "250, 100, 300, 200"},
        {"top handle moves the top only", {200, 90}, {260, 60}, "100, 70, 300, 200"},
        {"top-left handle across the opposite corner", {90, 90}, {600, 600}, "250, 150, 300, 200"},
        {"bottom-left handle", {90, 205}, {60, 260}, "70, 100, 300, 255"},
    };
    for (const Case& c : cases) {
        RectTracker tracker(kFrame);
        ASSERT_TRUE(tracker.BeginDrag(c.press)) << c.what;
        // The stop halfway must leave no trace: the result depends on press and release alone.
        tracker.DragTo((c.press + c.release) / 2);
        tracker.DragTo(c.release);
        EXPECT_TRUE(tracker.EndDrag()) << c.what;
        EXPECT_FALSE(tracker.IsDragging()) << c.what;
        EXPECT_EQ(EdgesOf(tracker.Rect()), c.result) << c.what;
    }
}

TEST(RectTracker, APressOnNothingAStillClickAndACancelChangeNothing)
{
    RectTracker tracker(kFrame);
    EXPECT_FALSE(tracker.BeginDrag({50, 50}));
    // Without a drag under way this movement is ignored.
    tracker.DragTo({150, 150});
    EXPECT_EQ(tracker.Rect(), kFrame);

    ASSERT_TRUE(tracker.BeginDrag({150, 150}));
    tracker.DragTo({150, 150});
    // False reports that nothing changed, although the drag itself had begun.
    EXPECT_FALSE(tracker.EndDrag());
    EXPECT_EQ(tracker.Rect(), kFrame);

    ASSERT_TRUE(tracker.BeginDrag({150, 150}));
    tracker.DragTo({400, 400});
    tracker.CancelDrag();
    EXPECT_FALSE(tracker.IsDragging());
    EXPECT_EQ(tracker.Rect(), kFrame);
}

TEST(RectTracker, AFrameWithoutWidthCanStillBeGrabbedAndSized)
{
    RectTracker tracker(QRect(100, 100, 0, 200));
    // With no width the left and right borders meet at x = 100, so the point lies on the border
    // between two handles.
    EXPECT_EQ(static_cast<int>(tracker.HitTest({100, 150})), static_cast<int>(Hit::Middle));
    ASSERT_TRUE(tracker.BeginDrag({105, 305}));   // bottom-right handle
    tracker.DragTo({110, 305});
    EXPECT_TRUE(tracker.EndDrag());
    // The drag adds only 5 pixels, to 105, and the minimum width then pushes the right edge to
    // 150.
    EXPECT_EQ(EdgesOf(tracker.Rect()), "100, 100, 150, 300");
}

}  // namespace
