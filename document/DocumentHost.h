#pragma once

#include <optional>
#include <string>

#include "MessageRequest.h"

class CStitch;

// Why the view's editing state is reset: for a new pattern, or as the first
// step of reading a pattern from a file, which keeps the view's own backdrop
// picture.
enum class ViewReset { NewPattern, ReadingFile };

// Answers of message boxes, with the numbers the platform uses for them.
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

// Everything the document tells or asks the window. The defaults do nothing,
// so the document works alone (tests, fabrino-stx): questions are answered
// No, file dialogs are cancelled, profile values take their defaults.
class DocumentHost {
public:
    virtual ~DocumentHost() = default;

    // The stitch point list pane and its row selection.
    virtual void ClearRows() {}
    virtual int AddPointRow(int /*x*/, int /*y*/, const CStitch* /*point*/, int /*attribute*/) { return 0; }
    virtual void SetRowAttribute(int /*row*/, int /*attribute*/) {}
    virtual int GetSelectedCount() { return 0; }
    virtual void GetFirstSelectedPosition() {}
    virtual int GetNextSelectedRow() { return 0; }
    virtual bool GetSelectedRange(int& /*first*/, int& /*last*/) { return false; }

    // The sewing preview.
    virtual void ResetAnimation() {}

    // The main frame: status bar point panes and the spacing combo.
    virtual void ClearPointStatus() {}
    virtual void FillSpacingCombo() {}
    virtual void SelectSpacing(int /*spacing*/) {}

    // The editor view.
    virtual void ResetViewState(ViewReset /*reason*/) {}
    virtual bool IsInsertMode() { return false; }
    virtual void SetLastLength(int /*length*/) {}
    virtual void InitialUpdateView() {}
    virtual void UpdateAllViews() {}
    // The document's title or modified state changed (window caption).
    virtual void DocumentStateChanged() {}

    // The user.
    virtual int ShowMessage(const MessageRequest& request)
    {
        switch (request.buttons) {
        case MessageButtons::Ok: return IDOK;
        case MessageButtons::YesNo: return IDNO;
        case MessageButtons::YesNoCancel: return IDCANCEL;
        }
        return IDCANCEL;
    }
    // Open dialog for STX files, starting in initialFolder; nothing when cancelled.
    virtual std::optional<std::string> AskOpenPath(const std::string& /*initialFolder*/) { return std::nullopt; }
    // Save As dialog for STX files, proposing suggestedPath; nothing when cancelled.
    virtual std::optional<std::string> AskSavePath(const std::string& /*suggestedPath*/) { return std::nullopt; }
    virtual void AddToRecentFileList(const std::string& /*path*/) {}

    // Profile values of the settings store.
    virtual std::string GetProfileString(const std::string& /*section*/, const std::string& /*entry*/,
                                         const std::string& defaultValue)
    {
        return defaultValue;
    }
    virtual void WriteProfileString(const std::string& /*section*/, const std::string& /*entry*/,
                                    const std::string& /*value*/) {}
};
