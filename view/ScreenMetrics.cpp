/*
 * Derives a screen's size in millimetres from its pixels and logical DPI, falling back to the
 * default metrics whenever no usable size comes out, so callers get four positive numbers to
 * divide by.
 */
#include "ScreenMetrics.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <cmath>

namespace {

int MillimetresOf(int pixels, double dpi)
{
    // The 0 is caught by the size check in FromLogicalDpi, which then returns the defaults.
    if (dpi <= 0.0)
        return 0;
    // At 96 DPI, 1920 pixels give 508 mm, and 1080 give 285.75, rounded to 286.
    return static_cast<int>(std::lround(pixels * 25.4 / dpi));
}

}  // namespace

ScreenMetrics ScreenMetrics::FromLogicalDpi(double dpiX, double dpiY, int widthPx, int heightPx)
{
    ScreenMetrics metrics;
    metrics.horzResPx = widthPx;
    metrics.vertResPx = heightPx;
    metrics.horzSizeMm = MillimetresOf(widthPx, dpiX);
    metrics.vertSizeMm = MillimetresOf(heightPx, dpiY);
    // A display that reports no size would make every conversion divide by
    // zero; it is drawn as an ordinary 96 DPI screen instead.
    if (metrics.horzResPx <= 0 || metrics.vertResPx <= 0 || metrics.horzSizeMm <= 0 ||
        metrics.vertSizeMm <= 0)
        return ScreenMetrics{};
    return metrics;
}

ScreenMetrics ScreenMetrics::ForWidget(const QWidget& widget)
{
    const QScreen* screen = widget.screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    // There may be no primary screen either, and the defaults then stand in.
    if (!screen)
        return ScreenMetrics{};
    const QSize size = screen->geometry().size();
    return FromLogicalDpi(screen->logicalDotsPerInchX(), screen->logicalDotsPerInchY(), size.width(),
                          size.height());
}
