#pragma once

#include <QString>

// Where the files that the design keeps in "the program's folder" are. In the
// build tree (and on Windows) that is one folder: the program, the libraries
// it loads and its help side by side. Installed on Linux the standard layout
// splits it: the program and its libraries in the private folder lib/fabrino/
// (bin/fabrino is a link to the program there) and the help under
// share/fabrino/help/. This is the one place that knows the mapping.
struct ProgramPlaces {
    QString libraries;   // Fabrino_Marsune and Brevik
    QString help;        // FabrinoHelp and FabrinoHelpJ

    // The places for a program that runs from programFolder (absolute).
    static ProgramPlaces Of(const QString& programFolder);
};
