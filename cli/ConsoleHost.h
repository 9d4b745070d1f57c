#pragma once

#include <cstdio>
#include <string>
#include <utility>

#include "document/DocumentHost.h"

// The window of fabrino-stx: message boxes become lines of text on a stream,
// in English, each after the given prefix, and every question is answered
// with the default (No).
class CConsoleHost : public DocumentHost {
public:
    explicit CConsoleHost(std::FILE* out, std::string prefix = std::string())
        : m_pOut(out), m_strPrefix(std::move(prefix)) {}

    int ShowMessage(const MessageRequest& request) override;

private:
    std::FILE* m_pOut;
    std::string m_strPrefix;
};
