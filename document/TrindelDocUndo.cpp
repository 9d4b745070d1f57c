#include "TrindelDoc.h"

namespace {

// The current state plus 100 earlier ones.
constexpr size_t kHistoryDepth = 101;

}  // namespace

// A snapshot is n + 1 records: record 0 carries the point count in x, so a
// snapshot describes itself without a separate length.
void CTrindelDoc::PushUndoState()
{
    if (m_stitches.empty())
        return;
    while (m_history.size() >= kHistoryDepth)
        m_history.pop_front();

    std::vector<stNeedlePoint> snapshot(m_stitches.size() + 1);
    snapshot[0].x = static_cast<int32_t>(m_stitches.size());
    for (size_t i = 0; i < m_stitches.size(); ++i) {
        const CStitch& point = *m_stitches[i];
        stNeedlePoint& record = snapshot[i + 1];
        record.x = point.m_nX;
        record.y = point.m_nY;
        record.tension = point.m_nTension;
        record.attribute = static_cast<int16_t>(point.m_nAttribute);
    }
    m_history.push_back(std::move(snapshot));
    m_bPreviewDirty = 1;
}

void CTrindelDoc::DiscardRedo()
{
    if (m_nUndoPos == -1)
        return;
    while (static_cast<int>(m_history.size()) > m_nUndoPos)
        m_history.pop_back();
    m_nUndoPos = -1;
}
