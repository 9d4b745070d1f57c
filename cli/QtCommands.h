#pragma once

#include <string>

// The commands that need Qt (the transfer message and the companion's
// socket) are run by a second program, fabrino-stx-qt, so that fabrino-stx
// itself never loads Qt and starts like a plain C++ program.
bool IsQtCommand(const std::string& command);

// Hands the command line (argv as main got it) to fabrino-stx-qt, found
// beside this program or, installed, in ../lib/fabrino/ from its folder. Its
// output and exit status are the command's: on POSIX it takes this process's
// place, on Windows this process waits for it and returns its status. When it
// cannot be found or run, says so for the command and returns 2.
int RunQtCommand(const std::string& command, char** argv);
