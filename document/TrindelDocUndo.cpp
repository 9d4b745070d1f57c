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

// The list is rebuilt to the snapshot's length; the point objects already
// there are reused, which keeps an undo free of a thousand small allocations.
void CTrindelDoc::RestoreSnapshot(int k)
{
    const std::vector<stNeedlePoint>& snapshot = m_history[static_cast<size_t>(k)];
    const int count = snapshot[0].x;
    m_stitches.resize(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        const stNeedlePoint& record = snapshot[static_cast<size_t>(i) + 1];
        auto& point = m_stitches[static_cast<size_t>(i)];
        if (!point)
            point = std::make_unique<CStitch>();
        point->m_nX = record.x;
        point->m_nY = record.y;
        point->m_nTension = record.tension;
        point->m_nAttribute = record.attribute;   // sign-extended from 16 bits
    }
    m_nRestoredCount = count;
    MarkPointsEdited();
}

// Before the oldest snapshot lies the state it was recorded from. For a
// pattern started from nothing (or whose restored state had one point) that
// is the empty pattern; after a load it is the load itself, which is not
// undone. An undo that shows nothing new keeps the position: moving it would
// make the next edit drop the snapshot of the pattern still on screen.
void CTrindelDoc::Undo()
{
    if (m_nUndoPos == 0)
        return;
    // An edit that emptied the pattern stored nothing, so the newest snapshot
    // is the pattern just before that edit: undoing the edit brings it back.
    if (m_nUndoPos == -1 && m_stitches.empty() && !m_history.empty()) {
        m_nUndoPos = GetHistoryCount();
        RestoreSnapshot(m_nUndoPos - 1);
        return;
    }
    const int position = (m_nUndoPos == -1 ? GetHistoryCount() : m_nUndoPos) - 1;
    const int k = position - 1;
    if (k >= 0 && k < GetHistoryCount()) {
        m_nUndoPos = position;
        RestoreSnapshot(k);
    } else if (k == -1 && m_nRestoredCount == 1 && !m_stitches.empty()) {
        m_nUndoPos = position;
        DeletePoint(GetCount() - 1);
    }
}

void CTrindelDoc::Redo()
{
    if (m_nUndoPos == -1 || m_nUndoPos >= GetHistoryCount())
        return;
    ++m_nUndoPos;
    RestoreSnapshot(m_nUndoPos - 1);
}

// A freshly loaded file (one snapshot, unmodified) offers nothing to undo.
// Otherwise the oldest reachable state depends on the point count: a
// one-point pattern can still go back to the empty pattern.
bool CTrindelDoc::CanUndo() const
{
    const int n = GetHistoryCount();
    if (n < 1)
        return false;
    if (!IsModified() && n == 1)
        return false;
    if (m_nUndoPos == -1)
        return true;
    return GetCount() == 1 ? m_nUndoPos >= 1 : m_nUndoPos > 1;
}

bool CTrindelDoc::CanRedo() const
{
    return m_nUndoPos >= 0 && m_nUndoPos < GetHistoryCount();
}
