#pragma once

#include "CompanionPipe.h"

class CTransferMessage;
class CTrindelDoc;
class DocumentHost;

// Send STX (ID_REMOTE_LINK_STX): the open pattern, checked as for the machine,
// goes to the companion program as one transfer message. Nothing is kept
// afterwards and the document is neither saved nor marked modified.
//
//   CSendStxCommand command;                  // or CSendStxCommand(CCompanionPipe(testSocketPath))
//   command.Execute(&doc, frame);             // the check's messages and 11106 shown by the frame
class CSendStxCommand {
public:
    enum class Outcome {
        NoDocument,
        Refused,       // the send check refused the pattern (it showed why)
        NotBuilt,      // the message could not be built; nothing is shown
        NotOpened,     // 11106 with the caption "Confirm"
        WriteFailed,   // 11106 with the caption "Error"
        Sent,
    };

    explicit CSendStxCommand(CCompanionPipe pipe = CCompanionPipe());

    // The check shows its messages through the document's host; a transfer
    // that fails is told to failures (the same host in the editor).
    Outcome Execute(CTrindelDoc* doc, DocumentHost& failures) const;

    // The message for the pattern as it stands: its STX bytes, named by the
    // document's title, neither scaled, rotated nor mirrored.
    static bool BuildMessage(CTrindelDoc& doc, CTransferMessage& message);

private:
    CCompanionPipe m_pipe;
};
