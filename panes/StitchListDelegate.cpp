/*
 * Paints a cell in layers: the highlight fill if it is selected, the display text centred over it,
 * and the focus frame last so that nothing covers it. Colours come from the palette group that
 * matches the item's state.
 */
#include "StitchListDelegate.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>

void CStitchListDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const bool selected = option.state.testFlag(QStyle::State_Selected);
    // Disabled wins over the window's state: Active and Inactive are told apart only for enabled
    // items.
    const QPalette::ColorGroup group = option.state.testFlag(QStyle::State_Enabled)
                                           ? (option.state.testFlag(QStyle::State_Active) ? QPalette::Active : QPalette::Inactive)
                                           : QPalette::Disabled;
    if (selected)
        painter->fillRect(option.rect, option.palette.brush(group, QPalette::Highlight));
    painter->setPen(option.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text));
    painter->setFont(option.font);
    painter->drawText(option.rect, Qt::AlignCenter | Qt::TextSingleLine, index.data(Qt::DisplayRole).toString());
    if (option.state.testFlag(QStyle::State_HasFocus)) {
        QStyleOptionFocusRect focus;
        // Copies just the base fields, such as rect, state and palette, because the two option
        // types differ.
        focus.QStyleOption::operator=(option);
        focus.backgroundColor = option.palette.color(group, selected ? QPalette::Highlight : QPalette::Base);
        const QWidget* widget = option.widget;
        (widget ? widget->style() : QApplication::style())->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, widget);
    }
}
