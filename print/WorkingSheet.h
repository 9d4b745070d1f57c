#pragma once

#include <QPageRanges>
#include <QString>
#include <functional>
#include <memory>
#include <string>

#include "SheetLayout.h"

class CTrindelDoc;
class QPagedPaintDevice;
class QPainter;

// The sheet's texts from the active string table (labels, the table's column
// heads, the names of the pattern's settings).
struct SheetTexts {
    QString width;           // 10011
    QString length;          // 10012
    QString attribute;       // 10027
    QString start;           // 10015
    QString loop;            // 10016
    QString end;             // 10013
    QString page;            // 10017
    QString autoWidth;       // 10018
    QString autoLength;      // 10019
    QString threadTension;   // 10020
    QString spacing;         // 10021
    QString needleLeft;      // 10022
    QString needleRight;     // 10023
    QString needleCenter;    // 10024
    QString footA;           // 10025
    QString footF;           // 10026
    QString typeLoop;        // 10001
    QString typeOneSpot;     // 10002
    QString typeMonogram;    // 10003

    // Each text by its string id.
    static SheetTexts Load(const std::function<QString(int)>& stringById);
};

// The printout of a pattern: a working sheet whose pages each show a header
// with the pattern's title, comment and settings, a band of the pattern
// drawn ten times enlarged on a millimetre grid with its point numbers, and a
// table of 100 points. The drawing depends on the document alone, never on
// how the editor view shows it; it paints on any QPainter whose device is the
// printable area of a page (a printer, a PDF file, an image).
//
//   WorkingSheet sheet(SheetTexts::Load(lookup));
//   sheet.Prepare(document);                 // extent and page count
//   sheet.Print(pdfWriter, document, {});    // every page
class WorkingSheet {
public:
    explicit WorkingSheet(SheetTexts texts);
    ~WorkingSheet();

    // Takes the title, the point count and the length extent of the pattern
    // as it is now, and works out the page count from them.
    void Prepare(const CTrindelDoc& document);
    // True while the document still has the title, count and extent prepared.
    bool IsPreparedFor(const CTrindelDoc& document) const;
    SheetExtent PreparedExtent() const;

    // Draws page (from 1), preparing again first when the pattern changed
    // since it was prepared.
    void PrintPage(QPainter& painter, const CTrindelDoc& document, int page);
    // Prepares, then draws the pages in ranges (every page when ranges is
    // empty) onto device, one device page each. False when the device could
    // not be painted on.
    bool Print(QPagedPaintDevice& device, const CTrindelDoc& document, const QPageRanges& ranges);

    // The prepared state the pages are drawn from.
    int m_nPrintMinLength = 0;
    int m_nPrintMaxLength = 0;
    int m_nPreparedCount = 0;
    std::string m_strPreparedTitle;
    int m_nLengthPerPage = SheetLayout::kLengthPerPage;
    int m_nPageCount = 1;
    int m_nPrintYOffset = 0;   // O of the page printed last

private:
    struct Fonts;

    SheetTexts m_texts;
    // The fonts of the resolution drawn at last, with the texts they laid out.
    std::unique_ptr<Fonts> m_pFonts;
};
