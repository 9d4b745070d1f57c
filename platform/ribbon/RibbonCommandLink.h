#pragma once

#include <QObject>
#include <QPointer>

class QAction;

// Ties one ribbon element (a widget, or a menu item's own QAction) to the
// QAction of its command: the element shows the command's enabled state and,
// for checkable elements, its checked state; using the element triggers the
// command. The element owns the link. Without a command the element stays
// disabled.
class CRibbonCommandLink : public QObject {
    Q_OBJECT
public:
    CRibbonCommandLink(QObject* element, QAction* command);

    // Triggers the command when it is enabled.
    void Run();
    // Copies the command's state to the element.
    void Sync();

private:
    QObject* m_pElement;
    QPointer<QAction> m_pCommand;
};
