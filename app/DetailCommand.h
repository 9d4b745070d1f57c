#pragma once

#include <functional>

#include "platform/CommandTarget.h"
#include "platform/ResourceModule.h"

class CDetailDlg;
class CTrindelDoc;
class QWidget;
class UserPrompter;

// The main frame's Extra Settings command (ID_SET_DETAIL): fills the dialog
// from the active pattern's settings and, after OK, writes them back. A
// changed thread tension is offered for every point of the pattern. It is a
// target of the frame's link of the command chain.
class CDetailCommand : public CommandTarget {
public:
    CDetailCommand(const ResourceModule& resources, UserPrompter& prompter, QWidget* parent);

    // The pattern the command runs on (the active document, or none), and what
    // follows an OK (the views redraw with the new settings).
    void SetDocumentSource(std::function<CTrindelDoc*()> document) { m_document = std::move(document); }
    void SetAfterApply(std::function<void()> afterApply) { m_afterApply = std::move(afterApply); }

    // The view's EndInsertMode, called when the points take a new tension.
    void SetEndInsertMode(std::function<void()> endInsertMode) { m_endInsertMode = std::move(endInsertMode); }

    // Runs the command on the active document; nothing without one. True when
    // the settings were written back (OK).
    bool Execute(CTrindelDoc* doc);

    bool HasCommand(int id) const override;
    void OnCommand(int id) override;

    static void FillDialog(CDetailDlg& dialog, const CTrindelDoc& doc);
    // After OK: the dialog's values in the document's units, as one edit of the
    // document, which asks through this command before every point takes a new tension.
    void ApplyDialog(const CDetailDlg& dialog, CTrindelDoc& doc);

private:
    bool AskToChangeAllTensions();

    ResourceModule m_resources;
    UserPrompter& m_prompter;
    QWidget* m_pParent;
    std::function<void()> m_endInsertMode;
    std::function<CTrindelDoc*()> m_document;
    std::function<void()> m_afterApply;
};
