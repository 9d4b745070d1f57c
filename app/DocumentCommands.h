#pragma once

#include "platform/CommandTarget.h"

class CTrindelDoc;

// The document's link of the routing chain: its own File Open, Save and Save As.
class CDocumentCommands : public CommandTarget {
public:
    explicit CDocumentCommands(CTrindelDoc& document) : m_document(document) {}

    bool HasCommand(int id) const override;
    void OnCommand(int id) override;

private:
    CTrindelDoc& m_document;
};
