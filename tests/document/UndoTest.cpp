#include <gtest/gtest.h>

#include "ScriptedHost.h"
#include "document/TrindelDoc.h"

namespace {

void AppendPoint(CTrindelDoc& doc, int x, int y)
{
    CStitch* point = doc.AddPoint();
    point->m_nX = x;
    point->m_nY = y;
    point->m_nTension = 26;
}

TEST(UndoHistory, EmptyPatternIsNeverStored)
{
    CTrindelDoc doc;
    doc.PushUndoState();
    EXPECT_EQ(doc.GetHistoryCount(), 0);
    EXPECT_EQ(doc.m_bPreviewDirty, 0);
}

TEST(UndoHistory, KeepsTheNewest101SnapshotsAndMarksThePreview)
{
    CTrindelDoc doc;
    for (int i = 0; i < 150; ++i) {
        AppendPoint(doc, 0, i);
        doc.RecordUndoStep();
        ASSERT_LE(doc.GetHistoryCount(), 101);
    }
    EXPECT_EQ(doc.GetHistoryCount(), 101);
    EXPECT_EQ(doc.m_bPreviewDirty, 1);
    EXPECT_EQ(doc.GetUndoPos(), -1);
}

}  // namespace
