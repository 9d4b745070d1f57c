#include "RibbonComboBox.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QProxyStyle>
#include <QStyle>
#include <QStyleOptionComboBox>

namespace {

// A list that opens below the box and honours the visible item count, in
// every style (some styles otherwise open a menu around the current item).
// A proxy of the style says so; a style sheet would too, at the price of
// setting up the style sheet machinery for the box at start-up.
class CListPopupStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override
    {
        if (hint == SH_ComboBox_Popup)
            return 0;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

}  // namespace

CRibbonComboBox::CRibbonComboBox(int textWidth, bool hasEditBox, QWidget* parent)
    : QComboBox(parent)
{
    setEditable(hasEditBox);
    setFocusPolicy(Qt::ClickFocus);
    KeepEmptyHints();

    QStyleOptionComboBox option;
    initStyleOption(&option);
    option.rect = QRect(0, 0, 200, sizeHint().height());
    const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    setFixedWidth(textWidth + option.rect.width() - field.width());
}

// The width is fixed, so a size hint gives only the height, which the items
// do not change (they carry no icons): the hints of the empty box are kept.
// QComboBox would measure every item for the width it throws away (61 in the
// spacing box, at each start), and each of its settings that would measure
// none builds the drop-down list.
void CRibbonComboBox::KeepEmptyHints()
{
    m_sizeHint = QSize();
    m_minimumSizeHint = QSize();
    if (count() > 0)
        return;   // measured with its items, once, after a font or style change
    m_sizeHint = QComboBox::sizeHint();
    m_minimumSizeHint = QComboBox::minimumSizeHint();
}

QSize CRibbonComboBox::sizeHint() const
{
    return m_sizeHint.isValid() ? m_sizeHint : QComboBox::sizeHint();
}

QSize CRibbonComboBox::minimumSizeHint() const
{
    return m_minimumSizeHint.isValid() ? m_minimumSizeHint : QComboBox::minimumSizeHint();
}

void CRibbonComboBox::changeEvent(QEvent* event)
{
    QComboBox::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        KeepEmptyHints();
}

// At the first drop-down, not at start-up: a style of its own, like asking
// for the list, makes the box build its drop-down list, with the list's
// frame and scroll bars, which most runs never open.
void CRibbonComboBox::PrepareList()
{
    if (m_bListPrepared)
        return;
    m_bListPrepared = true;
    auto* listPopup = new CListPopupStyle;
    listPopup->setParent(this);
    setStyle(listPopup);
    // The list may be wider than the box, as wide as its longest item.
    view()->setTextElideMode(Qt::ElideNone);
}

void CRibbonComboBox::SetDropDownHeight(int height)
{
    m_nDropDownHeight = height;
}

void CRibbonComboBox::showPopup()
{
    PrepareList();
    if (m_nDropDownHeight > 0 && count() > 0) {
        const int row = qMax(1, view()->sizeHintForRow(0));
        const int frame = 2 * view()->frameWidth() + 4;
        setMaxVisibleItems(qMax(1, (m_nDropDownHeight - frame) / row));
    }
    view()->setMinimumWidth(view()->sizeHintForColumn(0) + 2 * view()->frameWidth() + 20);
    QComboBox::showPopup();
}
