#include "StitchListView.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPainter>
#include <QScrollBar>
#include <QTableView>
#include <algorithm>

#include "StitchListDelegate.h"
#include "StitchListModel.h"
#include "StitchListTable.h"

namespace {

constexpr int kCaption = 155;              // "Stitch Point List"
constexpr int kHeaderNumber = 10028;       // "No."
constexpr int kHeaderWidth = 10011;        // "Width"
constexpr int kHeaderLength = 10012;       // "Length"
constexpr int kHeaderAttribute = 10027;    // "Attrb"
constexpr int kMarkerStart = 10015;        // "Start"
constexpr int kMarkerLoop = 10016;         // "Loop"
constexpr int kMarkerEnd = 10013;          // "End " (with its blank)
constexpr int kColumnWidths[] = {40, 50, 60, 45};
constexpr int kAddScrollStep = 20;

}  // namespace

// The pane's client: the list one pixel inside, framed by a one-pixel line
// in the button-shadow colour.
class CStitchListView::Body : public QWidget {
public:
    Body(QTableView* list, QWidget* parent) : QWidget(parent), m_pList(list) { list->setParent(this); }

    QSize sizeHint() const override { return {220, 200}; }

protected:
    void resizeEvent(QResizeEvent*) override { m_pList->setGeometry(1, 1, width() - 2, height() - 2); }
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setPen(palette().color(QPalette::Dark));
        painter.drawRect(m_pList->geometry().adjusted(-1, -1, 0, 0));
    }

private:
    QTableView* m_pList;
};

CStitchListView::CStitchListView(const ResourceModule& resources, QWidget* parent) : QDockWidget(parent)
{
    setWindowTitle(resources.LoadString(kCaption));
    setObjectName(QStringLiteral("StitchListPane"));
    setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);

    m_pModel = new CStitchListModel(
        {resources.LoadString(kHeaderNumber), resources.LoadString(kHeaderWidth), resources.LoadString(kHeaderLength),
         resources.LoadString(kHeaderAttribute)},
        {resources.LoadString(kMarkerStart), resources.LoadString(kMarkerLoop), resources.LoadString(kMarkerEnd)},
        this);
    m_pList = new CStitchListTable;
    m_pList->setObjectName(QStringLiteral("StitchList"));
    m_pList->setAccessibleName(resources.LoadString(kCaption));
    // Tab leaves the list for the next pane; the arrow keys walk its rows.
    m_pList->setTabKeyNavigation(false);
    m_pList->setModel(m_pModel);
    m_pList->setItemDelegate(new CStitchListDelegate(m_pList));
    m_pList->setFrameShape(QFrame::NoFrame);
    m_pList->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_pList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_pList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_pList->setShowGrid(true);
    m_pList->setWordWrap(false);
    m_pList->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_pList->verticalHeader()->hide();
    m_pList->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_pList->verticalHeader()->setDefaultSectionSize(m_pList->fontMetrics().height() + 4);
    QHeaderView* header = m_pList->horizontalHeader();
    header->setSectionResizeMode(QHeaderView::Fixed);
    header->setHighlightSections(false);
    header->setSectionsClickable(false);
    header->setStretchLastSection(false);
    header->setDefaultAlignment(Qt::AlignCenter);
    for (int column = 0; column < CStitchListModel::ColumnCount; ++column)
        header->resizeSection(column, kColumnWidths[column]);
    // The selection shows the same whether or not the list has the focus.
    QPalette palette = m_pList->palette();
    for (QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText})
        palette.setColor(QPalette::Inactive, role, palette.color(QPalette::Active, role));
    m_pList->setPalette(palette);

    setWidget(new Body(m_pList, this));
    // The rows a refill appended reach the list before it handles anything.
    for (QObject* part : {static_cast<QObject*>(m_pList), static_cast<QObject*>(m_pList->viewport()),
                          static_cast<QObject*>(m_pList->horizontalHeader()), static_cast<QObject*>(m_pList->verticalHeader())})
        part->installEventFilter(this);
}

bool CStitchListView::eventFilter(QObject* watched, QEvent* event)
{
    m_pModel->AnnounceRows();
    return QDockWidget::eventFilter(watched, event);
}

CStitchListView::~CStitchListView() = default;

int CStitchListView::RowHeight() const
{
    return m_pList->verticalHeader()->defaultSectionSize();
}

int CStitchListView::TopRow()
{
    ApplyScroll();
    return m_pList->rowAt(0);
}

// A relative scroll that stops at the list's ends. The list itself lays out
// its new rows only when the event loop runs again, so the end is computed
// here from the rows it holds now. Moving the list is left to the event loop
// too: a refill scrolls once per row, and moving the shown rows every time
// would cost far more than adding them.
void CStitchListView::ScrollBy(int pixels)
{
    const int end = qMax(0, m_nRowCount * RowHeight() - m_pList->viewport()->height());
    ScrollTo(qBound(0, ScrollPosition() + pixels, end));
}

void CStitchListView::ScrollTo(int position)
{
    m_nScrollTarget = position;
    if (m_bScrollPending)
        return;
    m_bScrollPending = true;
    QMetaObject::invokeMethod(this, &CStitchListView::ApplyScroll, Qt::QueuedConnection);
}

int CStitchListView::ScrollPosition() const
{
    return m_bScrollPending ? m_nScrollTarget : m_pList->verticalScrollBar()->value();
}

void CStitchListView::ApplyScroll()
{
    if (!m_bScrollPending)
        return;
    m_bScrollPending = false;
    m_pModel->AnnounceRows();
    // scrollToBottom lays the new rows out now, before the list paints, so it
    // paints once and at its final place.
    m_pList->scrollToBottom();
    m_pList->verticalScrollBar()->setValue(m_nScrollTarget);
}

int CStitchListView::AddPointRow(int x, int y, const CStitch* /*point*/, int attribute)
{
    const int row = m_nRowCount;
    m_pModel->AppendRow(x, y, attribute);
    ++m_nRowCount;
    ScrollBy(row * kAddScrollStep);
    return m_nRowCount;
}

void CStitchListView::SetRowAttribute(int row, int attribute)
{
    m_pModel->SetAttribute(row, attribute);
}

void CStitchListView::UpdatePointRow(int row, int x, int y)
{
    if (row < 0 || row >= m_pModel->rowCount())
        return;
    m_pModel->SetCoordinates(row, x, y);
    const int height = RowHeight();
    ScrollBy(-m_nRowCount * height);
    ScrollBy(row * height);
}

void CStitchListView::ClearRows()
{
    m_pModel->Clear();
    m_nRowCount = 0;
    ScrollTo(0);
}

int CStitchListView::GetSelectedCount() const
{
    return int(SelectedRows().size());
}

// A row counts when all its cells are selected. Worked out from the
// selection's ranges in one pass: asking the selection model row by row
// costs as many steps as it has ranges each time, so a walk over a selection
// of scattered rows would grow with the square of the list.
std::vector<int> CStitchListView::SelectedRows() const
{
    constexpr unsigned kWholeRow = (1u << CStitchListModel::ColumnCount) - 1;
    std::vector<unsigned char> cells(size_t(m_pModel->rowCount()), 0);
    for (const QItemSelectionRange& range : m_pList->selectionModel()->selection()) {
        if (range.parent().isValid())
            continue;
        const int left = qMax(range.left(), 0);
        const int right = qMin(range.right(), CStitchListModel::ColumnCount - 1);
        const int bottom = qMin(range.bottom(), int(cells.size()) - 1);
        for (int row = qMax(range.top(), 0); row <= bottom; ++row)
            for (int column = left; column <= right; ++column)
                cells[size_t(row)] |= 1u << column;
    }
    std::vector<int> rows;
    for (size_t row = 0; row < cells.size(); ++row)
        if (cells[row] == kWholeRow)
            rows.push_back(int(row));
    return rows;
}

void CStitchListView::GetFirstSelectedPosition()
{
    m_walkRows = SelectedRows();
    m_posSelection = m_walkRows.empty() ? 0 : m_walkRows.front() + 1;
}

int CStitchListView::GetNextSelectedRow()
{
    if (m_posSelection == 0)
        return 0;
    const int row = m_posSelection - 1;
    const auto next = std::upper_bound(m_walkRows.begin(), m_walkRows.end(), row);
    m_posSelection = next == m_walkRows.end() ? 0 : *next + 1;
    return row;
}

bool CStitchListView::GetSelectedRange(int& first, int& last) const
{
    const std::vector<int> rows = SelectedRows();
    if (rows.size() < 2)
        return false;
    first = rows.front();
    // Ascending and each row once: one run exactly when they span no more rows than they are.
    if (rows.back() - rows.front() + 1 != int(rows.size()))
        return false;
    last = rows.back();
    return true;
}
