#pragma once

#include <string>
#include <vector>

// fabrino-stx sheet FILE.stx OUT.pdf [--paper a4|letter]: the working sheet
// that the editor prints for the pattern, as a PDF file, for printing many
// patterns from a script. args are the command line past the program name,
// starting with "sheet". Returns the exit status; OUT.pdf is written whole or
// not at all.
int SheetCommand(int argc, char** argv, const std::vector<std::string>& args);
