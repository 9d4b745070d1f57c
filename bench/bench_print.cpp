#include <QApplication>
#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QWidget>
#include <benchmark/benchmark.h>
#include <memory>

#include "ImmediatePrompter.h"
#include "document/TrindelDoc.h"
#include "platform/ResourceModule.h"
#include "print/WorkingSheet.h"
#include "resources/CommandIds.h"
#include "resources/StringTable.h"
#include "view/PrintCommands.h"

namespace {

// The largest pattern the machine takes, reaching length 695: five pages by
// its table and by its length. Every marker, a comment, the settings set.
void FillPattern(CTrindelDoc& doc)
{
    doc.SetComment("satin wave");
    doc.m_header.wAutoWidth = 350;
    doc.m_header.wAutoLength = 250;
    doc.m_nSpacing = 12;
    for (int n = 0; n < 497; ++n) {
        CStitch* point = doc.AddPoint();
        point->m_nY = n * 7 / 5;
        point->m_nX = (n % 2 ? 1 : -1) * (5 + n % 16);
        if (n == 2)
            point->m_nAttribute = kStartMarker;
        else if (n == 10)
            point->m_nAttribute = kLoopMarker;
        else if (n == 490)
            point->m_nAttribute = kEndMarker;
    }
}

SheetTexts EnglishTexts()
{
    return SheetTexts::Load([](int id) { return QString::fromUtf8(FindEnglishString(id)); });
}

void SetA4(QPdfWriter& writer)
{
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(5, 5, 5, 5),
                                     QPageLayout::Millimeter));
}

// One page drawn onto a PDF page (the page's own writing into the file is left out).
void BM_DrawPageOnPdf(benchmark::State& state)
{
    CTrindelDoc doc;
    FillPattern(doc);
    WorkingSheet sheet(EnglishTexts());
    sheet.Prepare(doc);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    SetA4(writer);
    QPainter painter(&writer);
    for (auto _ : state) {
        sheet.PrintPage(painter, doc, 1);
        state.PauseTiming();
        writer.newPage();
        state.ResumeTiming();
    }
    painter.end();
}
BENCHMARK(BM_DrawPageOnPdf)->Unit(benchmark::kMillisecond);

// The same page rasterised for a 300 dpi printer.
void BM_DrawPageAt300Dpi(benchmark::State& state)
{
    CTrindelDoc doc;
    FillPattern(doc);
    WorkingSheet sheet(EnglishTexts());
    sheet.Prepare(doc);
    QImage page(2362, 3390, QImage::Format_RGB32);   // 200 x 287 mm
    page.setDotsPerMeterX(11811);
    page.setDotsPerMeterY(11811);
    page.fill(Qt::white);
    QPainter painter(&page);
    for (auto _ : state)
        sheet.PrintPage(painter, doc, 1);
}
BENCHMARK(BM_DrawPageAt300Dpi)->Unit(benchmark::kMillisecond);

// The whole five-page sheet into a finished PDF file (in memory), as
// fabrino-stx sheet makes it.
void BM_SheetToPdf(benchmark::State& state)
{
    CTrindelDoc doc;
    FillPattern(doc);
    WorkingSheet sheet(EnglishTexts());
    for (auto _ : state) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        SetA4(writer);
        sheet.Print(writer, doc, {});
        benchmark::DoNotOptimize(bytes.size());
    }
    state.counters["pages"] = sheet.m_nPageCount;
}
BENCHMARK(BM_SheetToPdf)->Unit(benchmark::kMillisecond);

// Print Preview from the command to its window shown with the first page
// painted, with a printer made for it as at the first print command.
void BM_PreviewFirstPage(benchmark::State& state)
{
    CTrindelDoc doc;
    FillPattern(doc);
    ImmediatePrompter prompter;
    QWidget window;
    window.resize(1024, 720);
    window.show();
    QApplication::processEvents();
    for (auto _ : state) {
        CPrintCommands printing(ResourceModule::Editor(), prompter, &window,
                                QFileInfo(QStringLiteral(FABRINO_PRINTING_LIBRARY)).absolutePath());
        printing.SetDocument(&doc);
        printing.OnCommand(ids::ID_FILE_PRINT_PREVIEW);
        QApplication::processEvents();
        QPrintPreviewWidget* pages = printing.PreviewPages();
        benchmark::DoNotOptimize(pages->grab());
        state.PauseTiming();
        printing.ClosePreview();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PreviewFirstPage)->Unit(benchmark::kMillisecond);

}  // namespace
