/*
 * Builds the status bar's panes, formats point values into them and lets the user show or hide
 * each one. The constructor registers every pane through AddPane, which fills a map for lookup by
 * id and a list that keeps the order of adding. The point setters and the text getters go through
 * that map, so panes must be added before anything writes to them. The context menu walks the list
 * and toggles the same labels.
 */
#include "MainStatusBar.h"

#include <QContextMenuEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>

namespace {

constexpr int kNumberLabel = 10004;     // "Number"
constexpr int kWidthLabel = 10005;      // "Width"
constexpr int kLengthLabel = 10006;     // "Length"
constexpr int kEndLabel = 10007;        // "END"
constexpr int kExtendedLabel = 10008;   // "Extended"

}  // namespace

// The left panes stand in one widget of their own, spaced as the status bar
// spaces its items: the status bar lays all of its items out anew for each
// one added.
CMainStatusBar::CMainStatusBar(const ResourceModule& resources, QWidget* parent) : QStatusBar(parent)
{
    m_pLeftPanes = new QWidget(this);
    m_pLeftLayout = new QHBoxLayout(m_pLeftPanes);
    m_pLeftLayout->setContentsMargins(0, 0, 0, 0);
    m_pLeftLayout->setSpacing(kItemSpacing);
    // The point panes are as wide as their widest text, so that they do not
    // jump while the pointer moves from point to point.
    AddPane(kNumberPane, resources.LoadString(kNumberLabel), NumberText(497), true, false);
    // An x of 22 gives -4.4, so the measured text has room for the minus sign.
    AddPane(kWidthPane, resources.LoadString(kWidthLabel), WidthText(22), true, false);
    AddPane(kLengthPane, resources.LoadString(kLengthLabel), LengthText(1855), true, false);
    AddPane(kEndPane, resources.LoadString(kEndLabel), QString(), false, false);
    // Has to follow the AddPane calls, since it uses the labels without a null check.
    ClearPointStatus();
    addWidget(m_pLeftPanes);
    AddPane(kExtendedPane, resources.LoadString(kExtendedLabel), QString(), false, true);
}

QString CMainStatusBar::NumberText(int number)
{
    return QString::asprintf("No.% 3d", number);
}

QString CMainStatusBar::WidthText(int x)
{
    // One unit of x is 0.2 mm with the sign turned: x = -22 shows 4.4.
    return QString::asprintf("W : %5.1f mm", -x * 8.8 / 44);
}

QString CMainStatusBar::LengthText(int y)
{
    // Six units of y make one millimetre: 1855 shows 309.2.
    return QString::asprintf("L : %5.1f mm", y * 5.0 / 30.0);
}

void CMainStatusBar::AddPane(int id, const QString& name, const QString& widest, bool separatorAfter, bool extended)
{
    PaneEntry entry;
    entry.name = name;
    entry.label = new QLabel(QStringLiteral(" "), extended ? static_cast<QWidget*>(this) : m_pLeftPanes);
    entry.label->setTextFormat(Qt::PlainText);
    entry.label->setContentsMargins(4, 0, 4, 0);
    // The extra 8 pixels are the left and right margins of 4 each. It is only a minimum, so a
    // longer text can still widen the pane.
    if (!widest.isEmpty())
        entry.label->setMinimumWidth(entry.label->fontMetrics().horizontalAdvance(widest) + 8);
    if (extended) {
        addPermanentWidget(entry.label);
    } else {
        m_pLeftLayout->addWidget(entry.label);
        if (separatorAfter) {
            auto* line = new QFrame(m_pLeftPanes);
            line->setFrameShape(QFrame::VLine);
            line->setFrameShadow(QFrame::Sunken);
            m_pLeftLayout->addWidget(line);
            entry.separator = line;
        }
    }
    m_panes[id] = entry;
    // The map sorts by id and would put 119 first; this list keeps the extended pane last in the
    // menu.
    m_order.append(id);
}

void CMainStatusBar::ShowPointStatus(int number, int x, int y)
{
    Pane(kNumberPane)->setText(NumberText(number));
    Pane(kWidthPane)->setText(WidthText(x));
    Pane(kLengthPane)->setText(LengthText(y));
}

void CMainStatusBar::ClearPointStatus()
{
    for (int id : {kNumberPane, kWidthPane, kLengthPane})
        Pane(id)->clear();
}

QLabel* CMainStatusBar::Pane(int id) const
{
    const auto it = m_panes.find(id);
    return it == m_panes.end() ? nullptr : it->second.label;
}

QString CMainStatusBar::PaneText(int id) const
{
    const QLabel* pane = Pane(id);
    return pane ? pane->text() : QString();
}

QString CMainStatusBar::PaneLabel(int id) const
{
    const auto it = m_panes.find(id);
    return it == m_panes.end() ? QString() : it->second.name;
}

void CMainStatusBar::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu menu;
    for (int id : m_order) {
        PaneEntry& entry = m_panes[id];
        QAction* item = menu.addAction(entry.name);
        item->setCheckable(true);
        // isHidden stays false while only the parent is hidden, as during a temporary message, so
        // the tick shows the pane's own state.
        item->setChecked(!entry.label->isHidden());
        // Connected after setChecked, so setting the initial tick toggles nothing. The entry is
        // captured by copy, which still points to the same widgets.
        connect(item, &QAction::toggled, this, [entry](bool shown) {
            entry.label->setVisible(shown);
            if (entry.separator)
                entry.separator->setVisible(shown);
        });
    }
    menu.exec(event->globalPos());
}
