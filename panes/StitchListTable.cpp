/*
 * Keeps track of whether rows were only appended since the last layout, and if so replaces the
 * full layout with a repaint from the first new row down. rowsInserted records that row, other
 * structural changes set m_bWholeLayout, and doItemsLayout uses up both.
 */
#include "StitchListTable.h"

#include <QHeaderView>
#include <QScrollBar>

#include "StitchListScrollBar.h"

CStitchListTable::CStitchListTable(QWidget* parent) : QTableView(parent)
{
    // A replaced scroll bar loses the item view's own connections to it.
    auto* bar = new CStitchListScrollBar(Qt::Vertical, this);
    setVerticalScrollBar(bar);
    connect(bar, &QScrollBar::actionTriggered, this, &CStitchListTable::verticalScrollbarAction);
    connect(bar, &QScrollBar::valueChanged, this, &CStitchListTable::verticalScrollbarValueChanged);
}

void CStitchListTable::setModel(QAbstractItemModel* model)
{
    if (QAbstractItemModel* old = this->model())
        disconnect(old, nullptr, this, nullptr);
    QTableView::setModel(model);
    ForgetAppends();
    if (!model)
        return;
    // These changes pass through none of the overrides below, so they are caught by signal.
    connect(model, &QAbstractItemModel::layoutChanged, this, &CStitchListTable::ForgetAppends);
    connect(model, &QAbstractItemModel::rowsMoved, this, &CStitchListTable::ForgetAppends);
    connect(model, &QAbstractItemModel::columnsInserted, this, &CStitchListTable::ForgetAppends);
    connect(model, &QAbstractItemModel::columnsRemoved, this, &CStitchListTable::ForgetAppends);
    connect(model, &QAbstractItemModel::columnsMoved, this, &CStitchListTable::ForgetAppends);
}

void CStitchListTable::setRootIndex(const QModelIndex& index)
{
    QTableView::setRootIndex(index);
    ForgetAppends();
}

void CStitchListTable::reset()
{
    QTableView::reset();
    ForgetAppends();
}

void CStitchListTable::rowsInserted(const QModelIndex& parent, int start, int end)
{
    // The count already includes the new rows: 5 rows added to 3 arrive as start 3, end 7, with a
    // count of 8. Later appends keep the first start, so one repaint covers them all.
    const bool appended = parent == rootIndex() && end == model()->rowCount(parent) - 1;
    if (!appended)
        ForgetAppends();
    else if (m_nFirstAppendedRow < 0)
        m_nFirstAppendedRow = start;
    QTableView::rowsInserted(parent, start, end);
}

void CStitchListTable::rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end)
{
    ForgetAppends();
    QTableView::rowsAboutToBeRemoved(parent, start, end);
}

void CStitchListTable::doItemsLayout()
{
    // Both marks are cleared before either path runs, so the next layout judges only what happens
    // from here on. A layout with no recorded append takes the full path.
    const int first = m_nFirstAppendedRow;
    const bool whole = m_bWholeLayout || first < 0 || !verticalHeader()->updatesEnabled();
    m_nFirstAppendedRow = -1;
    m_bWholeLayout = false;
    if (whole) {
        QTableView::doItemsLayout();
        return;
    }
    // Brings the scroll range up to date with the new rows, which the skipped full layout would
    // have done.
    updateGeometries();
    // Rows below the viewport come into view through the scroll, which
    // paints the part it uncovers.
    const int top = qMax(0, rowViewportPosition(first));
    // If the first new row starts at pixel 200 of a 300 pixel viewport, only the lower 100 are
    // repainted. A row starting above the viewport is clamped to 0 and repaints it all.
    if (top < viewport()->height())
        viewport()->update(0, top, viewport()->width(), viewport()->height() - top);
}
