/*
 * Turns a line into a numbered run of steps along its longer axis and clips it by arithmetic on
 * the step numbers. The constructor sets up the whole run; Clip then narrows it through KeepAlong
 * and KeepAcross, which only ever raise the first step or lower the last.
 */
#include "LinePixels.h"

#include <algorithm>
#include <cstdlib>

namespace {

// ceil(a / b) for b > 0.
long long CeilDiv(long long a, long long b)
{
    // Integer division cuts toward zero, which is already the ceiling for negative a: -7 / 2 gives
    // -3.
    return a >= 0 ? (a + b - 1) / b : -((-a) / b);
}

}  // namespace

LinePixels::LinePixels(QPoint from, QPoint to)
{
    const int dx = to.x() - from.x();
    const int dy = to.y() - from.y();
    m_bAlongX = std::abs(dx) >= std::abs(dy);
    m_nSteps = m_bAlongX ? std::abs(dx) : std::abs(dy);
    m_nAcross = m_bAlongX ? std::abs(dy) : std::abs(dx);
    m_nStep = (m_bAlongX ? dx : dy) < 0 ? -1 : 1;
    m_nAcrossStep = (m_bAlongX ? dy : dx) < 0 ? -1 : 1;
    m_nAlongStart = m_bAlongX ? from.x() : from.y();
    m_nAcrossStart = m_bAlongX ? from.y() : from.x();
    // Equal end points give -1 here, so the line is empty and the walks return before dividing by
    // zero steps.
    m_nLast = m_nSteps - 1;
}

void LinePixels::Clip(const QRect& clip)
{
    if (IsEmpty())
        return;
    if (m_bAlongX) {
        KeepAlong(clip.left(), clip.right());
        KeepAcross(clip.top(), clip.bottom());
    } else {
        KeepAlong(clip.top(), clip.bottom());
        KeepAcross(clip.left(), clip.right());
    }
}

void LinePixels::KeepAlong(int low, int high)
{
    // Turns coordinates into step numbers. A line running down from 10 and kept to 3..7 keeps
    // steps 3 to 7.
    const long long first = m_nStep > 0 ? low - m_nAlongStart : m_nAlongStart - high;
    const long long last = m_nStep > 0 ? high - m_nAlongStart : m_nAlongStart - low;
    m_nFirst = static_cast<int>(std::max<long long>(m_nFirst, first));
    m_nLast = static_cast<int>(std::min<long long>(m_nLast, last));
}

// The offset across never decreases along the line, so the pixels with
// offsets in [least, most] are one run of steps.
void LinePixels::KeepAcross(int low, int high)
{
    const long long least = m_nAcrossStep > 0 ? low - m_nAcrossStart : m_nAcrossStart - high;
    const long long most = m_nAcrossStep > 0 ? high - m_nAcrossStart : m_nAcrossStart - low;
    if (most < 0 || (m_nAcross == 0 && least > 0)) {
        m_nLast = m_nFirst - 1;
        return;
    }
    if (m_nAcross == 0)
        return;
    const long long n = m_nSteps;
    // For a line from (0, 0) to (10, 4) kept to rows 1..2, the first step is ceil(10 / 8) = 2 and
    // beyond is ceil(50 / 8) = 7, so steps 2 to 6 stay. A level line has returned above, as this
    // divisor would be 0.
    const long long twiceAcross = 2LL * m_nAcross;
    // offset(i) >= least  <=>  2 i |across| + n >= 2 n least
    if (least > 0)
        m_nFirst = static_cast<int>(std::max<long long>(m_nFirst, CeilDiv(2 * n * least - n, twiceAcross)));
    // offset(i) <= most  <=>  2 i |across| + n < 2 n (most + 1)
    const long long beyond = CeilDiv(2 * n * (most + 1) - n, twiceAcross);
    m_nLast = static_cast<int>(std::min<long long>(m_nLast, beyond - 1));
}
