#pragma once

#include "document/DocumentHost.h"

// What the editor view needs of the main frame: everything the document needs
// (list pane, selection, status bar, message boxes) plus the calls only the
// view makes. The main frame implements it; tests script it.
class ViewHost : public DocumentHost {
public:
    // Status bar: the current point, 1-based number and its coordinates.
    virtual void ShowPointStatus(int /*number*/, int /*x*/, int /*y*/) {}
    // List pane: rewrite a row's width and length and bring it to the top.
    virtual void UpdatePointRow(int /*row*/, int /*x*/, int /*y*/) {}
    // Open dialog for a backdrop picture (the path in UTF-8); nothing when cancelled.
    virtual std::optional<std::string> AskPicturePath() { return std::nullopt; }
};
