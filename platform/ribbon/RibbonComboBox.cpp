#include "RibbonComboBox.h"

#include <QAbstractItemView>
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
    auto* listPopup = new CListPopupStyle;
    listPopup->setParent(this);
    setStyle(listPopup);
    setFocusPolicy(Qt::ClickFocus);
    // The width is fixed below, so the size hint gives only the height, which
    // the items do not change (they carry no icons). By its default policy the
    // box would measure every item for that width it throws away (61 in the
    // spacing box, at each start); this policy measures none, and with no icon
    // room the height is the default one.
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setIconSize(QSize(0, 0));

    QStyleOptionComboBox option;
    initStyleOption(&option);
    option.rect = QRect(0, 0, 200, sizeHint().height());
    const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    setFixedWidth(textWidth + option.rect.width() - field.width());
    // The list may be wider than the box, as wide as its longest item.
    view()->setTextElideMode(Qt::ElideNone);
}

void CRibbonComboBox::SetDropDownHeight(int height)
{
    m_nDropDownHeight = height;
}

void CRibbonComboBox::showPopup()
{
    if (m_nDropDownHeight > 0 && count() > 0) {
        const int row = qMax(1, view()->sizeHintForRow(0));
        const int frame = 2 * view()->frameWidth() + 4;
        setMaxVisibleItems(qMax(1, (m_nDropDownHeight - frame) / row));
    }
    view()->setMinimumWidth(view()->sizeHintForColumn(0) + 2 * view()->frameWidth() + 20);
    QComboBox::showPopup();
}
