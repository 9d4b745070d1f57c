/*
 * Serves a folder's .stx files to Qt views as table rows and puts off the costly work. SetFolder
 * only lists the files; a later data call for a drawing, a point count or the sort key of either
 * reads the file through Design and keeps the result in the row's entry. Drawings are kept as
 * well, until SetDrawingSize drops them. An accepted rename leads to a fresh listing, which
 * forgets everything read before.
 */
#include "DesignListModel.h"

#include <QDir>
#include <QLocale>

#include "DesignDrawing.h"

CDesignListModel::CDesignListModel(const BrevikTexts& texts, QObject* parent)
    : QAbstractTableModel(parent), m_texts(texts)
{
}

void CDesignListModel::SetFolder(const QString& folder)
{
    // The reset brackets the whole change, so that views drop their indexes before the entries
    // they point to disappear.
    beginResetModel();
    m_strFolder = folder;
    m_entries.clear();
    // QDir takes an empty path as the current directory, so without this test an empty text would
    // list whatever lies there.
    if (!folder.isEmpty()) {
        const QFileInfoList files = QDir(folder).entryInfoList({QStringLiteral("*.stx")}, QDir::Files | QDir::Readable,
                                                               QDir::Name | QDir::IgnoreCase);
        m_entries.reserve(static_cast<size_t>(files.size()));
        for (const QFileInfo& file : files) {
            // A link may lead to a pipe or a device: reading it would block or never end.
            if (file.isFile())
                m_entries.push_back({file, std::nullopt, QPixmap()});
        }
    }
    endResetModel();
}

QString CDesignListModel::FileName(int row) const
{
    return row >= 0 && row < rowCount() ? m_entries[static_cast<size_t>(row)].file.fileName() : QString();
}

void CDesignListModel::SetDrawingSize(QSize size, qreal devicePixelRatio)
{
    m_drawingSize = size;
    m_dDevicePixelRatio = devicePixelRatio;
    for (Entry& entry : m_entries)
        entry.drawing = QPixmap();
    // An empty list has no last row: rowCount() - 1 would be -1 and give an invalid index.
    if (!m_entries.empty())
        emit dataChanged(index(0, Drawing), index(rowCount() - 1, Drawing));
}

int CDesignListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_entries.size());
}

int CDesignListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

const DesignSummary& CDesignListModel::Design(Entry& entry) const
{
    // A refused file gets a summary too, so it is not read again at each repaint. Only a new
    // listing makes the model look at the file once more.
    if (!entry.design) {
        entry.design = DesignSummary::FromFile(entry.file.filePath());
        ++m_nReadCount;
    }
    return *entry.design;
}

QVariant CDesignListModel::DrawingData(Entry& entry, int role) const
{
    const DesignSummary& design = Design(entry);
    // The refusal is text, so it answers the display and tooltip roles; a readable design answers
    // only the decoration role, with its picture.
    if (!design.readable)
        return role == Qt::DisplayRole || role == Qt::ToolTipRole ? QVariant(m_texts(design.refusal)) : QVariant();
    if (role != Qt::DecorationRole)
        return {};
    // A null pixmap means not yet drawn at the present size. Painting it again needs only the
    // points already kept, not the file.
    if (entry.drawing.isNull())
        entry.drawing = DrawDesign(design, m_drawingSize, m_dDevicePixelRatio);
    return entry.drawing;
}

QVariant CDesignListModel::PointsData(Entry& entry, int role) const
{
    const DesignSummary& design = Design(entry);
    // Refused files sort as -1, which keeps them apart from a readable design without points,
    // whose key is 0.
    if (role == kSortRole)
        return design.readable ? design.PointCount() : -1;
    return design.readable ? QVariant(QLocale::system().toString(design.PointCount())) : QVariant();
}

QVariant CDesignListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    Entry& entry = m_entries[static_cast<size_t>(index.row())];
    switch (index.column()) {
    case Name:
        if (role == Qt::DisplayRole || role == Qt::EditRole || role == kSortRole || role == Qt::ToolTipRole)
            return entry.file.fileName();
        return {};
    case Drawing:
        // Every row is as high as a drawing, told without reading the file.
        if (role == Qt::SizeHintRole)
            return QSize(m_drawingSize.width(), m_drawingSize.height() + 4);
        // Pictures have no order of their own, so this column sorts by point count. Asking for the
        // key reads the file if that has not happened yet.
        if (role == kSortRole)
            return PointsData(entry, role);
        return DrawingData(entry, role);
    case Points:
        if (role == Qt::TextAlignmentRole)
            return QVariant(Qt::AlignRight | Qt::AlignVCenter);
        return role == Qt::DisplayRole || role == kSortRole ? PointsData(entry, role) : QVariant();
    case Size:
        if (role == Qt::TextAlignmentRole)
            return QVariant(Qt::AlignRight | Qt::AlignVCenter);
        // The sort key is the raw number: as formatted text, "10 kB" would come before "9 kB".
        if (role == kSortRole)
            return entry.file.size();
        return role == Qt::DisplayRole ? QVariant(QLocale::system().formattedDataSize(entry.file.size())) : QVariant();
    case Modified:
        if (role == kSortRole)
            return entry.file.lastModified();
        return role == Qt::DisplayRole ? QVariant(QLocale::system().toString(entry.file.lastModified(), QLocale::ShortFormat))
                                       : QVariant();
    default: return {};
    }
}

QVariant CDesignListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    constexpr BrevikText kHeaders[] = {BrevikText::ColumnName, BrevikText::ColumnDrawing, BrevikText::ColumnPoints,
                                       BrevikText::ColumnSize, BrevikText::ColumnModified};
    return section >= 0 && section < ColumnCount ? m_texts(kHeaders[section]) : QVariant();
}

Qt::ItemFlags CDesignListModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    // Without a renamer a name cannot be edited, and setData refuses it by the same test.
    if (index.isValid() && index.column() == Name && m_renamer)
        flags |= Qt::ItemIsEditable;
    return flags;
}

// The renamer does the renaming and its messages; the list is read again,
// since the new name may sort elsewhere.
bool CDesignListModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !index.isValid() || index.column() != Name || !m_renamer)
        return false;
    if (!m_renamer(FileName(index.row()), value.toString()))
        return false;
    // Reload resets the model and so invalidates the index the caller is still working with.
    // Queued, it runs from the event loop after this call has returned.
    QMetaObject::invokeMethod(this, &CDesignListModel::Reload, Qt::QueuedConnection);
    return true;
}
