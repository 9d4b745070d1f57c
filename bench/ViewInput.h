#pragma once

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

#include "view/TrindelView.h"

// Mouse input for the benchmarks that drive the editor view.

inline void SendMouse(QWidget& viewport, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held)
{
    QMouseEvent event(type, at, viewport.mapToGlobal(QPointF(at)), button, held, Qt::NoModifier);
    QApplication::sendEvent(&viewport, &event);
}

inline void SendClick(QWidget& viewport, QPoint at, Qt::MouseButton button = Qt::LeftButton)
{
    SendMouse(viewport, QEvent::MouseButtonPress, at, button, button);
    SendMouse(viewport, QEvent::MouseButtonRelease, at, button, Qt::NoButton);
}

// The client pixel of a pattern position.
inline QPoint PixelOf(const CTrindelView& view, int length, int width)
{
    const ViewGeometry geometry = view.PrepareEditDC();
    return geometry.ToClient(geometry.ToLogical(length, width), view.ScrollPosition());
}
