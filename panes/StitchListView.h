#pragma once

#include <QDockWidget>
#include <vector>

#include "platform/ResourceModule.h"

class CStitch;
class CStitchListModel;
class QTableView;

// The stitch point list pane: one row per point of the open pattern (number,
// width, length, marker). Its row selection is the selection of points the
// edit commands act on; the pane never changes it, the user does, and the
// document and the view read it when a command runs. Row r always stands
// for point r as long as the callers refill the list after every change of
// the point list's structure.
class CStitchListView : public QDockWidget {
    Q_OBJECT
public:
    explicit CStitchListView(const ResourceModule& resources, QWidget* parent = nullptr);
    ~CStitchListView() override;

    // Appends the row of a point (its m_nX, m_nY and m_nAttribute; the
    // record itself is not used) and returns the number of rows. Scrolls on
    // by the new row's index times 20 pixels, so that the end of the list
    // stays in view while a refill adds its rows one by one.
    int AddPointRow(int x, int y, const CStitch* point, int attribute);
    void SetRowAttribute(int row, int attribute);
    // Rewrites a row's width and length and scrolls it to the top (or the
    // list to its end, when the row is among the last).
    void UpdatePointRow(int row, int x, int y);
    void ClearRows();

    // The selection, in ascending row order.
    int GetSelectedCount() const;
    // Starts a walk over the selected rows, as they are selected now.
    void GetFirstSelectedPosition();
    // The next selected row of the walk; 0 when the walk is over (which the
    // caller tells from row 0 by counting).
    int GetNextSelectedRow();
    // True when two or more rows are selected and form one run.
    bool GetSelectedRange(int& first, int& last) const;

    int RowCount() const { return m_nRowCount; }
    QTableView* List() const { return m_pList; }
    CStitchListModel* Model() const { return m_pModel; }
    // The first row that is visible at the top of the list (after the scrolls asked for).
    int TopRow();
    int RowHeight() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class Body;

    std::vector<int> SelectedRows() const;
    void ScrollBy(int pixels);
    void ScrollTo(int position);
    int ScrollPosition() const;
    void ApplyScroll();

    CStitchListModel* m_pModel;
    QTableView* m_pList;
    int m_nRowCount = 0;
    int m_posSelection = 0;
    std::vector<int> m_walkRows;   // the selected rows as the walk began
    int m_nScrollTarget = 0;
    bool m_bScrollPending = false;
};
