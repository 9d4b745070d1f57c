#pragma once

#include <QFont>
#include <QString>

// The view's texts are set in "Arial"; where it is missing, in a face with the
// same metrics (Liberation Sans), else DejaVu Sans, else the default sans serif.
QString ViewFontFamily();

// The view font whose cell (ascent + descent) is cellPixels high, the way the
// platform sizes a font requested by a positive height.
QFont ViewFont(int cellPixels, bool bold);
