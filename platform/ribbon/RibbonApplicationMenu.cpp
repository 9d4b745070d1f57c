/*
 * Extends QMenu with large icons, commands that can be triggered although they carry a submenu,
 * and a row of buttons at the foot. The foot buttons and their mnemonics sit in two parallel
 * lists, which keyPressEvent searches before QMenu sees the key.
 */
#include "RibbonApplicationMenu.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QProxyStyle>
#include <QWidgetAction>

namespace {

// The application menu shows its commands with large icons, as the ribbon's
// large buttons do.
class CLargeIconMenuStyle : public QProxyStyle {
public:
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override
    {
        if (metric == PM_SmallIconSize)
            return 32;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
};

}  // namespace

CRibbonApplicationMenu::CRibbonApplicationMenu(QWidget* parent) : QMenu(parent)
{
    auto* style = new CLargeIconMenuStyle;
    // setStyle() does not take ownership, so the menu becomes the style's parent and deletes it.
    style->setParent(this);
    setStyle(style);
    setMinimumWidth(240);
}

void CRibbonApplicationMenu::AddCommandWithSubMenu(QAction* item)
{
    // Marks the item for mouseReleaseEvent; this does not add it to the menu.
    m_commandsWithSubMenu.insert(item);
}

void CRibbonApplicationMenu::AddFootButton(QAbstractButton* button, QChar mnemonic)
{
    // The first button creates the row, and later ones join it. Commands added afterwards with
    // addAction() land below the row.
    if (!m_pFoot) {
        addSeparator();
        m_pFoot = new QWidget(this);
        auto* layout = new QHBoxLayout(m_pFoot);
        layout->setContentsMargins(4, 2, 4, 2);
        layout->addStretch(1);
        auto* action = new QWidgetAction(this);
        action->setDefaultWidget(m_pFoot);
        addAction(action);
    }
    m_pFoot->layout()->addWidget(button);
    connect(button, &QAbstractButton::clicked, this, [this] { close(); });
    m_footButtons.append(button);
    m_footMnemonics.append(mnemonic.toUpper());
}

void CRibbonApplicationMenu::mouseReleaseEvent(QMouseEvent* event)
{
    QAction* item = actionAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton && item && item->isEnabled() && m_commandsWithSubMenu.contains(item)) {
        // QMenu would just open the submenu on this click. Closing first means the command runs
        // with the menu gone.
        close();
        item->trigger();
        return;
    }
    QMenu::mouseReleaseEvent(event);
}

void CRibbonApplicationMenu::keyPressEvent(QKeyEvent* event)
{
    const QString text = event->text().toUpper();
    if (text.size() == 1 && !(event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier))) {
        // Upper case on both sides makes the match ignore case. A disabled button leaves the key
        // to QMenu, and of two equal mnemonics the first added wins.
        const qsizetype index = m_footMnemonics.indexOf(text[0]);
        if (index >= 0 && m_footButtons[index]->isEnabled()) {
            m_footButtons[index]->click();
            return;
        }
    }
    QMenu::keyPressEvent(event);
}
