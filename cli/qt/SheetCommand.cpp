/*
 * Draws a pattern's working sheet into a PDF in memory and then writes it to the output file. The
 * arguments are checked first, then the pattern is loaded, and only after that is the Qt
 * application set up, so a wrong call or an unreadable pattern ends without it. Drawing and
 * writing follow, and nothing reaches the output path unless drawing succeeded.
 */
#include "SheetCommand.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <optional>

#include "cli/CommandSupport.h"
#include "document/AtomicFile.h"
#include "document/TrindelDoc.h"
#include "print/WorkingSheet.h"
#include "resources/StringTable.h"

namespace {

// A printable area of the size that printers leave on a page.
constexpr double kMarginMm = 5;

struct SheetRequest {
    std::string pattern;
    std::string pdf;
    QPageSize::PageSizeId paper = QPageSize::A4;
};

std::optional<QPageSize::PageSizeId> PaperNamed(const std::string& name)
{
    if (name == "a4" || name == "A4")
        return QPageSize::A4;
    if (name == "letter" || name == "Letter")
        return QPageSize::Letter;
    return std::nullopt;
}

// "sheet FILE.stx OUT.pdf", with "--paper NAME" before, between or after the files.
std::optional<SheetRequest> ParseSheet(const std::vector<std::string>& args)
{
    SheetRequest request;
    std::vector<std::string> files;
    // Starts at 1 because args[0] is the command itself.
    for (size_t i = 1; i < args.size(); ++i) {
        if (args[i] != "--paper") {
            files.push_back(args[i]);
            continue;
        }
        // ++i takes the name along with the option, so it is not read as a file. A --paper at the
        // end or an unknown name fails the parse; of two --paper options the last counts.
        const std::optional<QPageSize::PageSizeId> paper = i + 1 < args.size() ? PaperNamed(args[++i]) : std::nullopt;
        if (!paper)
            return std::nullopt;
        request.paper = *paper;
    }
    if (files.size() != 2)
        return std::nullopt;
    request.pattern = files[0];
    request.pdf = files[1];
    return request;
}

QString EnglishText(int id)
{
    return QString::fromUtf8(FindEnglishString(id));
}

// The whole file in memory first, so that a failure leaves nothing behind.
bool DrawSheet(const CTrindelDoc& doc, QPageSize::PageSizeId paper, QByteArray& pdf)
{
    // Destroyed in reverse order: the writer goes before the buffer it writes into, and both
    // before the caller uses pdf.
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setTitle(QString::fromStdString(doc.GetTitle()));
    writer.setCreator(QStringLiteral("Fabrino"));
    writer.setPageLayout(QPageLayout(QPageSize(paper), QPageLayout::Portrait,
                                     QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm), QPageLayout::Millimeter));
    WorkingSheet sheet(SheetTexts::Load(EnglishText));
    return sheet.Print(writer, doc, {});
}

}  // namespace

int SheetCommand(int argc, char** argv, const std::vector<std::string>& args)
{
    const std::optional<SheetRequest> request = ParseSheet(args);
    if (!request) {
        Complain("usage: fabrino-stx sheet FILE.stx OUT.pdf [--paper a4|letter]");
        return kExitError;
    }
    CTrindelDoc doc;
    if (!LoadTitled(request->pattern, doc))
        return kExitError;

    // Fonts and PDF pages need a GUI application; it never shows a window.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The constructor picks the platform plugin, so the variable must be set before it. It also
    // keeps a reference to argc, which as a parameter outlives it.
    QGuiApplication application(argc, argv);
    QByteArray pdf;
    if (!DrawSheet(doc, request->paper, pdf) || !WriteFileAtomically(request->pdf, pdf.constData(), static_cast<size_t>(pdf.size()))) {
        Complain(request->pdf + ": cannot be written");
        return kExitError;
    }
    return kExitPassed;
}
