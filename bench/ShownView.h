#pragma once

#include <QApplication>
#include <QSize>

#include "view/TrindelView.h"

// Shows the view with a client area (the viewport, without the scroll bars)
// of exactly `client`, so that every benchmark draws the same number of pixels.
inline void ShowWithClientArea(CTrindelView& view, QSize client)
{
    view.resize(client);
    view.show();
    QApplication::processEvents();
    view.resize(client * 2 - view.viewport()->size());
    QApplication::processEvents();
}
