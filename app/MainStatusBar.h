#pragma once

#include <QStatusBar>
#include <map>

#include "platform/ResourceModule.h"

class QHBoxLayout;
class QLabel;

// The main frame's status bar: the point panes Number (120), Width (121) and
// Length (122) and the pane END (123) on the left, separated by lines, and
// the extended pane (119) on the right. A command's prompt, while the
// pointer rests on its element, takes the place of the left panes. The
// status bar's context menu shows or hides each pane under its label.
class CMainStatusBar : public QStatusBar {
    Q_OBJECT
public:
    static constexpr int kNumberPane = 120;
    static constexpr int kWidthPane = 121;
    static constexpr int kLengthPane = 122;
    static constexpr int kEndPane = 123;
    static constexpr int kExtendedPane = 119;

    explicit CMainStatusBar(const ResourceModule& resources, QWidget* parent = nullptr);

    // "No.% 3d" of the point number.
    static QString NumberText(int number);
    // "W : %5.1f mm" of the width: minus x times 8.8 / 44 (x is negated as an integer).
    static QString WidthText(int x);
    // "L : %5.1f mm" of the length: y times 5.0 / 30.0.
    static QString LengthText(int y);

    void ShowPointStatus(int number, int x, int y);
    void ClearPointStatus();

    QLabel* Pane(int id) const;
    QString PaneText(int id) const;
    // The label a pane goes by in the context menu (empty for no such pane).
    QString PaneLabel(int id) const;

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void AddPane(int id, const QString& name, const QString& widest, bool separatorAfter, bool extended);

    // QStatusBar's own spacing between its items.
    static constexpr int kItemSpacing = 6;
    QWidget* m_pLeftPanes = nullptr;
    QHBoxLayout* m_pLeftLayout = nullptr;

    struct PaneEntry {
        QLabel* label = nullptr;
        QWidget* separator = nullptr;
        QString name;
    };
    std::map<int, PaneEntry> m_panes;
    QList<int> m_order;
};
