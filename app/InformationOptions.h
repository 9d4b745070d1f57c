#pragma once

// The editor's command-line options that answer without starting it: --help
// and --version, in Qt's standard form. They are read before any window
// exists, so they work without a display.
class CInformationOptions {
public:
    // When the command line asks for help or the version, shows it and ends
    // the program; otherwise does nothing. Call it first thing in main().
    static void AnswerIfAsked(int argc, char** argv);
};
