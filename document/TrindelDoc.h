#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "DocumentHost.h"
#include "ExtraSettings.h"
#include "FileFingerprint.h"
#include "NeedlePoint.h"
#include "Stitch.h"
#include "StxHeader.h"

using StitchList = std::vector<std::unique_ptr<CStitch>>;

struct RecoveryImage;

// The one open stitch pattern: its points, its settings record, the undo
// history and the copy buffer, plus the state a document framework would keep
// for it (title, path, modified flag). It reaches the window only through
// DocumentHost.
class CTrindelDoc {
public:
    CTrindelDoc();
    ~CTrindelDoc();
    CTrindelDoc(const CTrindelDoc&) = delete;
    CTrindelDoc& operator=(const CTrindelDoc&) = delete;

    void SetHost(DocumentHost* host);
    DocumentHost& Host() const { return *m_pHost; }

    // --- Framework document state --------------------------------------
    const std::string& GetTitle() const { return m_strTitle; }
    void SetTitle(const std::string& title);
    const std::string& GetPathName() const { return m_strPathName; }
    // Sets the path and the title (the file name), and adds the path to the recent files.
    void SetPathName(const std::string& path);
    // The title a new pattern gets ("FabDoc", from the document template).
    void SetDefaultTitle(const std::string& title) { m_strDefaultTitle = title; }
    bool IsModified() const { return m_bModified; }
    void SetModifiedFlag(bool modified = true);

    // Code page of the comment bytes: 1252 with the English interface, 932 with the Japanese one.
    void SetCodePage(int codePage) { m_nCodePage = codePage; }
    int GetCodePage() const { return m_nCodePage; }

    // --- Life cycle (TrindelDoc.cpp) and files (TrindelDocFile.cpp) ----------
    bool OnNewDocument();
    bool OnOpenDocument(const std::string& path);
    bool OnSaveDocument(const std::string& path);
    void DeleteContents();
    bool SaveModified();
    void ResetHeader();
    static bool IsStxPath(const std::string& path);

    // Commands of the document and the framework's file commands.
    bool OnFileNew();      // ID_FILE_NEW: SaveModified, then a new pattern with the default title
    void OnFileOpen();     // ID_FILE_OPEN
    void OnFileSave();     // ID_FILE_SAVE
    void OnFileSaveAs();   // ID_FILE_SAVE_AS
    bool DoFileSave();     // the framework's Save: Save As when there is no path yet
    bool DoSave(const std::string& path);  // empty path asks for one; the document moves to the file

    // --- The file on disk and recovery copies (TrindelDocRecovery.cpp) ------------
    // The pattern's file exists but is no longer what this document read or
    // last saved: another program has written it since.
    bool IsFileChangedOnDisk() const;
    // The file as this document read or last saved it.
    const FileFingerprint& GetDiskFile() const { return m_diskFile; }
    // The pattern as a recovery copy made at savedAt (seconds since 1970).
    RecoveryImage MakeRecoveryImage(int64_t savedAt) const;
    // The pattern of a recovery copy, modified, with the file it was read
    // from or saved to as its own (a later Save writes there).
    void RestoreRecoveryImage(const RecoveryImage& image);

    // --- Comment (TrindelDocComment.cpp) ----------------------------------
    std::string GetComment() const;
    void SetComment(const std::string& text);

    // --- STX files (TrindelDocStx.cpp) ---------------------------------------
    bool ReadStx(std::istream& file);
    size_t WriteStx(std::ostream& file);
    std::vector<uint8_t> BuildStxImage();
    int CountStxRecords() const;
    int EncodeStxRecords(uint8_t* buffer);
    void PadMarkerEnds();

    // --- Checks (TrindelDocChecks.cpp) -----------------------------------------
    uint32_t AnalyzeMarkers() const;
    bool HasPointsAfterEnd() const;
    int CheckBeforeSave();   // IDYES or IDNO
    bool CheckBeforeSend();

    // --- Point list editing (TrindelDocEdit.cpp) -------------------------------
    CStitch* AddPoint();
    CStitch* InsertPointAfter(int index, int feedShift);
    void DeletePoint(int index);
    bool LimitFeeds();
    void MirrorVertical(int first, int last);
    bool MirrorHorizontalSelection();     // negates m_nX of every selected point; FALSE without selection
    void MovePoint(int index, int x, int y);  // a point put elsewhere by the mouse
    bool SetMarker(int marker);
    bool AddLockStitches();
    void SetAllTensions(int tension);
    bool CopySelection();
    bool CutSelection();                  // CopySelection, then the deletions; FALSE without selection
    int PasteAfterSelection();
    bool HighlightSelection();
    void ClearHighlights();
    bool HasHighlight() const;
    int GetSelectionKey();
    int HitTestPoint(int limit, int length, int width);
    bool GetNeighbourFeeds(int number, int& prevLength, int& nextLength) const;
    int RefillPointList();
    int RefillPointListUpTo(int index);

    // --- The user's edits (TrindelDocUserEdits.cpp) -----------------------------
    // One call per edit the user makes, built from the operations above. Each
    // records its own undo step and sets the modified and preview flags as that
    // edit requires; refilling the list pane, the status bar, the view's modes
    // and the repaint stay with the caller.
    CStitch* PlacePoint(int width, int length);   // a click: a new last point
    CStitch* PlacePointAfter(int index, int feedShift, int width, int length);   // a click while inserting
    int DropPoint(int index, int width, int length);   // a moved point released; returns its length
    bool RemoveLastPoint();          // Backspace; FALSE on an empty pattern
    bool CutSelectedPoints();        // FALSE without selection
    int PasteCopiedPoints();         // the results of PasteAfterSelection
    bool MirrorSelectedWidths();     // Horizontal Mirror; FALSE without selection
    bool FlipRun(int first, int last);   // Vertical Mirror; TRUE when steps had to be shortened
    bool ToggleMarker(int marker);   // Start, Loop, End Point; TRUE when a marker moved
    void LockPatternEnds();          // Lock Stitch
    // Highlight: key is the selection key of the selection highlighted last
    // and becomes that of the one highlighted now (0 for none); TRUE when
    // points are highlighted.
    bool ToggleHighlight(int& key);

    // Settings edits. The history holds only the points, so these record nothing.
    void SetSpacing(int spacing);    // modified when the spacing differs
    // After OK in Extra Settings. When every point would take a new tension,
    // agreeToNewTensions is asked first; TRUE when the points took it.
    bool ApplyExtraSettings(const ExtraSettings& settings, const std::function<bool()>& agreeToNewTensions);

    // --- Undo and redo (TrindelDocUndo.cpp) -------------------------------------
    void PushUndoState();
    void DiscardRedo();
    void RecordUndoStep() { DiscardRedo(); PushUndoState(); }
    void Undo();
    void Redo();
    bool CanUndo() const;
    bool CanRedo() const;
    int GetUndoPos() const { return m_nUndoPos; }
    int GetHistoryCount() const { return static_cast<int>(m_history.size()); }

    // --- Points -------------------------------------------------------------
    int GetCount() const { return static_cast<int>(m_stitches.size()); }
    CStitch* GetAt(int index) const;   // nullptr when index is not a point
    // Moves on with every change of the points or of the settings that shape
    // the sewing (wherever the preview is told to redraw), so that a reader
    // can tell whether the pattern is still the one it last saw. A point
    // written later through a pointer that GetAt or AddPoint handed out is
    // announced with NotePointsChanged, which also has the preview redraw.
    uint64_t Revision() const { return m_nRevision; }
    void NotePointsChanged();
    const StitchList& Stitches() const { return m_stitches; }
    int GetCopyCount() const { return m_nCopyCount; }
    const stNeedlePoint* GetCopyBuffer() const { return m_pCopyBuffer.get(); }

    // Settings that other parts of the window read and change directly.
    StxHeader m_header{};
    int m_nSpacing = 0;           // feed after the last point, -30..30 length steps
    int m_arcOffset[23] = {};     // needle-arc correction of the STX encoding
    int m_bHitIsFirst = 0;        // set by HitTestPoint
    int m_bPreviewDirty = 0;      // the preview must redraw from a clean background

private:
    void MarkPointsEdited();
    // The points or the settings that shape the sewing changed: a new
    // revision, and the preview redraws.
    void MarkSewingChanged();
    bool ApplyThreadTension(int tension, const std::function<bool()>& agreeToNewTensions);
    bool CopyRows(const std::vector<int>& rows);
    void RemoveRows(const std::vector<int>& rows);
    void RestoreSnapshot(int k);
    bool ResetToNewPattern(ViewReset viewReset);
    void ReadStxRecords(const uint8_t* bytes, size_t length);
    bool RefuseStx(int textId);
    bool HasPointsToSave();
    std::vector<int> Attributes() const;
    int AskAboutChangedFile();

    DocumentHost* m_pHost;
    StitchList m_stitches;
    std::deque<std::vector<stNeedlePoint>> m_history;   // oldest first
    int m_nUndoPos = -1;
    int m_nRestoredCount = 0;
    std::unique_ptr<stNeedlePoint[]> m_pCopyBuffer;
    int m_nCopyCount = 0;

    std::string m_strTitle;
    std::string m_strDefaultTitle = "FabDoc";
    std::string m_strPathName;
    FileFingerprint m_diskFile;   // m_strPathName as last read or saved
    bool m_bModified = false;
    uint64_t m_nRevision = 0;
    int m_nCodePage = 1252;
};
