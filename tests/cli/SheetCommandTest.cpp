/*
 * Runs the sheet subcommand of the built tool as a child process and checks its exit status, its
 * error text and the PDF it leaves. A test writes a pattern into the fixture's temporary folder,
 * hands that path and an output path to the tool, then looks at the result in two ways: the page
 * text comes back through pdftotext, while paper size and page count come from the PdfPages
 * helpers. pdftotext must therefore be on the search path.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <fstream>

#include "PdfPages.h"
#include "QtPrinters.h"
#include "tests/document/StxPatterns.h"

namespace {

const QString kTool = QStringLiteral(FABRINO_BINARY_DIR "/cli/fabrino-stx");

struct Outcome {
    int status = -1;
    QString out;
    QString err;
};

Outcome Execute(const QString& program, const QStringList& args)
{
    QProcess process;
    process.start(program, args);
    // A program that cannot start, one still running after 60 seconds and one that crashes all
    // come back as the default Outcome, whose status -1 matches none of the expected exit codes.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return Outcome{};
    return Outcome{process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
               QString::fromUtf8(process.readAllStandardError())};
}

// fabrino-stx sheet as a process, its PDF read back as text by poppler's
// pdftotext (poppler-utils, installed by scripts/install-deps).
class SheetCommand : public ::testing::Test {
protected:
    // The stream closes when the method returns, so the pattern is complete on disk before the
    // tool is started with the returned path.
    QString Pattern(const std::string& layout, const QString& name = QStringLiteral("wave.stx"))
    {
        CTrindelDoc doc;
        stxtest::AppendMarkers(doc, layout);
        doc.SetComment("wave 2");
        const QString path = folder.filePath(name);
        std::ofstream file(path.toStdString(), std::ios::binary);
        doc.WriteStx(file);
        return path;
    }
    Outcome Sheet(const QStringList& args) { return Execute(kTool, QStringList{QStringLiteral("sheet")} + args); }
    QString Text(const QString& pdf)
    {
        // The final "-" sends the text to standard output, and -layout keeps the table columns
        // side by side, which the row expressions depend on.
        const Outcome text = Execute(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        EXPECT_EQ(text.status, 0) << "pdftotext (poppler-utils) is needed: " << text.err.toStdString();
        return text.out;
    }
    QString PathOf(const QString& name) const { return folder.filePath(name); }

    QTemporaryDir folder;
};

TEST_F(SheetCommand, WritesTheWorkingSheet)
{
    const QString pdf = PathOf(QStringLiteral("wave.pdf"));
    const Outcome run = Sheet({Pattern(".S...L...E.."), pdf});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_EQ(run.err, QString());
    const QString text = Text(pdf);
    EXPECT_TRUE(text.contains(QRegularExpression("wave\\.stx\\s+/\\s+wave 2"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Page 1")));
    EXPECT_FALSE(text.contains(QStringLiteral("Page 2")));
    // Rows of the table: number, width, length, attribute.
    for (const char* row : {"\\b1\\s+0\\.0\\s+0\\.0\\b", "\\b2\\s+0\\.0\\s+0\\.5\\s+Start\\b",
                            "\\b6\\s+0\\.0\\s+2\\.5\\s+Loop\\b", "\\b10\\s+0\\.0\\s+4\\.5\\s+End\\b"})
        EXPECT_TRUE(text.contains(QRegularExpression(QString::fromLatin1(row)))) << row;
    EXPECT_TRUE(PdfBytes(pdf).contains("/MediaBox [0 0 595"));   // A4
}

TEST_F(SheetCommand, PaperAndPages)
{
    const QString pdf = PathOf(QStringLiteral("long.pdf"));
    const Outcome run = Sheet({QStringLiteral("--paper"), QStringLiteral("letter"), Pattern(std::string(150, '.')), pdf});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    // Letter paper is 8.5 inches wide, and 8.5 * 72 gives 612 points.
    EXPECT_TRUE(PdfBytes(pdf).contains("/MediaBox [0 0 612"));
    // 150 points reaching length 447: four bands of 145 length steps.
    EXPECT_EQ(PdfPageCount(pdf), 4);
    EXPECT_TRUE(Text(pdf).contains(QStringLiteral("Page 4")));
}

// A file the reader refuses, an output that cannot be written and a wrong
// command line all end with status 2 and leave no file behind.
TEST_F(SheetCommand, WritesNothingWhenItCannot)
{
    const QString pdf = PathOf(QStringLiteral("out.pdf"));
    QFile empty(PathOf(QStringLiteral("empty.stx")));
    ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    empty.close();
    const Outcome refused = Sheet({empty.fileName(), pdf});
    EXPECT_EQ(refused.status, 2);
    // The reader's own message arrives without the program name in front, unlike the write failure
    // below.
    EXPECT_EQ(refused.err, QStringLiteral("Exceed limit of stitch number as STX format.\n"));

    const QString nowhere = PathOf(QStringLiteral("no folder/out.pdf"));
    const Outcome unwritable = Sheet({Pattern("S..E"), nowhere});
    EXPECT_EQ(unwritable.status, 2);
    EXPECT_EQ(unwritable.err, QStringLiteral("fabrino-stx: ") + nowhere + ": cannot be written\n");

    const Outcome badPaper = Sheet({Pattern("S..E"), pdf, QStringLiteral("--paper"), QStringLiteral("b5")});
    EXPECT_EQ(badPaper.status, 2);
    EXPECT_TRUE(badPaper.err.contains(QStringLiteral("usage: fabrino-stx sheet")));
    // Both the refused pattern and the wrong paper name were given this output path, so one look
    // at the end covers the two runs.
    EXPECT_FALSE(QFile::exists(pdf));
}

}  // namespace
