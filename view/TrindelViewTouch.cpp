#include "TrindelView.h"

#include <QApplication>
#include <QLineF>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyleHints>
#include <QTouchEvent>

#include "ZoomLadder.h"

namespace {

// How far a panning finger may stray from its axis before the pan follows it freely.
constexpr double kPanGutter = 32.0;

int FingerDistance(const QEventPoint& a, const QEventPoint& b)
{
    return static_cast<int>(QLineF(a.position(), b.position()).length());
}

}  // namespace

bool CTrindelView::HandleTouch(QTouchEvent* event)
{
    event->accept();
    const QList<QEventPoint>& points = event->points();
    if (points.isEmpty())
        return true;
    if (event->type() == QEvent::TouchBegin) {
        m_touch = TouchTrack{};
        m_touch.start = m_touch.last = points.first().position();
    }
    if (points.size() >= 2)
        TrackPinch(points);
    else if (!m_touch.pinching)
        TrackPan(points.first().position());

    if (event->type() == QEvent::TouchEnd && !m_touch.panning && !m_touch.pinching)
        TapAt(points.first().position());
    return true;
}

// The pinch zooms by the change of the finger distance since the last step, so
// a slow pinch zooms too, in steps.
void CTrindelView::TrackPinch(const QList<QEventPoint>& points)
{
    const int distance = FingerDistance(points[0], points[1]);
    if (!m_touch.pinching) {
        m_touch.pinching = true;
        m_touch.pinchDistance = distance;
        return;
    }
    const int change = distance - m_touch.pinchDistance;
    if (!zoomladder::IsGestureStep(change))
        return;
    OnGestureZoom(change);
    m_touch.pinchDistance = distance;
}

// The pan keeps to the axis it started along until the finger leaves the gutter.
void CTrindelView::TrackPan(QPointF position)
{
    const QPointF moved = position - m_touch.start;
    if (!m_touch.panning) {
        if (moved.manhattanLength() < QApplication::styleHints()->startDragDistance())
            return;
        m_touch.panning = true;
        m_touch.axes = std::abs(moved.x()) >= std::abs(moved.y()) ? Qt::Horizontal : Qt::Vertical;
    }
    if (m_touch.axes != (Qt::Horizontal | Qt::Vertical)) {
        const double stray = m_touch.axes == Qt::Horizontal ? moved.y() : moved.x();
        if (std::abs(stray) > kPanGutter)
            m_touch.axes = Qt::Horizontal | Qt::Vertical;
    }
    // Whole pixels only; the rest waits for the next move.
    const QPoint step = (position - m_touch.last).toPoint();
    m_touch.last += step;
    if (m_touch.axes & Qt::Horizontal)
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() - step.x());
    if (m_touch.axes & Qt::Vertical)
        verticalScrollBar()->setValue(verticalScrollBar()->value() - step.y());
}

// A tap is a left click, delivered as one.
void CTrindelView::TapAt(QPointF position)
{
    const QPointF global = viewport()->mapToGlobal(position);
    QMouseEvent press(QEvent::MouseButtonPress, position, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport(), &press);
    QMouseEvent release(QEvent::MouseButtonRelease, position, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(viewport(), &release);
}
