#pragma once

#include <QColor>
#include <QFontMetrics>

// The colours and measures of the ribbon's look, in one place.
namespace ribbon_style {

inline QColor PageBackground() { return QColor(0xf7, 0xf8, 0xfa); }
inline QColor TabRowBackground() { return QColor(0xe3, 0xe7, 0xed); }
inline QColor Border() { return QColor(0xc8, 0xcd, 0xd4); }
inline QColor PanelSeparator() { return QColor(0xd3, 0xd8, 0xde); }
inline QColor PanelTitle() { return QColor(0x55, 0x5e, 0x6a); }
inline QColor HoverFill() { return QColor(0xdd, 0xe9, 0xf7); }
inline QColor HoverBorder() { return QColor(0x9d, 0xbc, 0xe3); }
inline QColor PressedFill() { return QColor(0xbf, 0xd5, 0xf0); }
inline QColor PressedBorder() { return QColor(0x6f, 0x9b, 0xd3); }
inline QColor CheckedFill() { return QColor(0xc9, 0xdd, 0xf4); }
inline QColor ApplicationButton() { return QColor(0x2b, 0x57, 0x97); }
inline QColor ApplicationButtonHover() { return QColor(0x3b, 0x6c, 0xb3); }
inline QColor KeyTipFill() { return QColor(0x40, 0x46, 0x4f); }

constexpr int kLargeIcon = 32;
constexpr int kSmallIcon = 16;
constexpr int kRowGap = 1;

// Height of one row of small elements; three rows make a large button.
inline int SmallRowHeight(const QFontMetrics& metrics) { return qMax(22, metrics.height() + 6); }
inline int LargeButtonHeight(const QFontMetrics& metrics)
{
    return qMax(3 * SmallRowHeight(metrics) + 2 * kRowGap, 4 + kLargeIcon + 3 + 2 * metrics.height() + 3);
}

}  // namespace ribbon_style
