#include "DialogPlacement.h"

#include <QApplication>
#include <QEvent>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace {

int Clamped(int start, int length, int low, int high)
{
    return std::clamp(start, low, std::max(low, high - length + 1));
}

}  // namespace

QWidget* DialogPlacement::Owner(QWidget* requested)
{
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    QWidget* active = QApplication::activeWindow();
    while (active && active->windowType() == Qt::Tool && active->parentWidget())
        active = active->parentWidget()->window();
    if (active)
        return active;
    // A window not shown yet (the main window while the program starts) is
    // no place to open over; without an owner a box opens in the middle of the screen.
    QWidget* window = requested ? requested->window() : nullptr;
    return window && window->isVisible() ? window : nullptr;
}

DialogPlacement::DialogPlacement(QWidget& dialog, QWidget* owner)
    : QObject(&dialog), m_dialog(dialog), m_pOwner(owner && owner != &dialog ? owner->window() : nullptr)
{
    dialog.installEventFilter(this);
    if (m_pOwner)
        m_pOwner->installEventFilter(this);
}

void DialogPlacement::Centre()
{
    if (!m_pOwner)
        return;
    const QRect area = m_pOwner->frameGeometry();
    // A dialog that has never shown has no frame yet; it gets one like the owner's.
    QSize outer = m_dialog.frameGeometry().size();
    if (outer == m_dialog.size())
        outer += area.size() - m_pOwner->size();
    const QRect screen = m_pOwner->screen() ? m_pOwner->screen()->availableGeometry() : area;
    const QPoint centred = area.center() - QPoint(outer.width() / 2, outer.height() / 2);
    m_dialog.move(Clamped(centred.x(), outer.width(), screen.left(), screen.right()),
                  Clamped(centred.y(), outer.height(), screen.top(), screen.bottom()));
}

bool DialogPlacement::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &m_dialog && event->type() == QEvent::Show)
        Centre();
    const bool ownerMoved = watched == m_pOwner && (event->type() == QEvent::Move || event->type() == QEvent::Resize);
    if (ownerMoved && m_dialog.isVisible())
        Centre();
    return false;
}
