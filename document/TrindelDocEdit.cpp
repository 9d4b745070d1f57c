#include "TrindelDoc.h"

CStitch* CTrindelDoc::AddPoint()
{
    m_stitches.push_back(std::make_unique<CStitch>());
    SetModifiedFlag(true);
    return m_stitches.back().get();
}

int CTrindelDoc::RefillPointList()
{
    Host().ClearRows();
    for (const auto& point : m_stitches)
        Host().AddPointRow(point->m_nX, point->m_nY, point.get(), point->m_nAttribute);
    return m_stitches.empty() ? 0 : m_stitches.back()->m_nY;
}

// Used while points are inserted after index: the pane then shows only the
// part of the pattern up to the insertion position.
int CTrindelDoc::RefillPointListUpTo(int index)
{
    if (m_stitches.empty())
        return 0;
    Host().ClearRows();
    int lastLength = 0;
    for (int i = 0; i <= index && i < GetCount(); ++i) {
        const CStitch& point = *m_stitches[static_cast<size_t>(i)];
        Host().AddPointRow(point.m_nX, point.m_nY, &point, point.m_nAttribute);
        lastLength = point.m_nY;
    }
    return lastLength;
}
