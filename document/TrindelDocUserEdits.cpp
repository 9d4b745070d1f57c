#include "TrindelDoc.h"

// The edits a user makes, one call each. The list operations they are made of
// leave the undo history to their callers; here every edit that changes the
// points records the state after it, so the history holds one step per edit.

namespace {

// A first point without a tension of its own sews with the machine's default.
constexpr int kUnsetTension = -1;
constexpr int kDefaultTension = 26;

}  // namespace

CStitch* CTrindelDoc::PlacePoint(int width, int length)
{
    CStitch* point = AddPoint();
    point->m_nX = width;
    point->m_nY = length;
    point->m_nTension = m_header.byThreadTension;
    RecordUndoStep();
    return point;
}

CStitch* CTrindelDoc::PlacePointAfter(int index, int feedShift, int width, int length)
{
    CStitch* point = InsertPointAfter(index, feedShift);
    if (!point)
        return nullptr;
    point->m_nX = width;
    point->m_nY = length;
    point->m_nTension = m_header.byThreadTension;
    RecordUndoStep();
    return point;
}

// The first point stays at length 0 wherever it is dropped; the other points
// do not move with it.
int CTrindelDoc::DropPoint(int index, int width, int length)
{
    if (index == 0 || m_bHitIsFirst)
        length = 0;
    MovePoint(index, width, length);
    RecordUndoStep();
    return length;
}

bool CTrindelDoc::RemoveLastPoint()
{
    if (m_stitches.empty())
        return false;
    DeletePoint(GetCount() - 1);
    RecordUndoStep();
    return true;
}

bool CTrindelDoc::CutSelectedPoints()
{
    if (!CutSelection())
        return false;
    RecordUndoStep();
    return true;
}

int CTrindelDoc::PasteCopiedPoints()
{
    const int pasted = PasteAfterSelection();
    if (pasted >= 0)
        RecordUndoStep();
    return pasted;
}

bool CTrindelDoc::MirrorSelectedWidths()
{
    if (!MirrorHorizontalSelection())
        return false;
    RecordUndoStep();
    return true;
}

// The steps into and out of the run change with the flip, so they are
// brought back within the limit.
bool CTrindelDoc::FlipRun(int first, int last)
{
    MirrorVertical(first, last);
    const bool readjusted = LimitFeeds();
    RecordUndoStep();
    return readjusted;
}

std::vector<int> CTrindelDoc::Attributes() const
{
    std::vector<int> attributes;
    attributes.reserve(m_stitches.size());
    for (const auto& point : m_stitches)
        attributes.push_back(point->m_nAttribute);
    return attributes;
}

// A marker is saved with the pattern, so it marks the pattern modified. With
// no row selected, or on the point that already carries it, nothing moves:
// a step of its own would only make the next Undo seem to do nothing.
bool CTrindelDoc::ToggleMarker(int marker)
{
    const std::vector<int> before = Attributes();
    if (!SetMarker(marker) || Attributes() == before)
        return false;
    RecordUndoStep();
    SetModifiedFlag(true);
    return true;
}

void CTrindelDoc::LockPatternEnds()
{
    AddLockStitches();
    RecordUndoStep();
}

// The same selection twice (by its key) removes the highlight. The highlight
// bits belong to the stored state, so even a removal is a step, but not a
// change that must be saved; a press that marks and clears nothing is none.
bool CTrindelDoc::ToggleHighlight(int& key)
{
    const std::vector<int> before = Attributes();
    const int selected = GetSelectionKey();
    ClearHighlights();
    const bool highlighted = selected >= 0 && selected != key && HighlightSelection();
    key = highlighted ? selected : 0;
    if (Attributes() != before)
        RecordUndoStep();
    return highlighted;
}

// The feed after the last point is written with the pattern, so a new one is
// a change to save; it is not part of the history.
void CTrindelDoc::SetSpacing(int spacing)
{
    if (spacing == m_nSpacing) {
        m_bPreviewDirty = 1;
        return;
    }
    SetModifiedFlag(true);
    m_nSpacing = spacing;
    MarkSewingChanged();
}

// Every OK counts as a change, whether or not a value differs.
bool CTrindelDoc::ApplyExtraSettings(const ExtraSettings& settings, const std::function<bool()>& agreeToNewTensions)
{
    SetComment(settings.comment);
    m_header.wMaxWidth = settings.wMaxWidth;
    m_header.wMinWidth = settings.wMinWidth;
    m_header.wAutoWidth = settings.wAutoWidth;
    m_header.wMaxLength = settings.wMaxLength;
    m_header.wMinLength = settings.wMinLength;
    m_header.wAutoLength = settings.wAutoLength;
    m_header.wMaxSpeed = settings.wMaxSpeed;
    m_header.byStitchType = settings.byStitchType;
    m_header.byNeedlePosition = settings.byNeedlePosition;
    m_header.byPresserFoot = settings.byPresserFoot;
    SetModifiedFlag(true);
    MarkSewingChanged();
    return ApplyThreadTension(settings.byThreadTension, agreeToNewTensions);
}

// An empty pattern just takes the tension. Otherwise the tension stays with
// the points, judged by the first one: it changes only when the user agrees
// that every point takes it.
bool CTrindelDoc::ApplyThreadTension(int tension, const std::function<bool()>& agreeToNewTensions)
{
    const CStitch* first = GetAt(0);
    if (!first) {
        m_header.byThreadTension = static_cast<uint8_t>(tension);
        return false;
    }
    const int current = first->m_nTension == kUnsetTension ? kDefaultTension : first->m_nTension;
    if (tension == current || !agreeToNewTensions || !agreeToNewTensions())
        return false;
    SetAllTensions(tension);
    m_header.byThreadTension = static_cast<uint8_t>(tension);
    return true;
}
