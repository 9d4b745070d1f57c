/*
 * Stores the appended points as plain numbers and turns them into texts when a cell is read.
 * Appending only grows m_rows; m_nAnnounced trails behind it until a reader, a rewrite or an
 * outside call makes AnnounceRows report the difference as one insertion. Readers and rewrites
 * therefore announce first and check the row afterwards.
 */
#include "StitchListModel.h"

#include "document/Stitch.h"

CStitchListModel::CStitchListModel(const QStringList& headers, const QStringList& markerTexts, QObject* parent)
    : QAbstractTableModel(parent), m_headers(headers), m_markerTexts(markerTexts)
{
}

QString CStitchListModel::NumberText(int row)
{
    return QString::asprintf("%3d", row + 1);
}

QString CStitchListModel::WidthText(int x)
{
    return QString::asprintf("%4.1f", -x * 0.2);
}

QString CStitchListModel::LengthText(int y)
{
    // Six units make one: y = 7 gives 35 / 30 = 1.17, shown as "  1.2".
    return QString::asprintf("%5.1f", y * 5.0 / 30.0);
}

QString CStitchListModel::AttributeText(int attribute) const
{
    // The marker values from start to end must be consecutive and in the order of m_markerTexts,
    // because the difference is used as the list index.
    const int marker = attribute & ~kHighlightBit;
    if (marker < kStartMarker || marker > kEndMarker)
        return {};
    return m_markerTexts.value(marker - kStartMarker);
}

int CStitchListModel::AppendRow(int x, int y, int attribute)
{
    m_rows.push_back({x, y, attribute});
    return int(m_rows.size());
}

void CStitchListModel::AnnounceRows()
{
    const int rows = int(m_rows.size());
    // Announcing makes views call rowCount, which leads back here; the flag ends that recursion.
    if (m_nAnnounced == rows || m_bAnnouncing)
        return;
    m_bAnnouncing = true;
    // With 3 rows announced and 8 stored, this reports rows 3 to 7. The count must rise before
    // endInsertRows, whose listeners already read the new size.
    beginInsertRows({}, m_nAnnounced, rows - 1);
    m_nAnnounced = rows;
    endInsertRows();
    m_bAnnouncing = false;
}

void CStitchListModel::AnnounceBeforeReading() const
{
    const_cast<CStitchListModel*>(this)->AnnounceRows();
}

void CStitchListModel::SetAttribute(int row, int attribute)
{
    // Pending rows go out first, so dataChanged never names a row the views have not heard of.
    AnnounceRows();
    if (!IsRow(row))
        return;
    m_rows[size_t(row)].attribute = attribute;
    const QModelIndex cell = index(row, AttributeColumn);
    emit dataChanged(cell, cell, {Qt::DisplayRole});
}

void CStitchListModel::SetCoordinates(int row, int x, int y)
{
    AnnounceRows();
    if (!IsRow(row))
        return;
    m_rows[size_t(row)].x = x;
    m_rows[size_t(row)].y = y;
    emit dataChanged(index(row, WidthColumn), index(row, LengthColumn), {Qt::DisplayRole});
}

void CStitchListModel::Clear()
{
    // An already empty list causes no reset. Otherwise rows still waiting to be announced are
    // dropped with the rest, and both counts return to zero inside the reset.
    if (m_rows.empty())
        return;
    beginResetModel();
    m_rows.clear();
    m_nAnnounced = 0;
    endResetModel();
}

QString CStitchListModel::Text(int row, int column) const
{
    AnnounceBeforeReading();
    if (!IsRow(row))
        return {};
    const Row& cells = m_rows[size_t(row)];
    switch (column) {
    case NumberColumn: return NumberText(row);
    case WidthColumn: return WidthText(cells.x);
    case LengthColumn: return LengthText(cells.y);
    case AttributeColumn: return AttributeText(cells.attribute);
    default: return {};
    }
}

// A reader asks: the rows appended before reach the views first. While they
// are told (between the insertion's begin and end) the count is the old one.
int CStitchListModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid())
        return 0;
    AnnounceBeforeReading();
    return m_nAnnounced;
}

int CStitchListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

// Rows are only appended and cleared, so a row's item data is its index.
QVariant CStitchListModel::data(const QModelIndex& index, int role) const
{
    // The rowCount call also announces pending rows, so the index is checked against the current
    // count.
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    switch (role) {
    case Qt::DisplayRole: return Text(index.row(), index.column());
    case Qt::TextAlignmentRole: return int(Qt::AlignCenter);
    case Qt::UserRole: return index.row();
    default: return {};
    }
}

QVariant CStitchListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return {};
    if (role == Qt::DisplayRole)
        return m_headers.value(section);
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignCenter);
    return {};
}

Qt::ItemFlags CStitchListModel::flags(const QModelIndex& index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}
