#pragma once

#include <QColor>
#include <QFontMetrics>
#include <QPalette>

// The colours and measures of the ribbon's look, in one place. The colours
// come from the widget's palette, so that a dark or high-contrast desktop
// theme keeps every label readable: the page lies between the palette's
// window and base colours, the lines and the hover, pressed and checked
// fills between the page and the palette's text and highlight colours, and
// no fill goes so far that the label on it loses its contrast. The
// application button and the key tips keep colours of their own, which read
// the same on any page.
namespace ribbon_style {

// The contrast of two colours as the web's accessibility guidelines measure
// it: 1 for none, 21 for black on white. Text reads well from 4.5.
double Contrast(const QColor& a, const QColor& b);

QColor PageBackground(const QPalette& palette);
QColor TabRowBackground(const QPalette& palette);
QColor Border(const QPalette& palette);
QColor PanelSeparator(const QPalette& palette);
// A label on the page; a disabled one is dimmed but stays legible (3:1).
QColor Text(const QPalette& palette, bool enabled = true);
QColor PanelTitle(const QPalette& palette);
QColor HoverFill(const QPalette& palette);
QColor HoverBorder(const QPalette& palette);
QColor PressedFill(const QPalette& palette);
QColor PressedBorder(const QPalette& palette);
QColor CheckedFill(const QPalette& palette);

inline QColor ApplicationButton() { return QColor(0x2b, 0x57, 0x97); }
inline QColor ApplicationButtonHover() { return QColor(0x3b, 0x6c, 0xb3); }
inline QColor ApplicationButtonText() { return Qt::white; }
inline QColor KeyTipFill() { return QColor(0x40, 0x46, 0x4f); }
QColor KeyTipText(bool enabled);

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
