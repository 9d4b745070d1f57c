#pragma once

#include <QAbstractTableModel>
#include <QFileInfo>
#include <QPixmap>
#include <functional>
#include <optional>
#include <vector>

#include "BrevikTexts.h"
#include "DesignSummary.h"

// The .stx files of one folder, a row each: name, drawing, point count, size
// and date. A file is read (with the editor's own reader) and drawn only when
// a view first asks for its point count or its drawing, which a view does for
// the rows it shows; a file the reader refuses shows the reader's message in
// place of its drawing.
class CDesignListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { Name, Drawing, Points, Size, Modified, ColumnCount };
    // Sort keys: names by text, sizes and points as numbers, dates as dates.
    static constexpr int kSortRole = Qt::UserRole;

    // Renames the design of a row to the name the user typed; false when refused.
    using Renamer = std::function<bool(const QString& fileName, const QString& typed)>;

    explicit CDesignListModel(const BrevikTexts& texts, QObject* parent = nullptr);

    // Lists the folder's designs; an empty folder text lists nothing.
    void SetFolder(const QString& folder);
    void Reload() { SetFolder(m_strFolder); }
    const QString& Folder() const { return m_strFolder; }
    QString FileName(int row) const;
    // The drawings' size in device-independent pixels.
    void SetDrawingSize(QSize size, qreal devicePixelRatio);
    void SetRenamer(Renamer renamer) { m_renamer = std::move(renamer); }
    // How many files have been read so far.
    int ReadCount() const { return m_nReadCount; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

private:
    struct Entry {
        QFileInfo file;
        std::optional<DesignSummary> design;
        QPixmap drawing;
    };
    // The entries are read and drawn when first asked for (hence mutable).
    const DesignSummary& Design(Entry& entry) const;
    QVariant DrawingData(Entry& entry, int role) const;
    QVariant PointsData(Entry& entry, int role) const;

    const BrevikTexts& m_texts;
    QString m_strFolder;
    mutable std::vector<Entry> m_entries;
    QSize m_drawingSize{120, 32};
    qreal m_dDevicePixelRatio = 1.0;
    Renamer m_renamer;
    mutable int m_nReadCount = 0;
};
