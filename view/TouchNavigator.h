#pragma once

#include <QEventPoint>
#include <QList>
#include <QPointF>
#include <Qt>

class CTrindelView;
class QTouchEvent;

// Touch in the editor view: one finger pans (a tap is a left click), two
// fingers zoom.
class CTouchNavigator {
public:
    explicit CTouchNavigator(CTrindelView& view);

    // TRUE when the event was taken; every touch event is.
    bool HandleTouch(QTouchEvent& event);

private:
    // One touch, from the first finger down to the last one up.
    struct Track {
        QPointF start;
        QPointF last;
        bool panning = false;
        bool pinching = false;
        Qt::Orientations axes;       // the pan's axes: one until the finger leaves its gutter
        int pinchDistance = 0;       // finger distance at the last zoom step
    };

    void TrackPinch(const QList<QEventPoint>& points);
    void TrackPan(QPointF position);
    void TapAt(QPointF position);

    CTrindelView& m_view;
    Track m_track;
};
