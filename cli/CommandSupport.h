#pragma once

#include <fstream>
#include <string>

class CTrindelDoc;

// What the commands of fabrino-stx and of its Qt helper fabrino-stx-qt share:
// the exit statuses, complaints on standard error, reading a pattern file.

constexpr int kExitPassed = 0;
constexpr int kExitRefused = 1;
constexpr int kExitError = 2;

// "fabrino-stx: message" on standard error, after what standard output holds so far.
void Complain(const std::string& message);

// Opens a regular file by its UTF-8 path, or complains that it is missing or unreadable.
bool OpenRegularFile(const std::string& path, std::ifstream& file);

// The file that a command works on.
struct Input {
    std::string path;
    bool named;   // one of several: the reader's messages start with the file's name
};

// Reads the STX file into doc; the reader's own messages (a refused file) go to standard error.
bool LoadStx(const Input& input, CTrindelDoc& doc);
// The same, titled as the editor titles it: by the file's name without its folder.
bool LoadTitled(const std::string& path, CTrindelDoc& doc);
