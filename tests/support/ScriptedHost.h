/*
 * Lets document and view code run without a window, with the test playing the user. A test first
 * fills the public script queues, the selection and the profile map, then runs the code, then
 * reads what was recorded. Notifications such as ResetAnimation land in `calls` as text, with
 * arguments appended after a space, while message boxes go to `messages`. Script queues are
 * consumed from the front, one entry per question, and an empty queue falls back to a default
 * answer. The row getters walk `selection` through a shared cursor, so GetFirstSelectedPosition
 * has to come before GetNextSelectedRow.
 */
#pragma once

#include <algorithm>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "view/ViewHost.h"

// A window stand-in for document and view tests: it keeps list-pane rows the
// way the pane does, holds a row selection with the pane's selection cursor,
// records every call, and answers message boxes and file dialogs from scripts.
class ScriptedHost : public ViewHost {
public:
    struct Row {
        int x = 0;
        int y = 0;
        int attribute = 0;
    };

    // --- What the test sets up ---
    void Select(std::vector<int> rows)
    {
        // Ascending order without duplicates is what GetSelectedRange relies on: {5, 3, 5, 4}
        // becomes {3, 4, 5}. A test that assigns `selection` directly has to keep that order
        // itself. The cursor is not moved here.
        std::sort(rows.begin(), rows.end());
        rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
        selection = std::move(rows);
    }
    std::vector<int> selection;
    std::deque<int> answers;                       // message box answers, in order
    std::deque<std::optional<std::string>> openPaths;
    std::deque<std::optional<std::string>> savePaths;
    std::deque<std::optional<std::string>> picturePaths;
    std::map<std::string, std::string> profile;    // "section/entry" -> value
    bool insertMode = false;

    // --- What the test reads back ---
    std::vector<Row> rows;
    std::vector<MessageRequest> messages;
    std::vector<std::string> calls;
    std::vector<std::string> recentFiles;
    int lastLength = -1;

    std::vector<int> MessageIds() const
    {
        std::vector<int> result;
        for (const auto& m : messages)
            result.push_back(m.textId);
        return result;
    }
    // Compares whole strings, so a call recorded with arguments is found only with them:
    // "SelectSpacing" does not count "SelectSpacing 5".
    int CallCount(const std::string& name) const
    {
        return static_cast<int>(std::count(calls.begin(), calls.end(), name));
    }

    // --- DocumentHost ---
    void ClearRows() override
    {
        calls.push_back("ClearRows");
        rows.clear();
    }
    int AddPointRow(int x, int y, const CStitch*, int attribute) override
    {
        // The stitch pointer is not kept and nothing goes into `calls`. The result is the row
        // count after the insertion, so the first row gives 1.
        rows.push_back({x, y, attribute});
        return static_cast<int>(rows.size());
    }
    void SetRowAttribute(int row, int attribute) override
    {
        calls.push_back("SetRowAttribute");
        // A row outside 0 to size - 1 is still recorded as a call but changes nothing.
        if (row >= 0 && row < static_cast<int>(rows.size()))
            rows[static_cast<size_t>(row)].attribute = attribute;
    }
    int GetSelectedCount() override { return static_cast<int>(selection.size()); }
    void GetFirstSelectedPosition() override { m_cursor = 0; }
    int GetNextSelectedRow() override
    {
        // 0 ends the walk, and it keeps coming back until GetFirstSelectedPosition rewinds the
        // cursor.
        if (m_cursor >= selection.size())
            return 0;
        return selection[m_cursor++];
    }
    bool GetSelectedRange(int& first, int& last) override
    {
        // Only an unbroken run of two or more rows is a range: {3, 4, 5} gives 3 and 5, while {3,
        // 5} gives false. `first` may already be written when the gap is found, so both outputs
        // count only when the result is true.
        if (selection.size() < 2)
            return false;
        first = selection.front();
        for (size_t i = 1; i < selection.size(); ++i)
            if (selection[i] != selection[i - 1] + 1)
                return false;
        last = selection.back();
        return true;
    }
    void ResetAnimation() override { calls.push_back("ResetAnimation"); }
    void ClearPointStatus() override { calls.push_back("ClearPointStatus"); }
    void FillSpacingCombo() override { calls.push_back("FillSpacingCombo"); }
    void SelectSpacing(int spacing) override { calls.push_back("SelectSpacing " + std::to_string(spacing)); }
    void ResetViewState(ViewReset reason) override
    {
        calls.push_back(reason == ViewReset::NewPattern ? "ResetViewState" : "ResetViewState reading");
    }
    bool IsInsertMode() override { return insertMode; }
    void SetLastLength(int length) override { lastLength = length; }
    void InitialUpdateView() override { calls.push_back("InitialUpdateView"); }
    void UpdateAllViews() override { calls.push_back("UpdateAllViews"); }
    int ShowMessage(const MessageRequest& request) override
    {
        messages.push_back(request);
        if (!answers.empty()) {
            const int answer = answers.front();
            answers.pop_front();
            return answer;
        }
        // With no scripted answer left, the base class decides what the box returns.
        return DocumentHost::ShowMessage(request);
    }
    std::optional<std::string> AskOpenPath(const std::string& initialFolder) override
    {
        calls.push_back("AskOpenPath " + initialFolder);
        if (openPaths.empty())
            return std::nullopt;
        // An entry may itself be nullopt, which scripts a cancelled dialog at a set place in the
        // sequence.
        auto path = openPaths.front();
        openPaths.pop_front();
        return path;
    }
    std::optional<std::string> AskSavePath(const std::string& suggestedPath) override
    {
        calls.push_back("AskSavePath " + suggestedPath);
        if (savePaths.empty())
            return std::nullopt;
        auto path = savePaths.front();
        savePaths.pop_front();
        return path;
    }
    void AddToRecentFileList(const std::string& path) override { recentFiles.push_back(path); }
    std::string GetProfileString(const std::string& section, const std::string& entry,
                                 const std::string& defaultValue) override
    {
        // The key is joined exactly as in WriteProfileString, so a value written during the test
        // is read back here.
        const auto it = profile.find(section + "/" + entry);
        return it == profile.end() ? defaultValue : it->second;
    }
    void WriteProfileString(const std::string& section, const std::string& entry,
                            const std::string& value) override
    {
        profile[section + "/" + entry] = value;
    }

    // --- ViewHost ---
    void ShowPointStatus(int number, int x, int y) override
    {
        calls.push_back("ShowPointStatus " + std::to_string(number) + " " + std::to_string(x) + " " +
                        std::to_string(y));
    }
    std::optional<std::string> AskPicturePath() override
    {
        calls.push_back("AskPicturePath");
        if (picturePaths.empty())
            return std::nullopt;
        auto path = picturePaths.front();
        picturePaths.pop_front();
        return path;
    }
    void UpdatePointRow(int row, int x, int y) override
    {
        calls.push_back("UpdatePointRow " + std::to_string(row));
        if (row >= 0 && row < static_cast<int>(rows.size())) {
            rows[static_cast<size_t>(row)].x = x;
            rows[static_cast<size_t>(row)].y = y;
        }
    }

private:
    size_t m_cursor = 0;
};
