#pragma once

#include <QPoint>
#include <QRect>

// The pixels of a one-pixel line the way the platform draws it: one pixel per
// step along the longer axis, the other coordinate rounded to the nearest
// pixel (half-way away from the start), the end pixel left out. A line from a
// point to itself has no pixels. Pixel i (counted from the start) is
//   along  = start + step * i
//   across = start + acrossStep * floor((2 i |across| + steps) / (2 steps)).
class LinePixels {
public:
    LinePixels(QPoint from, QPoint to);

    // Keeps only the pixels inside clip (computed, not tested pixel by pixel).
    void Clip(const QRect& clip);
    bool IsEmpty() const { return m_nFirst > m_nLast; }

    // visit(x, y, i) for each pixel left, in order from the start.
    template <class Visit>
    void ForEach(Visit&& visit) const
    {
        if (IsEmpty())
            return;
        const long long twiceSteps = 2 * m_nSteps;
        long long numerator = 2 * m_nFirst * m_nAcross + m_nSteps;
        long long remainder = numerator % twiceSteps;
        const int offset = static_cast<int>(numerator / twiceSteps);
        int along = m_nAlongStart + m_nStep * m_nFirst;
        int across = m_nAcrossStart + m_nAcrossStep * offset;
        for (int i = m_nFirst; i <= m_nLast; ++i) {
            if (m_bAlongX)
                visit(along, across, i);
            else
                visit(across, along, i);
            along += m_nStep;
            remainder += 2 * m_nAcross;
            if (remainder >= twiceSteps) {
                remainder -= twiceSteps;
                across += m_nAcrossStep;
            }
        }
    }

    // The same walk as linear offsets y * rowStride + x of a raster: visit(offset, i).
    template <class Visit>
    void ForEachOffset(long long rowStride, Visit&& visit) const
    {
        if (IsEmpty())
            return;
        const long long twiceSteps = 2 * m_nSteps;
        const long long twiceAcross = 2LL * m_nAcross;
        const long long numerator = 2 * m_nFirst * m_nAcross + m_nSteps;
        long long remainder = numerator % twiceSteps;
        const int along = m_nAlongStart + m_nStep * m_nFirst;
        const int across = m_nAcrossStart + m_nAcrossStep * static_cast<int>(numerator / twiceSteps);
        long long offset = m_bAlongX ? across * rowStride + along : along * rowStride + across;
        const long long alongStep = m_bAlongX ? m_nStep : m_nStep * rowStride;
        const long long acrossStep = m_bAlongX ? m_nAcrossStep * rowStride : m_nAcrossStep;
        // The grid's lines run straight across or down: no error term to keep.
        if (m_nAcross == 0) {
            for (int i = m_nFirst; i <= m_nLast; ++i, offset += alongStep)
                visit(offset, i);
            return;
        }
        for (int i = m_nFirst; i <= m_nLast; ++i) {
            visit(offset, i);
            offset += alongStep;
            remainder += twiceAcross;
            if (remainder >= twiceSteps) {
                remainder -= twiceSteps;
                offset += acrossStep;
            }
        }
    }

    // Keeps only the rows top..bottom of a line already clipped to full rows;
    // cheaper than Clip for a line that runs mostly up or down.
    void ClipRows(int top, int bottom)
    {
        if (m_bAlongX)
            KeepAcross(top, bottom);
        else
            KeepAlong(top, bottom);
    }

private:
    void KeepAlong(int low, int high);
    void KeepAcross(int low, int high);

    bool m_bAlongX;
    int m_nSteps;         // pixels of the whole line
    int m_nAcross;        // |difference| along the shorter axis
    int m_nStep;          // +1 or -1 along the longer axis
    int m_nAcrossStep;    // +1 or -1 along the shorter axis
    int m_nAlongStart;
    int m_nAcrossStart;
    int m_nFirst = 0;     // the pixels kept: first..last
    int m_nLast;
};

// Dotted lines: three pixels on, three off.
inline bool IsDotOn(int i)
{
    return (i / 3) % 2 == 0;
}
