#pragma once

#include <cstdio>
#include <string>

#include "document/DocumentHost.h"

// The window of fabrino-stx: message boxes become lines of text on a stream,
// in English, and every question is answered with the default (No).
class CConsoleHost : public DocumentHost {
public:
    explicit CConsoleHost(std::FILE* out) : m_pOut(out) {}

    int ShowMessage(const MessageRequest& request) override;

private:
    std::FILE* m_pOut;
};
