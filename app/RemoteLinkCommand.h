#pragma once

#include "link/CompanionPipe.h"
#include "platform/CommandTarget.h"

class CTrindelDoc;
class DocumentHost;

// Send STX (ID_REMOTE_LINK_STX) in the frame's link of the command chain: the
// transfer of link/CSendStxCommand on the active pattern, its messages shown
// by the frame. No button offers the command (the quick access prune removes
// it); it runs by its id. Its enabling is the frame's, with the other
// transfer commands.
class CRemoteLinkCommand : public CommandTarget {
public:
    CRemoteLinkCommand(CTrindelDoc& document, DocumentHost& frame) : m_document(document), m_frame(frame) {}

    // Where the companion listens; tests give a socket of their own.
    void SetCompanionPipe(CCompanionPipe pipe) { m_pipe = std::move(pipe); }

    bool HasCommand(int id) const override;
    void OnCommand(int id) override;

private:
    CTrindelDoc& m_document;
    DocumentHost& m_frame;
    CCompanionPipe m_pipe;
};
