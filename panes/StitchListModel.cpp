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
    return QString::asprintf("%5.1f", y * 5.0 / 30.0);
}

QString CStitchListModel::AttributeText(int attribute) const
{
    const int marker = attribute & ~kHighlightBit;
    if (marker < kStartMarker || marker > kEndMarker)
        return {};
    return m_markerTexts.value(marker - kStartMarker);
}

int CStitchListModel::AppendRow(int x, int y, int attribute)
{
    const int row = int(m_rows.size());
    beginInsertRows({}, row, row);
    m_rows.push_back({{NumberText(row), WidthText(x), LengthText(y), AttributeText(attribute)}, row});
    endInsertRows();
    return int(m_rows.size());
}

void CStitchListModel::SetAttribute(int row, int attribute)
{
    if (!IsRow(row))
        return;
    m_rows[size_t(row)].texts[AttributeColumn] = AttributeText(attribute);
    const QModelIndex cell = index(row, AttributeColumn);
    emit dataChanged(cell, cell, {Qt::DisplayRole});
}

void CStitchListModel::SetCoordinates(int row, int x, int y)
{
    if (!IsRow(row))
        return;
    Row& target = m_rows[size_t(row)];
    target.texts[WidthColumn] = WidthText(x);
    target.texts[LengthColumn] = LengthText(y);
    emit dataChanged(index(row, WidthColumn), index(row, LengthColumn), {Qt::DisplayRole});
}

void CStitchListModel::Clear()
{
    if (m_rows.empty())
        return;
    beginResetModel();
    m_rows.clear();
    endResetModel();
}

QString CStitchListModel::Text(int row, int column) const
{
    if (!IsRow(row) || column < 0 || column >= ColumnCount)
        return {};
    return m_rows[size_t(row)].texts[size_t(column)];
}

int CStitchListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int CStitchListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant CStitchListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || !IsRow(index.row()))
        return {};
    switch (role) {
    case Qt::DisplayRole: return m_rows[size_t(index.row())].texts[size_t(index.column())];
    case Qt::TextAlignmentRole: return int(Qt::AlignCenter);
    case Qt::UserRole: return m_rows[size_t(index.row())].itemData;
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
