/*
 * Derives the ribbon's colours by mixing pairs of palette colours, channel by channel.
 * PageBackground is the common base, and the lines, borders and fills move from it toward the text
 * or highlight colour. Fills, panel titles and the palette's own disabled text must also pass a
 * Contrast limit, or another colour is used. Nothing is stored between calls.
 */
#include "RibbonStyle.h"

#include <cmath>

namespace ribbon_style {

namespace {

constexpr double kReadable = 4.5;
constexpr double kLegible = 3.0;

// `from` moved by `amount` (0..1) of the way to `to`.
QColor Toward(const QColor& from, const QColor& to, double amount)
{
    // Rounds to the nearest step: 255 moved 0.07 of the way to 0 is 237.15, so 237. Alpha is not
    // carried over.
    auto channel = [amount](int a, int b) { return static_cast<int>(std::lround(a + (b - a) * amount)); };
    return QColor(channel(from.red(), to.red()), channel(from.green(), to.green()), channel(from.blue(), to.blue()));
}

double Luminance(const QColor& colour)
{
    // Undoes the sRGB gamma, because the weights below hold for linear light. They add up to 1, so
    // white gives 1 and black 0.
    auto linear = [](double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) + 0.0722 * linear(colour.blueF());
}

// The page tinted toward the highlight colour, as far as `amount` goes while
// the label on it keeps its contrast.
QColor Fill(const QPalette& palette, double amount)
{
    const QColor page = PageBackground(palette);
    const QColor highlight = palette.color(QPalette::Active, QPalette::Highlight);
    const QColor text = Text(palette);
    // Backs off in steps until the label is readable: 0.18 is followed by 0.13, 0.08 and 0.03, and
    // after that the plain page colour is returned.
    for (; amount > 0.0; amount -= 0.05) {
        const QColor fill = Toward(page, highlight, amount);
        if (Contrast(text, fill) >= kReadable)
            return fill;
    }
    return page;
}

}  // namespace

double Contrast(const QColor& a, const QColor& b)
{
    const double la = Luminance(a);
    const double lb = Luminance(b);
    // The lighter colour goes on top, so the order of the arguments does not matter.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor PageBackground(const QPalette& palette)
{
    return Toward(palette.color(QPalette::Active, QPalette::Window), palette.color(QPalette::Active, QPalette::Base), 0.5);
}

QColor TabRowBackground(const QPalette& palette)
{
    return Toward(palette.color(QPalette::Active, QPalette::Window), Text(palette), 0.07);
}

QColor Border(const QPalette& palette)
{
    return Toward(PageBackground(palette), Text(palette), 0.22);
}

QColor PanelSeparator(const QPalette& palette)
{
    return Toward(PageBackground(palette), Text(palette), 0.15);
}

QColor Text(const QPalette& palette, bool enabled)
{
    const QColor text = palette.color(QPalette::Active, QPalette::WindowText);
    if (enabled)
        return text;
    // A palette's disabled text may be no dimmer than the rest, or too dim to read.
    const QColor disabled = palette.color(QPalette::Disabled, QPalette::WindowText);
    const QColor page = PageBackground(palette);
    if (disabled != text && Contrast(disabled, page) >= kLegible)
        return disabled;
    return Toward(text, page, 0.45);
}

QColor PanelTitle(const QPalette& palette)
{
    const QColor title = Toward(Text(palette), PageBackground(palette), 0.3);
    return Contrast(title, PageBackground(palette)) >= kReadable ? title : Text(palette);
}

// The amounts for fills are upper limits that Fill may reduce; those for borders are applied
// exactly, as no contrast is tested there.
QColor HoverFill(const QPalette& palette) { return Fill(palette, 0.18); }
QColor HoverBorder(const QPalette& palette) { return Toward(PageBackground(palette), palette.color(QPalette::Active, QPalette::Highlight), 0.45); }
QColor PressedFill(const QPalette& palette) { return Fill(palette, 0.32); }
QColor PressedBorder(const QPalette& palette) { return Toward(PageBackground(palette), palette.color(QPalette::Active, QPalette::Highlight), 0.65); }
QColor CheckedFill(const QPalette& palette) { return Fill(palette, 0.25); }

QColor KeyTipText(bool enabled)
{
    // The disabled text comes out as (169, 172, 176), whatever the palette.
    return enabled ? QColor(Qt::white) : Toward(Qt::white, KeyTipFill(), 0.45);
}

}  // namespace ribbon_style
