#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

#include "BrevikTexts.h"

// One needle point of a design as the drawing needs it.
struct DesignPoint {
    int x = 0;        // width coordinate, steps of 0.2 mm
    int y = 0;        // length coordinate, steps of 1/6 mm
    int marker = 0;   // 0 none, 1 Start, 2 Loop, 3 End
};

// What a design file holds, read with the editor's own STX reader: its points,
// or the reader's reason for refusing it.
struct DesignSummary {
    bool readable = false;
    BrevikText refusal = BrevikText::Unreadable;   // when not readable
    std::vector<DesignPoint> points;

    int PointCount() const { return static_cast<int>(points.size()); }

    static DesignSummary FromBytes(const QByteArray& bytes);
    // Reads no more of the file than the format allows, so a huge file costs nothing.
    static DesignSummary FromFile(const QString& path);
    // At most the longest design and one byte more, which tells a file that is too long.
    static QByteArray ReadDesignBytes(const QString& path, bool* ok);
};
