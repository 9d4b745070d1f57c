#include "RibbonTabBar.h"

#include <QEvent>
#include <QPainter>
#include <QStyleOptionTab>

#include "RibbonStyle.h"

namespace {

// A tab's box lies 1 pixel in from its neighbours and 2 below the top of the
// row; its label sits inside a 1-pixel frame with 14 pixels of room at each
// side, 3 above and 4 below. The frame has no bottom line, so the selected
// tab runs into the page.
constexpr QMargins kBoxMargins(1, 2, 1, 0);
constexpr QMargins kLabelRoom(1 + 14, 1 + 3, 1 + 14, 4);

}  // namespace

CRibbonTabBar::CRibbonTabBar(QWidget* parent) : QTabBar(parent)
{
    setAttribute(Qt::WA_Hover);
    setDrawBase(false);
    setExpanding(false);
    setFocusPolicy(Qt::NoFocus);
}

QSize CRibbonTabBar::tabSizeHint(int index) const
{
    const QSize label = LabelSize(tabText(index));
    const QMargins around = kBoxMargins + kLabelRoom;
    return QSize(around.left() + label.width() + around.right(),
                 around.top() + fontMetrics().height() + around.bottom());
}

QSize CRibbonTabBar::LabelSize(const QString& text) const
{
    auto known = m_labelSizes.constFind(text);
    if (known == m_labelSizes.constEnd())
        known = m_labelSizes.insert(text, fontMetrics().size(Qt::TextShowMnemonic, text));
    return *known;
}

void CRibbonTabBar::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange)
        m_labelSizes.clear();
    QTabBar::changeEvent(event);
}

void CRibbonTabBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    for (int i = 0; i < count(); ++i)
        PaintTab(painter, i);
}

void CRibbonTabBar::PaintTab(QPainter& painter, int index) const
{
    QStyleOptionTab option;
    initStyleOption(&option, index);
    const QRect box = option.rect.marginsRemoved(kBoxMargins);
    if (option.state & QStyle::State_Selected) {
        painter.fillRect(box, ribbon_style::PageBackground(palette()));
        painter.setPen(ribbon_style::Border(palette()));
        painter.drawLine(box.bottomLeft(), box.topLeft());
        painter.drawLine(box.topLeft(), box.topRight());
        painter.drawLine(box.topRight(), box.bottomRight());
    } else if (option.state & QStyle::State_MouseOver) {
        painter.fillRect(box, ribbon_style::HoverFill(palette()));
    }
    const int mnemonic = style()->styleHint(QStyle::SH_UnderlineShortcut, &option, this) ? Qt::TextShowMnemonic
                                                                                          : Qt::TextHideMnemonic;
    style()->drawItemText(&painter, box.marginsRemoved(kLabelRoom), Qt::AlignCenter | mnemonic, option.palette,
                          option.state & QStyle::State_Enabled, option.text, QPalette::WindowText);
}
