#pragma once

// Point attributes. The marker lives in the attribute with the highlight bit
// cleared; every marker test must look at that part only.
constexpr int kNoMarker = 0;
constexpr int kStartMarker = 1;
constexpr int kLoopMarker = 2;
constexpr int kEndMarker = 3;
constexpr int kHighlightBit = 0x100;

// One needle point of a pattern.
//   m_nX: width coordinate in steps of 0.2 mm (-22..22), shown negated.
//   m_nY: length coordinate in steps of 1/6 mm, absolute from the first point.
class CStitch {
public:
    int m_nX = 0;
    int m_nY = 0;
    int m_nTension = 0;
    int m_nAttribute = 0;

    int Marker() const { return m_nAttribute & ~kHighlightBit; }
    bool IsHighlighted() const { return (m_nAttribute & kHighlightBit) != 0; }
};
