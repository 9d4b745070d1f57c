#pragma once

#include <vector>

#include "document/TrindelDoc.h"

// The edits the editing editor (test_app --editing-editor) makes before it is
// killed, and the recovery tests expect back: more points than an STX file
// holds, every third one highlighted.
namespace recovery_edits {

constexpr int kPoints = 600;

inline std::vector<CStitch> Points()
{
    std::vector<CStitch> points;
    for (int i = 0; i < kPoints; ++i)
        points.push_back(CStitch{(i % 2) ? 5 : -5, i * 3, 26 + i % 5, i % 3 == 0 ? kHighlightBit : 0});
    return points;
}

inline void Make(CTrindelDoc& doc)
{
    for (const CStitch& point : Points())
        *doc.AddPoint() = point;
    doc.SetModifiedFlag();
}

}  // namespace recovery_edits
