#pragma once

#include <QFont>
#include <QString>

// The editor's texts are set in "Arial"; where it is missing, in a face with
// the same metrics (Liberation Sans), else DejaVu Sans, else the default sans
// serif. The view and the printout use the same face.
QString ArialFamily();

// A face with Japanese glyphs, for the printout's comment and for labels in
// Japanese, which Arial's stand-ins lack; empty when none is installed.
QString JapaneseFamily();

// The Arial font whose cell (ascent + descent) is cellPixels high, the way the
// platform sizes a font requested by a positive height.
QFont ArialFont(int cellPixels, bool bold);
