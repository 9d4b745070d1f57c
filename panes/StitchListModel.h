#pragma once

#include <QAbstractTableModel>
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

// The rows of the stitch point list: for each point its number, width,
// length and marker as texts, and the row's item data (the row index it was
// added at). The rows hold only text; they are filled from the point
// records' coordinates and know nothing of the records themselves.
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
        std::array<QString, ColumnCount> texts;
        int itemData = 0;
    };

    bool IsRow(int row) const { return row >= 0 && row < int(m_rows.size()); }

    QStringList m_headers;
    QStringList m_markerTexts;
    std::vector<Row> m_rows;
};
