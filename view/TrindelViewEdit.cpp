#include "TrindelView.h"

#include "ViewStringIds.h"
#include "document/TrindelDoc.h"
#include "resources/CommandIds.h"

// The Home tab's edit commands. The points they act on are the rows selected
// in the stitch point list, read through the host when a command runs; the
// list operations themselves are the document's.

// --- Routing ------------------------------------------------------------------

bool CTrindelView::HasEditCommand(int id)
{
    switch (id) {
    case ids::ID_EDIT_SWITCH:
    case ids::ID_EDIT_INSERT_BETWEEN:
    case ids::ID_EDIT_INS_NO_SHIFT:
    case ids::ID_EDIT_CUT:
    case ids::ID_EDIT_COPY:
    case ids::ID_EDIT_PASTE:
    case ids::ID_EDIT_TURN:
    case ids::ID_EDIT_VERTICAL:
    case ids::ID_EDIT_STARTLOCK:
    case ids::ID_EDIT_REPEAT:
    case ids::ID_EDIT_ENDLOCK:
    case ids::ID_EDIT_LOCKSTITCH:
    case ids::ID_EDIT_EMPHASIZE:
    case ids::ID_EDIT_UNDO:
    case ids::ID_EDIT_REDO:
    case ids::ID_EDIT_SPACING:
        return true;
    default:
        return false;
    }
}

void CTrindelView::OnEditCommand(int id)
{
    switch (id) {
    case ids::ID_EDIT_SWITCH: OnEditSwitch(); break;
    case ids::ID_EDIT_INSERT_BETWEEN: OnEditInsert(false); break;
    case ids::ID_EDIT_INS_NO_SHIFT: OnEditInsert(true); break;
    case ids::ID_EDIT_CUT: OnEditCut(); break;
    case ids::ID_EDIT_COPY: OnEditCopy(); break;
    case ids::ID_EDIT_PASTE: OnEditPaste(); break;
    case ids::ID_EDIT_TURN: OnEditTurn(); break;
    case ids::ID_EDIT_VERTICAL: OnEditVertical(); break;
    case ids::ID_EDIT_STARTLOCK: OnEditMarker(kStartMarker); break;
    case ids::ID_EDIT_REPEAT: OnEditMarker(kLoopMarker); break;
    case ids::ID_EDIT_ENDLOCK: OnEditMarker(kEndMarker); break;
    case ids::ID_EDIT_LOCKSTITCH: OnEditLockStitch(); break;
    case ids::ID_EDIT_EMPHASIZE: OnEditEmphasize(); break;
    case ids::ID_EDIT_UNDO: OnEditHistory(true); break;
    case ids::ID_EDIT_REDO: OnEditHistory(false); break;
    case ids::ID_EDIT_SPACING: OnEditSpacing(); break;
    default: break;
    }
}

bool CTrindelView::OnUpdateEditCommand(int id, CommandState& state)
{
    const CTrindelDoc* doc = GetDocument();
    switch (id) {
    case ids::ID_EDIT_SWITCH:
        state.checked = m_state.m_bMoveMode;
        return true;
    case ids::ID_EDIT_INSERT_BETWEEN:
        state.enabled = !m_state.m_bMoveMode;
        state.checked = !m_state.m_bMoveMode && m_state.m_bInsertMode;
        return true;
    case ids::ID_EDIT_STARTLOCK:
    case ids::ID_EDIT_REPEAT:
    case ids::ID_EDIT_ENDLOCK:
        return true;
    case ids::ID_EDIT_EMPHASIZE:
        state.checked = m_state.m_bHighlight;
        return true;
    case ids::ID_EDIT_SPACING:
        state.checked = m_state.m_bSpaceLine;
        return true;
    case ids::ID_EDIT_UNDO:
        state.enabled = doc && doc->CanUndo();
        return true;
    case ids::ID_EDIT_REDO:
        state.enabled = doc && doc->CanRedo();
        return true;
    default:
        return false;
    }
}

// --- Shared steps -----------------------------------------------------------------

void CTrindelView::ShowEditMessage(int textId, int captionId, MessageIcon icon)
{
    MessageRequest request;
    request.textId = textId;
    request.captionId = captionId;
    request.icon = icon;
    request.buttons = MessageButtons::Ok;
    Host().ShowMessage(request);
}

void CTrindelView::UpdatePatternViews()
{
    UpdateAllViews();
    Host().UpdateAllViews();
}

void CTrindelView::RefillList()
{
    m_state.m_nLastLength = GetDocument()->RefillPointList();
}

// After every change of the points (the document has recorded its undo
// step): the whole list, no current point, no insertion, and a repaint.
void CTrindelView::AfterEdit()
{
    RefillList();
    Host().ClearPointStatus();
    EndEdit();
}

void CTrindelView::EndEdit()
{
    m_state.m_bInsertMode = false;
    m_state.m_bNoShift = false;
    UpdatePatternViews();
}

// A highlight mark that is gone takes its key with it, so the next Highlight
// on the same selection marks it again instead of removing nothing.
void CTrindelView::SyncHighlight()
{
    m_state.m_bHighlight = GetDocument()->HasHighlight();
    if (!m_state.m_bHighlight)
        m_state.m_nHighlightKey = 0;
}

int CTrindelView::FirstSelectedRow()
{
    Host().GetFirstSelectedPosition();
    return Host().GetNextSelectedRow();
}

// --- Insert mode -------------------------------------------------------------------

void CTrindelView::EndInsertMode()
{
    if (!m_state.m_bInsertMode)
        return;
    LeaveInsertMode();
}

void CTrindelView::LeaveInsertMode()
{
    m_state.m_bInsertMode = false;
    m_state.m_bNoShift = false;
    m_state.m_nInsertPos = 0;
    if (GetDocument())
        RefillList();
    UpdateAllViews();
}

void CTrindelView::OnEditInsert(bool noShift)
{
    CTrindelDoc* doc = GetDocument();
    if (m_state.m_bInsertMode) {
        LeaveInsertMode();
        return;
    }
    if (!doc || Host().GetSelectedCount() < 1) {
        UpdateAllViews();
        return;
    }
    const int i = FirstSelectedRow();
    m_state.m_nInsertPos = i;
    m_state.m_bInsertMode = true;
    m_state.m_bNoShift = noShift;
    m_state.m_nLastLength = doc->RefillPointListUpTo(i);
    const CStitch* point = doc->GetAt(i);
    Host().ShowPointStatus(i + 1, point ? point->m_nX : 0, point ? point->m_nY : 0);
    if (noShift) {
        int prevLength = 0;
        m_state.m_nNextLength = 0;
        doc->GetNeighbourFeeds(i + 1, prevLength, m_state.m_nNextLength);
    }
    UpdateAllViews();
}

// --- Cut, copy, paste ------------------------------------------------------------------

void CTrindelView::OnEditCut()
{
    CTrindelDoc* doc = GetDocument();
    if (!doc)
        return;
    if (!doc->CutSelectedPoints()) {
        ShowEditMessage(ids::IDS_SELECT_TO_DELETE, ids::IDS_CAPTION_ATTENTION, MessageIcon::Exclamation);
        return;
    }
    RefillList();
    Host().ClearPointStatus();
    if (!doc->HasHighlight())
        SyncHighlight();
    EndEdit();
}

// The pattern does not change: no undo step.
void CTrindelView::OnEditCopy()
{
    CTrindelDoc* doc = GetDocument();
    if (!doc)
        return;
    if (!doc->CopySelection()) {
        ShowEditMessage(ids::IDS_SELECT_TO_COPY, ids::IDS_CAPTION_ATTENTION, MessageIcon::Exclamation);
        return;
    }
    RefillList();
    m_state.m_bInsertMode = false;
    m_state.m_bNoShift = false;
    UpdateAllViews();
}

void CTrindelView::OnEditPaste()
{
    CTrindelDoc* doc = GetDocument();
    if (!doc)
        return;
    const int pasted = doc->PasteCopiedPoints();
    if (pasted == -1) {
        ShowEditMessage(ids::IDS_SELECT_PASTE_POSITION, ids::IDS_CAPTION_ATTENTION, MessageIcon::Exclamation);
        return;
    }
    if (pasted < 0) {
        ShowEditMessage(ids::IDS_NOTHING_TO_PASTE, ids::IDS_CAPTION_ATTENTION, MessageIcon::Exclamation);
        return;
    }
    AfterEdit();
}

// --- Mirrors ---------------------------------------------------------------------------

void CTrindelView::OnEditTurn()
{
    CTrindelDoc* doc = GetDocument();
    if (!doc)
        return;
    if (!doc->MirrorSelectedWidths()) {
        ShowEditMessage(ids::IDS_SELECT_TO_FLIP, ids::IDS_CAPTION_SELECTION_ERROR, MessageIcon::Error);
        return;
    }
    AfterEdit();
}

// The first point must stay at length 0, so it cannot be part of the run.
void CTrindelView::OnEditVertical()
{
    CTrindelDoc* doc = GetDocument();
    if (!doc)
        return;
    if (Host().GetSelectedCount() < 1) {
        ShowEditMessage(ids::IDS_SELECT_TO_FLIP, ids::IDS_CAPTION_SELECTION_ERROR, MessageIcon::Error);
        return;
    }
    int first = 0;
    int last = 0;
    if (!Host().GetSelectedRange(first, last)) {
        ShowEditMessage(ids::IDS_NOT_CONSECUTIVE, ids::IDS_CAPTION_SELECTION_ERROR, MessageIcon::Error);
        return;
    }
    if (first == 0) {
        ShowEditMessage(ids::IDS_EXCLUDE_FIRST, ids::IDS_CAPTION_SELECTION_ERROR, MessageIcon::Error);
        return;
    }
    if (doc->FlipRun(first, last))
        ShowEditMessage(ids::IDS_FEEDS_READJUSTED, ids::IDS_CAPTION_ATTENTION, MessageIcon::Exclamation);
    AfterEdit();
}

// --- Markers, lock stitches, highlight ---------------------------------------------------

// The document rewrites the attribute cells itself; the list is not refilled
// and insert mode stays.
void CTrindelView::OnEditMarker(int marker)
{
    CTrindelDoc* doc = GetDocument();
    if (doc && doc->ToggleMarker(marker))
        UpdatePatternViews();
}

void CTrindelView::OnEditLockStitch()
{
    CTrindelDoc* doc = GetDocument();
    if (!doc)
        return;
    // The lock stitches put points in front of the insertion position and
    // after it; inserting on from a position that now names another point
    // would break the pattern's steps, so insertion ends.
    if (m_state.m_bInsertMode) {
        m_state.m_bInsertMode = false;
        m_state.m_bNoShift = false;
        m_state.m_nInsertPos = 0;
    }
    doc->LockPatternEnds();
    RefillList();
    Host().ClearPointStatus();
    UpdatePatternViews();
}

void CTrindelView::OnEditEmphasize()
{
    CTrindelDoc* doc = GetDocument();
    if (!doc)
        return;
    m_state.m_bHighlight = doc->ToggleHighlight(m_state.m_nHighlightKey);
    UpdatePatternViews();
}

// --- Undo and redo -------------------------------------------------------------------------

// In insert mode Undo and Redo only end it; while a point is moved they
// wait. Redo leaves the status bar's point panes as they are.
void CTrindelView::OnEditHistory(bool undo)
{
    if (m_state.m_bInsertMode) {
        LeaveInsertMode();
        return;
    }
    CTrindelDoc* doc = GetDocument();
    if (m_state.m_bDragging || !doc)
        return;
    if (undo)
        doc->Undo();
    else
        doc->Redo();
    RefillList();
    if (undo)
        Host().ClearPointStatus();
    SyncHighlight();
    UpdatePatternViews();
}

void CTrindelView::OnEditSpacing()
{
    m_state.m_bSpaceLine = !m_state.m_bSpaceLine;
    UpdateAllViews();
}
