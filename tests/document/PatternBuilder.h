#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "document/TrindelDoc.h"

// Small helpers that set up patterns and read them back as plain values, so
// that a failing comparison prints the points.
struct PointSpec {
    int x = 0;
    int y = 0;
    int tension = 26;
    int attribute = 0;

    bool operator==(const PointSpec&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const PointSpec& p)
{
    return out << "(" << p.x << "," << p.y << " t" << p.tension << " a" << p.attribute << ")";
}

inline void AppendPoints(CTrindelDoc& doc, const std::vector<PointSpec>& points)
{
    for (const PointSpec& p : points) {
        CStitch* point = doc.AddPoint();
        point->m_nX = p.x;
        point->m_nY = p.y;
        point->m_nTension = p.tension;
        point->m_nAttribute = p.attribute;
    }
}

// Points at the given lengths, numbered by their width coordinate (x = index)
// so that moved or deleted points can be told apart.
inline void AppendLengths(CTrindelDoc& doc, const std::vector<int>& lengths)
{
    int x = 0;
    for (int y : lengths)
        AppendPoints(doc, {{x++, y}});
}

inline std::vector<PointSpec> PointsOf(const CTrindelDoc& doc)
{
    std::vector<PointSpec> result;
    for (const auto& p : doc.Stitches())
        result.push_back({p->m_nX, p->m_nY, p->m_nTension, p->m_nAttribute});
    return result;
}

inline std::vector<int> LengthsOf(const CTrindelDoc& doc)
{
    std::vector<int> result;
    for (const auto& p : doc.Stitches())
        result.push_back(p->m_nY);
    return result;
}

inline std::vector<int> WidthsOf(const CTrindelDoc& doc)
{
    std::vector<int> result;
    for (const auto& p : doc.Stitches())
        result.push_back(p->m_nX);
    return result;
}
