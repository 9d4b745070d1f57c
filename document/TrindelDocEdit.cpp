#include "TrindelDoc.h"

#include <algorithm>
#include <functional>

#include "MarkerFacts.h"
#include "PatternLimits.h"

namespace {

// The selected rows of the list pane, ascending, as its selection cursor
// hands them out. Rows are not checked against the points here: the pane can
// be out of step with the list, and each operation decides what that means.
std::vector<int> SelectedRows(DocumentHost& host)
{
    const int count = host.GetSelectedCount();
    std::vector<int> rows;
    if (count <= 0)
        return rows;
    rows.reserve(static_cast<size_t>(count));
    host.GetFirstSelectedPosition();
    for (int i = 0; i < count; ++i)
        rows.push_back(host.GetNextSelectedRow());
    return rows;
}

int ClampFeed(int step)
{
    return std::clamp(step, -limits::kMaxFeed, limits::kMaxFeed);
}

std::unique_ptr<CStitch> NewStitch(int x, int y, int tension, int attribute = kNoMarker)
{
    auto point = std::make_unique<CStitch>();
    point->m_nX = x;
    point->m_nY = y;
    point->m_nTension = tension;
    point->m_nAttribute = attribute;
    return point;
}

}  // namespace

// A change of the points that must be saved, and that the preview must show.
void CTrindelDoc::MarkPointsEdited()
{
    SetModifiedFlag(true);
    MarkSewingChanged();
}

void CTrindelDoc::MarkSewingChanged()
{
    m_bPreviewDirty = 1;
    ++m_nRevision;
}

void CTrindelDoc::NotePointsChanged()
{
    MarkSewingChanged();
}

CStitch* CTrindelDoc::AddPoint()
{
    m_stitches.push_back(std::make_unique<CStitch>());
    MarkPointsEdited();
    return m_stitches.back().get();
}

CStitch* CTrindelDoc::InsertPointAfter(int index, int feedShift)
{
    if (!GetAt(index))
        return nullptr;
    const auto at = m_stitches.begin() + index + 1;
    CStitch* inserted = m_stitches.insert(at, std::make_unique<CStitch>())->get();
    for (size_t i = static_cast<size_t>(index) + 1; i < m_stitches.size(); ++i)
        m_stitches[i]->m_nY += feedShift;
    MarkPointsEdited();
    return inserted;
}

// The successor takes the deleted point's place along the feed, so every
// later step keeps its length.
void CTrindelDoc::DeletePoint(int index)
{
    const CStitch* deleted = GetAt(index);
    if (!deleted)
        return;
    if (const CStitch* successor = GetAt(index + 1)) {
        const int d = successor->m_nY - deleted->m_nY;
        for (size_t i = static_cast<size_t>(index) + 1; i < m_stitches.size(); ++i)
            m_stitches[i]->m_nY -= d;
    }
    m_stitches.erase(m_stitches.begin() + index);
    MarkPointsEdited();
}

// Only the offending point moves; the steps after it may grow or shrink,
// and are judged against the point as it now stands.
bool CTrindelDoc::LimitFeeds()
{
    bool moved = false;
    int previous = 0;
    for (size_t i = 1; i < m_stitches.size(); ++i) {
        CStitch& point = *m_stitches[i];
        const int limited = previous + ClampFeed(point.m_nY - previous);
        if (limited != point.m_nY) {
            point.m_nY = limited;
            moved = true;
        }
        previous = point.m_nY;
    }
    if (moved)
        MarkSewingChanged();
    return moved;
}

// The range keeps its extent along the feed and still runs forward; markers
// and highlights stay with their positions. Positions past the end of the
// list are not part of the range.
void CTrindelDoc::MirrorVertical(int first, int last)
{
    last = std::min(last, GetCount() - 1);
    if (first < 0 || first > last)
        return;

    struct Copy {
        int x, y, tension;
    };
    std::vector<Copy> copies;
    int largest = limits::kMinLength;
    int smallest = limits::kMaxLength;
    for (int i = first; i <= last; ++i) {
        const CStitch& point = *m_stitches[static_cast<size_t>(i)];
        copies.push_back({point.m_nX, point.m_nY, point.m_nTension});
        largest = std::max(largest, point.m_nY);
        smallest = std::min(smallest, point.m_nY);
    }
    const size_t count = copies.size();
    for (size_t j = 0; j < count; ++j) {
        CStitch& point = *m_stitches[static_cast<size_t>(first) + j];
        const Copy& copy = copies[count - 1 - j];
        point.m_nX = copy.x;
        point.m_nTension = copy.tension;
        point.m_nY = smallest + largest - copy.y;
    }
    MarkPointsEdited();
}

// A selected row beyond the list (the pane out of step) has no point to
// turn; the selected points before it are turned all the same.
bool CTrindelDoc::MirrorHorizontalSelection()
{
    const std::vector<int> rows = SelectedRows(Host());
    if (rows.empty())
        return false;
    for (int row : rows) {
        CStitch* point = GetAt(row);
        if (!point)
            break;
        point->m_nX = -point->m_nX;
        MarkPointsEdited();
    }
    return true;
}

void CTrindelDoc::MovePoint(int index, int x, int y)
{
    CStitch* point = GetAt(index);
    if (!point)
        return;
    point->m_nX = x;
    point->m_nY = y;
    MarkPointsEdited();
}

// Toggles the marker on the first selected point and clears it everywhere
// else, so each marker exists at most once afterwards.
bool CTrindelDoc::SetMarker(int marker)
{
    if (marker < kStartMarker || marker > kEndMarker)
        return false;
    const std::vector<int> rows = SelectedRows(Host());
    if (rows.empty())
        return false;
    const int target = rows.front();
    bool moved = false;
    for (int i = 0; i < GetCount(); ++i) {
        CStitch& point = *m_stitches[static_cast<size_t>(i)];
        const int highlight = point.m_nAttribute & kHighlightBit;
        if (point.Marker() == marker) {
            point.m_nAttribute = highlight;
            Host().SetRowAttribute(i, point.m_nAttribute);
            moved = true;
        } else if (i == target) {
            point.m_nAttribute = highlight | marker;
            Host().SetRowAttribute(i, point.m_nAttribute);
            moved = true;
        }
    }
    if (moved)
        MarkSewingChanged();
    else
        m_bPreviewDirty = 1;
    return true;
}

// The start lock replaces the first point by a short forward-back-forward
// run ending on the Start point; the end lock closes the pattern with a Loop
// point (unless it has one last), the End point and two locking stitches
// after it, which the save check requires.
bool CTrindelDoc::AddLockStitches()
{
    const uint32_t found = AnalyzeMarkers();

    if (!(found & facts::kFirstStart)) {
        if (m_stitches.empty())
            return false;
        const CStitch first = *m_stitches.front();
        const int x0 = first.m_nX, y0 = first.m_nY, t0 = first.m_nTension;
        m_stitches.erase(m_stitches.begin());
        StitchList lead;
        lead.push_back(NewStitch(x0, 0, t0));
        lead.push_back(NewStitch(x0, 6, t0));
        lead.push_back(NewStitch(x0, 3, t0));
        lead.push_back(NewStitch(x0, y0, t0, kStartMarker));
        m_stitches.insert(m_stitches.begin(), std::make_move_iterator(lead.begin()),
                          std::make_move_iterator(lead.end()));
        MarkPointsEdited();
    }

    if (found & facts::kLastEnd)
        return true;
    if (m_stitches.empty())
        return false;
    const CStitch last = *m_stitches.back();
    const int x = last.m_nX, y = last.m_nY, t = last.m_nTension;
    const bool loopIsLast = (found & facts::kLastLoop) != 0;
    if (!loopIsLast || last.Marker() != kLoopMarker)
        m_stitches.pop_back();
    if (!loopIsLast)
        m_stitches.push_back(NewStitch(x, y, t, kLoopMarker));
    m_stitches.push_back(NewStitch(x, y, t));
    m_stitches.push_back(NewStitch(x, y + 6, t, kEndMarker));
    m_stitches.push_back(NewStitch(x, y + 3, t));
    m_stitches.push_back(NewStitch(x, y, t));
    MarkPointsEdited();
    return true;
}

void CTrindelDoc::SetAllTensions(int tension)
{
    for (auto& point : m_stitches)
        point->m_nTension = tension;
    MarkSewingChanged();
}

bool CTrindelDoc::CopySelection()
{
    return CopyRows(SelectedRows(Host()));
}

// Each entry keeps the step from the copied point before it (the first one
// from its predecessor in the pattern), so a paste rebuilds the same shape
// wherever it lands.
bool CTrindelDoc::CopyRows(const std::vector<int>& rows)
{
    m_nCopyCount = 0;
    if (rows.empty())
        return false;

    auto buffer = std::make_unique<stNeedlePoint[]>(rows.size());
    const CStitch* before = GetAt(rows.front() - 1);
    int previous = before ? before->m_nY : 0;
    for (size_t k = 0; k < rows.size(); ++k) {
        const CStitch* point = GetAt(rows[k]);
        if (!point)
            return false;
        stNeedlePoint& entry = buffer[k];
        entry.x = point->m_nX;
        entry.y = ClampFeed(point->m_nY - previous);
        entry.tension = point->m_nTension;
        entry.index = static_cast<int16_t>(rows[k]);
        entry.attribute = static_cast<int16_t>(point->m_nAttribute);
        previous = point->m_nY;
    }
    m_pCopyBuffer = std::move(buffer);
    m_nCopyCount = static_cast<int>(rows.size());
    return true;
}

// The cut is DeletePoint on each selected row in turn (row - k for the k-th,
// as every deletion moves the later rows up by one), done in one pass: each
// deletion pulls every later point back by the step from the deleted point
// to its successor, so a kept point moves by the sum of those steps of the
// deleted points before it. The rows come from the selection itself: an
// entry's 16-bit index no longer names its row in a pattern of more than
// 32767 points.
bool CTrindelDoc::CutSelection()
{
    const std::vector<int> rows = SelectedRows(Host());
    if (!CopyRows(rows))
        return false;
    if (!std::is_sorted(rows.begin(), rows.end(), std::less_equal<>())) {
        // A pane out of step with the list can hand a row twice: then the
        // deletions one by one say which points go.
        for (size_t k = 0; k < rows.size(); ++k)
            DeletePoint(rows[k] - static_cast<int>(k));
        return true;
    }
    RemoveRows(rows);
    MarkPointsEdited();
    return true;
}

// Deletes the points of rows (ascending, distinct, each a point) in one pass,
// with the running sum of the steps that leave the pattern.
void CTrindelDoc::RemoveRows(const std::vector<int>& rows)
{
    const size_t count = m_stitches.size();
    auto next = rows.begin();
    size_t kept = 0;
    int shift = 0;
    for (size_t i = 0; i < count; ++i) {
        if (next != rows.end() && static_cast<size_t>(*next) == i) {
            ++next;
            if (i + 1 < count)
                shift += m_stitches[i + 1]->m_nY - m_stitches[i]->m_nY;
            continue;
        }
        m_stitches[i]->m_nY -= shift;
        if (kept != i)
            m_stitches[kept] = std::move(m_stitches[i]);
        ++kept;
    }
    m_stitches.resize(kept);
}

// The pasted points take the copied steps from the target on, and the points
// after them move by the same total, so the step that followed the target
// now follows the last pasted point.
int CTrindelDoc::PasteAfterSelection()
{
    const std::vector<int> rows = SelectedRows(Host());
    if (rows.size() != 1)
        return -1;
    if (m_nCopyCount <= 0)
        return -2;
    if (!m_pCopyBuffer)
        return -3;
    const int target = rows.front();
    const CStitch* anchor = GetAt(target);
    if (!anchor)
        return -1;

    StitchList pasted;
    pasted.reserve(static_cast<size_t>(m_nCopyCount));
    int length = anchor->m_nY;
    for (int k = 0; k < m_nCopyCount; ++k) {
        const stNeedlePoint& entry = m_pCopyBuffer[static_cast<size_t>(k)];
        length += entry.y;
        pasted.push_back(NewStitch(entry.x, length, m_header.byThreadTension));
    }
    const int shift = length - anchor->m_nY;
    const size_t after = static_cast<size_t>(target) + 1;
    for (size_t i = after; i < m_stitches.size(); ++i)
        m_stitches[i]->m_nY += shift;
    m_stitches.insert(m_stitches.begin() + static_cast<ptrdiff_t>(after),
                      std::make_move_iterator(pasted.begin()), std::make_move_iterator(pasted.end()));
    MarkPointsEdited();
    return m_nCopyCount;
}

bool CTrindelDoc::HighlightSelection()
{
    const std::vector<int> rows = SelectedRows(Host());
    if (rows.empty())
        return false;
    for (int row : rows) {
        CStitch* point = GetAt(row);
        if (!point)
            return false;
        point->m_nAttribute |= kHighlightBit;
        m_bPreviewDirty = 1;
    }
    return true;
}

void CTrindelDoc::ClearHighlights()
{
    for (auto& point : m_stitches)
        point->m_nAttribute &= ~kHighlightBit;
    m_bPreviewDirty = 1;
}

bool CTrindelDoc::HasHighlight() const
{
    return std::any_of(m_stitches.begin(), m_stitches.end(),
                       [](const auto& point) { return point->IsHighlighted(); });
}

// Two selections with the same count and the same index sum share a key;
// the Highlight command accepts that to tell "same selection again".
int CTrindelDoc::GetSelectionKey()
{
    const std::vector<int> rows = SelectedRows(Host());
    if (rows.empty())
        return -1;
    unsigned sum = 0;
    for (int row : rows) {
        if (!GetAt(row))
            return -1;
        sum += static_cast<unsigned>(row);
    }
    // In unsigned arithmetic a selection of 32768 rows or more wraps instead of overflowing.
    return static_cast<int>(static_cast<unsigned>(rows.size()) * 65536u + (sum & 0xFFFFu));
}

// An exact hit beats a near one, a highlighted point beats a plain one among
// the near hits, and otherwise the last near point in list order wins.
int CTrindelDoc::HitTestPoint(int limit, int length, int width)
{
    if (m_stitches.empty())
        return -1;
    m_bHitIsFirst = 0;

    int lengthLow = length - 1, lengthHigh = length + 1;
    int widthLow = width - 1, widthHigh = width + 1;
    int found = 0;
    int candidate = 0;
    for (int n = 1; n <= GetCount(); ++n) {
        const CStitch& point = *m_stitches[static_cast<size_t>(n - 1)];
        if (point.m_nY < lengthLow || point.m_nY > lengthHigh || point.m_nX < widthLow ||
            point.m_nX > widthHigh)
            continue;
        if (point.m_nY == length && point.m_nX == width) {
            lengthLow = lengthHigh = length;
            widthLow = widthHigh = width;
            found = n;
            if (point.IsHighlighted())
                break;
        }
        if (limit != 0 && n > limit + 1)
            break;
        if (found == 0 && point.IsHighlighted())
            found = n;
        candidate = n;
    }
    const int result = found != 0 ? found : candidate;
    if (result == 1)
        m_bHitIsFirst = 1;
    return result;
}

// The second point's predecessor is the first point, which lies at 0, so
// only from the third point on is the predecessor's length read.
bool CTrindelDoc::GetNeighbourFeeds(int number, int& prevLength, int& nextLength) const
{
    const int i = number - 1;
    prevLength = 0;
    if (i > 1) {
        const CStitch* previous = GetAt(i - 1);
        if (!previous)
            return false;
        prevLength = previous->m_nY;
    }
    nextLength = prevLength;
    if (!GetAt(i))
        return false;
    if (i == GetCount() - 1)
        return true;
    nextLength = m_stitches[static_cast<size_t>(i) + 1]->m_nY;
    return true;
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
