#pragma once

class QScreen;
class QWidget;

// The display's size as the platform reports it for the 0.1 mm mapping: width
// and height in millimetres and in pixels. Their ratios are the pixels per
// millimetre. On a desktop they follow from the screen's logical DPI, so a
// millimetre of the drawing is a millimetre at the user's chosen scaling;
// tests fix them to get whole pixels per millimetre.
struct ScreenMetrics {
    int horzSizeMm = 508;   // HORZSIZE
    int horzResPx = 1920;   // HORZRES
    int vertSizeMm = 286;   // VERTSIZE
    int vertResPx = 1080;   // VERTRES

    // A screen of widthPx x heightPx pixels at the given logical DPI.
    static ScreenMetrics FromLogicalDpi(double dpiX, double dpiY, int widthPx, int heightPx);
    // The screen the widget is shown on (the primary screen before it is shown).
    static ScreenMetrics ForWidget(const QWidget& widget);

    bool operator==(const ScreenMetrics&) const = default;
};
