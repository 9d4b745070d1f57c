#include <gtest/gtest.h>

#include "ScriptedHost.h"
#include "document/TrindelDoc.h"

namespace {

struct Point {
    int x;
    int y;
};

void Fill(CTrindelDoc& doc, const std::vector<Point>& points)
{
    for (const Point& p : points) {
        CStitch* point = doc.AddPoint();
        point->m_nX = p.x;
        point->m_nY = p.y;
        point->m_nTension = 26;
    }
}

TEST(PointListRefill, RebuildsEveryRowAndAnswersTheLastLength)
{
    ScriptedHost host;
    CTrindelDoc doc;
    doc.SetHost(&host);
    Fill(doc, {{0, 0}, {-3, 12}, {5, 20}});
    doc.GetAt(1)->m_nAttribute = kStartMarker | kHighlightBit;
    host.rows = {{9, 9, 9}};

    EXPECT_EQ(doc.RefillPointList(), 20);
    ASSERT_EQ(host.rows.size(), 3u);
    EXPECT_EQ(host.rows[1].x, -3);
    EXPECT_EQ(host.rows[1].y, 12);
    EXPECT_EQ(host.rows[1].attribute, kStartMarker | kHighlightBit);
    EXPECT_EQ(host.CallCount("ClearRows"), 1);
}

TEST(PointListRefill, EmptyPatternOnlyClearsThePane)
{
    ScriptedHost host;
    CTrindelDoc doc;
    doc.SetHost(&host);
    host.rows = {{1, 1, 0}};
    EXPECT_EQ(doc.RefillPointList(), 0);
    EXPECT_TRUE(host.rows.empty());
}

TEST(PointListRefill, UpToStopsAfterTheGivenPoint)
{
    ScriptedHost host;
    CTrindelDoc doc;
    doc.SetHost(&host);
    Fill(doc, {{0, 0}, {1, 10}, {2, 20}, {3, 30}});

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

TEST(PointListRefill, UpToLeavesThePaneOfAnEmptyPatternAlone)
{
    ScriptedHost host;
    CTrindelDoc doc;
    doc.SetHost(&host);
    host.rows = {{1, 1, 0}};
    EXPECT_EQ(doc.RefillPointListUpTo(3), 0);
    EXPECT_EQ(host.rows.size(), 1u);
    EXPECT_EQ(host.CallCount("ClearRows"), 0);
}

}  // namespace
