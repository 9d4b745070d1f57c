#pragma once

#include <QList>
#include <QMenu>
#include <QSet>

class QAbstractButton;

// The application button's menu: commands (one of which may carry a
// sub-menu and still run its own command when clicked) and, at its foot, the
// main-panel buttons (Exit). The letters marked in the labels run the items,
// those of the foot buttons too.
class CRibbonApplicationMenu : public QMenu {
    Q_OBJECT
public:
    explicit CRibbonApplicationMenu(QWidget* parent = nullptr);

    // An item with a sub-menu whose own click runs the item's command.
    void AddCommandWithSubMenu(QAction* item);
    // A button at the menu's foot, right-aligned; the menu takes it.
    void AddFootButton(QAbstractButton* button, QChar mnemonic);
    QList<QAbstractButton*> FootButtons() const { return m_footButtons; }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QSet<QAction*> m_commandsWithSubMenu;
    QWidget* m_pFoot = nullptr;
    QList<QAbstractButton*> m_footButtons;
    QList<QChar> m_footMnemonics;
};
