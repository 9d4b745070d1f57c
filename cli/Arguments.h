#pragma once

#include <string>
#include <vector>

// The command line's arguments after the program name, as UTF-8 (the form in
// which the document takes paths). Windows hands main its arguments in the
// ANSI code page, so there they are read from the UTF-16 command line.
std::vector<std::string> Utf8Arguments(int argc, char** argv);
