/*
 * Computes the grid's lines and labels from the zoom and the shared scales of ViewGeometry,
 * without drawing anything. Lines and labels are built by separate calls that share no state, and
 * both get whole coordinates by cutting off fractions.
 */
#include "GridLayout.h"

#include "ViewGeometry.h"

namespace {

constexpr QRgb kBlack = 0xff000000;
constexpr QRgb kLightGrey = 0xffc0c0c0;   // RGB(192, 192, 192)
constexpr QRgb kMidGrey = 0xff808080;     // RGB(128, 128, 128)
constexpr int kWidthLines = 22;
constexpr int kFirstLength = -100;
constexpr int kLastLength = 1855;

int Trunc(double v)
{
    // Cuts toward zero: 2.7 gives 2 and -2.7 gives -2, so positions on both sides of an axis
    // mirror each other.
    return static_cast<int>(v);
}

void AddWidthLines(std::vector<GridLine>& lines, double z, int right)
{
    const int left = 10 - Trunc(ViewGeometry::m_dFeedScale * 100 * z);
    for (int i = 0; i <= kWidthLines; ++i) {
        // Both lines of the pair with i = 0 lie at y = 0, so the centre line is listed twice.
        const QRgb color = i % 5 == 0 ? kBlack : kLightGrey;
        const int y = Trunc(z * ViewGeometry::m_dWidthScale * i);
        lines.push_back({QPoint(left, y), QPoint(right, y), color});
        lines.push_back({QPoint(left, -y), QPoint(right, -y), color});
    }
}

void AddLengthLines(std::vector<GridLine>& lines, double z, int right)
{
    const int top = Trunc(z * ViewGeometry::m_dWidthScale * kWidthLines);
    const int end = Trunc(right / (ViewGeometry::m_dFeedScale * z)) + 5;
    // Runs a few steps past the right bound, but not beyond kLastLength. The test for multiples of
    // 6 also holds for negative k, such as -96.
    for (int k = kFirstLength; k < end && k <= kLastLength; ++k) {
        const QRgb color = k % 6 == 0 ? kMidGrey : kLightGrey;
        const int x = Trunc(k * z * ViewGeometry::m_dFeedScale) + ViewGeometry::m_nFeedOffset;
        lines.push_back({QPoint(x, top), QPoint(x, -top), color});
    }
}

}  // namespace

std::vector<GridLine> GridLines(const ViewGeometry& geometry, int right)
{
    std::vector<GridLine> lines;
    AddWidthLines(lines, geometry.Zoom(), right);
    AddLengthLines(lines, geometry.Zoom(), right);
    return lines;
}

std::vector<GridLabel> GridLabels(const ViewGeometry& geometry, QPoint scrollLogical, int right)
{
    const double z = geometry.Zoom();
    std::vector<GridLabel> labels;

    // Widths are shown negated: the labels above the centre line are negative.
    const int x0 = scrollLogical.x() - Trunc(ViewGeometry::m_dFeedScale * 100 * z);
    const int y0 = Trunc(z * 20);
    labels.push_back({QPoint(x0, y0), QString::asprintf(" %1dmm", 0)});
    for (int k = 1; k <= 4; ++k) {
        const int d = Trunc(k * 5 * ViewGeometry::m_dWidthScale * z);
        labels.push_back({QPoint(x0, y0 + d), QString::asprintf("%2dmm", -k)});
        labels.push_back({QPoint(x0, y0 - d), QString::asprintf(" %1dmm", k)});
    }

    const int top = Trunc(z * 498);
    const int bottom = Trunc(z * -470);
    for (int i = -84;; i += 12) {
        // The two parts are cut separately, which can differ from cutting their sum: -1.6 and -1.6
        // give -2, not -3.
        const int x = Trunc(i * ViewGeometry::m_dFeedScale * z) + Trunc(z * -25);
        // Dividing by 30.0 keeps the fraction: -84 gives -14.0, and each step of 12 adds 2.0.
        const QString text = QString::asprintf("%4.1fmm", i * 5 / 30.0);
        labels.push_back({QPoint(x, top), text});
        labels.push_back({QPoint(x, bottom), text});
        // Tested after adding, so the last pair of labels stands at or past the right bound.
        if (x >= right)
            break;
    }
    return labels;
}
