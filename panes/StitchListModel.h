#pragma once

#include <QAbstractTableModel>
#include <QString>
#include <QStringList>
#include <vector>

// The rows of the stitch point list: for each point its number, width,
// length and marker as texts, and the row's item data (the row index it was
// added at). The rows keep the point's coordinates and attribute, copied from
// the record, and make the texts when they are shown: a refill of a long
// pattern formats only the rows in view. They know nothing of the records.
//
// Rows appended one after another reach the views as one insertion: a refill
// appends every row of the pattern, and telling the views row by row would
// cost more than the rows themselves. The views learn of them the next time
// anyone reads the model, or when AnnounceRows is called (the pane calls it
// before its list handles any event), so no reader ever sees rows the views
// were not told of.
class CStitchListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { NumberColumn, WidthColumn, LengthColumn, AttributeColumn, ColumnCount };

    // headers: the four column titles; markerTexts: the texts of Start, Loop and End.
    CStitchListModel(const QStringList& headers, const QStringList& markerTexts, QObject* parent = nullptr);

    // "%3d" of row + 1.
    static QString NumberText(int row);
    // "%4.1f" of minus x times 0.2; x is negated as an integer, so 0 shows "0.0", never "-0.0".
    static QString WidthText(int x);
    // "%5.1f" of y times 5.0 / 30.0.
    static QString LengthText(int y);
    // The marker's text for an attribute (the highlight bit does not count); empty for no marker.
    QString AttributeText(int attribute) const;

    // Appends the row for a point and returns the number of rows.
    int AppendRow(int x, int y, int attribute);
    // Tells the views of the rows appended since they last heard of any.
    void AnnounceRows();
    // Rewrite a row's attribute text, or its width and length texts; a row
    // outside the list changes nothing.
    void SetAttribute(int row, int attribute);
    void SetCoordinates(int row, int x, int y);
    void Clear();

    QString Text(int row, int column) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    struct Row {
        int x;
        int y;
        int attribute;
    };

    bool IsRow(int row) const { return row >= 0 && row < int(m_rows.size()); }
    void AnnounceBeforeReading() const;

    QStringList m_headers;
    QStringList m_markerTexts;
    std::vector<Row> m_rows;
    int m_nAnnounced = 0;       // rows the views know of
    bool m_bAnnouncing = false;
};
