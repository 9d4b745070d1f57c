#pragma once

#include <QRect>

// The editor view's state: its zoom and switches, the modes in which the next
// click is taken, and what the last drawing pass found. The view owns one and
// shares it with its input controllers and its commands; nothing outside the
// view sets it (tests reach it through tests/support/TrindelViewProbe.h).
struct ViewState {
    // Zoom and the View tab's switches.
    double m_dZoomFactor = 1.0;
    double m_dCustomZoom = 1.0;
    int m_nAnchorMm = 161;   // left edge in mm of the zoom-1 drawing, a multiple of 10 after SaveAnchor
    int m_nMiddleWidth = 0;  // width position at the middle of the view, 0.1 mm of the zoom-1 drawing
    bool m_bShowGrid = true;
    bool m_bShowNumbers = true;

    // Written by each drawing pass for its space line.
    int m_nStartMarkY = 0;
    int m_nRepeatMarkX = 0;
    int m_nRepeatMarkY = 3000;   // 3000: no Loop or End point met yet

    // Mouse editing.
    bool m_bMoveMode = false;
    bool m_bDragging = false;
    int m_nDragIndex = 0;     // 1-based, 0 when none
    int m_nLastLength = 0;    // length coordinate the next added point is checked against

    // Edit commands.
    bool m_bInsertMode = false;
    int m_nInsertPos = 0;     // 0-based point after which the next point goes
    bool m_bNoShift = false;
    int m_nNextLength = 0;    // insert without shift: length of the point after the insertion
    bool m_bSpaceLine = false;
    bool m_bHighlight = false;
    int m_nHighlightKey = 0;

    // Backdrop image; its rectangle is in canvas pixels and follows the zoom.
    // Without a picture it is hidden and locked.
    bool m_bShowIllust = false;
    bool m_bFixIllust = true;
    bool m_bPaleColor = false;   // the picture's pixels are paled
    QRect m_rectIllust;
    // While the view scrolls only the backdrop's frame is drawn.
    bool m_bScrollOutline = false;
    bool m_bScrollStarted = false;   // a scroll bar has taken its first step
    int m_nWheelCountdown = 0;       // wheel timer ticks left before the picture returns

    // While the backdrop is unlocked, or a point is moved with the right
    // button, a left press belongs to the backdrop's frame, not to the pattern.
    bool LeftPressEditsPattern() const { return m_bFixIllust && !m_bDragging; }
};
