// Feeds arbitrary bytes to the STX reader as a file. Whatever it accepts is
// written again and read back: a pattern the checks would let through (at most
// 497 points) must give a file its reader takes, with one point per point written.
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "document/TrindelDoc.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CTrindelDoc doc;
    std::istringstream file(std::string(reinterpret_cast<const char*>(data), size));
    if (!doc.ReadStx(file))
        return 0;
    doc.GetComment();
    doc.AnalyzeMarkers();
    doc.CheckBeforeSend();

    const bool sendable = doc.GetCount() <= 497;
    std::ostringstream out;
    const size_t written = doc.WriteStx(out);
    if (written != 68u + 4u * doc.m_header.wRecordCount)
        std::abort();
    CTrindelDoc back;
    std::istringstream again(out.str());
    if (sendable && (!back.ReadStx(again) || back.GetCount() != doc.GetCount()))
        std::abort();
    return 0;
}
