#pragma once

#include <QStyledItemDelegate>

// Paints the list's cells as one line of centred text on the row's
// background (the highlight colour when selected). The list repaints all its
// visible cells after every refill; the general delegate lays out each text
// in full and costs several times more.
class CStitchListDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
