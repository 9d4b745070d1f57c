#pragma once

#include <QTableView>

// The table of the stitch point list. A point added with the mouse appends
// one row, and the list then scrolls it into view: the rows already shown
// keep their pixels (the scroll moves them), so after appends alone the
// table paints only the new rows. Every other change of the rows (a reset,
// a removal, a move, a new layout) lays out and repaints all shown rows as
// any table does.
class CStitchListTable : public QTableView {
    Q_OBJECT
public:
    explicit CStitchListTable(QWidget* parent = nullptr);

    void setModel(QAbstractItemModel* model) override;
    void setRootIndex(const QModelIndex& index) override;
    void reset() override;
    void doItemsLayout() override;

protected:
    void rowsInserted(const QModelIndex& parent, int start, int end) override;
    void rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end) override;

private:
    void ForgetAppends() { m_bWholeLayout = true; }

    // The first row appended since the last layout, or -1.
    int m_nFirstAppendedRow = -1;
    // Something other than appends changed the rows since the last layout.
    bool m_bWholeLayout = true;
};
