/*
 * Reports errors on standard error and loads a pattern file into a document, with LoadTitled built
 * on LoadStx and that on OpenRegularFile.
 */
#include "CommandSupport.h"

#include <cstdio>
#include <filesystem>

#include "ConsoleHost.h"
#include "document/TrindelDoc.h"
#include "document/Utf8Path.h"

namespace fs = std::filesystem;

// Standard output goes first, so that the two streams read in order when they share a terminal or a file.
void Complain(const std::string& message)
{
    std::fflush(stdout);
    std::fprintf(stderr, "fabrino-stx: %s\n", message.c_str());
}

bool OpenRegularFile(const std::string& path, std::ifstream& file)
{
    const fs::path filePath = PathFromUtf8(path);
    std::error_code error;
    if (!fs::exists(filePath, error)) {
        Complain(path + ": no such file");
        return false;
    }
    // A folder or device is not opened, so the check below reports it as unreadable.
    if (fs::is_regular_file(filePath, error))
        file.open(filePath, std::ios::binary);
    if (!file.is_open()) {
        Complain(path + ": cannot be read");
        return false;
    }
    return true;
}

bool LoadStx(const Input& input, CTrindelDoc& doc)
{
    std::ifstream file;
    if (!OpenRegularFile(input.path, file))
        return false;
    CConsoleHost errors(stderr, input.named ? "fabrino-stx: " + input.path + ": " : std::string());
    doc.SetHost(&errors);
    const bool read = doc.ReadStx(file);
    // The host lives on this stack frame, so the document must let go of its pointer before the
    // return.
    doc.SetHost(nullptr);
    return read;
}

bool LoadTitled(const std::string& path, CTrindelDoc& doc)
{
    if (!LoadStx(Input{path, false}, doc))
        return false;
    // The path is set only once the file has been read.
    doc.SetPathName(path);
    return true;
}
