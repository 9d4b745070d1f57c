#include "TouchNavigator.h"

#include <QApplication>
#include <QLineF>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyleHints>
#include <QTouchEvent>
#include <cmath>

#include "TrindelView.h"
#include "ZoomLadder.h"

namespace {

// How far a panning finger may stray from its axis before the pan follows it freely.
constexpr double kPanGutter = 32.0;

int FingerDistance(const QEventPoint& a, const QEventPoint& b)
{
    return static_cast<int>(QLineF(a.position(), b.position()).length());
}

}  // namespace

CTouchNavigator::CTouchNavigator(CTrindelView& view) : m_view(view) {}

bool CTouchNavigator::HandleTouch(QTouchEvent& event)
{
    event.accept();
    const QList<QEventPoint>& points = event.points();
    if (points.isEmpty())
        return true;
    if (event.type() == QEvent::TouchBegin) {
        m_track = Track{};
        m_track.start = m_track.last = points.first().position();
    }
    if (points.size() >= 2)
        TrackPinch(points);
    else if (!m_track.pinching)
        TrackPan(points.first().position());

    if (event.type() == QEvent::TouchEnd && !m_track.panning && !m_track.pinching)
        TapAt(points.first().position());
    return true;
}

// The pinch zooms by the change of the finger distance since the last step, so
// a slow pinch zooms too, in steps.
void CTouchNavigator::TrackPinch(const QList<QEventPoint>& points)
{
    const int distance = FingerDistance(points[0], points[1]);
    if (!m_track.pinching) {
        m_track.pinching = true;
        m_track.pinchDistance = distance;
        return;
    }
    const int change = distance - m_track.pinchDistance;
    if (!zoomladder::IsGestureStep(change))
        return;
    m_view.OnGestureZoom(change);
    m_track.pinchDistance = distance;
}

// The pan keeps to the axis it started along until the finger leaves the gutter.
void CTouchNavigator::TrackPan(QPointF position)
{
    const QPointF moved = position - m_track.start;
    if (!m_track.panning) {
        if (moved.manhattanLength() < QApplication::styleHints()->startDragDistance())
            return;
        m_track.panning = true;
        m_track.axes = std::abs(moved.x()) >= std::abs(moved.y()) ? Qt::Horizontal : Qt::Vertical;
    }
    if (m_track.axes != (Qt::Horizontal | Qt::Vertical)) {
        const double stray = m_track.axes == Qt::Horizontal ? moved.y() : moved.x();
        if (std::abs(stray) > kPanGutter)
            m_track.axes = Qt::Horizontal | Qt::Vertical;
    }
    // Whole pixels only; the rest waits for the next move.
    const QPoint step = (position - m_track.last).toPoint();
    m_track.last += step;
    if (m_track.axes & Qt::Horizontal)
        m_view.horizontalScrollBar()->setValue(m_view.horizontalScrollBar()->value() - step.x());
    if (m_track.axes & Qt::Vertical)
        m_view.verticalScrollBar()->setValue(m_view.verticalScrollBar()->value() - step.y());
}

// A tap is a left click, delivered as one.
void CTouchNavigator::TapAt(QPointF position)
{
    const QPointF global = m_view.viewport()->mapToGlobal(position);
    QMouseEvent press(QEvent::MouseButtonPress, position, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(m_view.viewport(), &press);
    QMouseEvent release(QEvent::MouseButtonRelease, position, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(m_view.viewport(), &release);
}
