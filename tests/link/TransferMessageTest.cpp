/*
 * Builds transfer messages from STX bytes and checks the UTF-16 XML that comes out. Fixed inputs
 * are compared as exact bytes or start tags; patterns made through CTrindelDoc go the whole way
 * round, from image to message to XML parser to Base64 decoder and back to the image. Both
 * QXmlStreamReader and, where installed, xmllint do that reading. The small converters at the top
 * turn the message's raw buffer into forms that can be compared.
 */
#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <string>
#include <vector>

#include "QtPrinters.h"
#include "link/TransferMessage.h"
#include "tests/document/StxPatterns.h"

namespace {

using stxtest::Bytes;

// The encoded document as bytes: UTF-16 little-endian after its byte-order mark.
Bytes Utf16Le(const QString& text)
{
    Bytes bytes = {0xFF, 0xFE};
    for (const QChar c : text) {
        // The low byte goes first: the character 花, U+82B1, becomes B1 82. Working on UTF-16 units
        // keeps surrogate pairs as two units in their order.
        bytes.push_back(static_cast<uint8_t>(c.unicode() & 0xFF));
        bytes.push_back(static_cast<uint8_t>(c.unicode() >> 8));
    }
    return bytes;
}

Bytes MessageBytes(const CTransferMessage& message)
{
    // m_cbXml counts bytes, includes the byte-order mark and leaves out the closing zero unit.
    return Bytes(message.m_pXml.get(), message.m_pXml.get() + message.m_cbXml);
}

QString MessageText(const CTransferMessage& message)
{
    // Past the byte-order mark; the buffer ends with a zero unit.
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(message.m_pXml.get()) + 1);
}

QString FileStartTag(const CTransferMessage& message)
{
    const QString text = MessageText(message);
    const qsizetype start = text.indexOf(QStringLiteral("<file"));
    return text.mid(start, text.indexOf(QLatin1Char('>'), start) + 1 - start);
}

TEST(TransferMessage, ThreePointPatternGivesTheDocumentByteForByte)
{
    const Bytes image = stxtest::LoadFile(stxtest::DataPath("three_points.stx"));
    // The expected Base64 below is tied to this exact file, so another size stops the test before
    // any comparison.
    ASSERT_EQ(image.size(), 84u);
    CTransferMessage message;
    ASSERT_TRUE(message.Build(image.data(), image.size(), QStringLiteral("three_points.stx"), 0, 0, 1.0));

    // The 84 bytes in Base64: lines of 64 characters, each ended by CR LF.
    const QString base64 = QStringLiteral(
        "AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAABUAAAARABkAAQAAgAGGoQD\r\n"
        "hAMAAPoA+gAAALwCAAAQAAAAAAAACwAaCgwAGvYAABqA/wAA\r\n");
    // 84 bytes give 112 Base64 characters, split as 48 bytes in a line of 64 and 36 bytes in a
    // line of 48. The text follows the start tag directly, and the last CR LF comes before the end
    // tag.
    const QString expected = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n"
                                            "<root>\n"
                                            "    <file name=\"three_points.stx\" sent=\"true\">") +
                             base64 + QStringLiteral("</file>\n</root>\n");
    EXPECT_EQ(MessageBytes(message), Utf16Le(expected));
    // These two bytes lie past the counted length. MessageText depends on them, as it reads up to
    // a zero unit.
    EXPECT_EQ(message.m_pXml[message.m_cbXml], 0);
    EXPECT_EQ(message.m_pXml[message.m_cbXml + 1], 0);
    // The count includes the line ends but no terminator: 64 + 2 + 48 + 2 = 116.
    EXPECT_EQ(message.m_cchBase64, static_cast<uint32_t>(base64.size()));
    EXPECT_EQ(QString::fromUtf16(message.m_pBase64.get()), base64);
}

TEST(TransferMessage, FileAttributesFollowScaleRotateAndMirror)
{
    struct Case {
        int rotate;
        int mirror;
        double scale;
        const char* startTag;
    };
    // An attribute appears only for a setting that differs from its neutral value, in the order
    // scale, rotate, mirror; sent="true" stands in only when all three are neutral. The scale is
    // tested before it is rounded to two decimals, so 0.999 still gets an attribute that reads
    // 1.00. Mirror values other than 0 to 3 come out as "none", not as a missing attribute.
    const Case cases[] = {
        {0, 0, 1.0, R"(<file name="flower.stx" sent="true">)"},
        {0, 0, 1.5, R"(<file name="flower.stx" scale="1.50">)"},
        {0, 0, 0.999, R"(<file name="flower.stx" scale="1.00">)"},   // not exactly 1.0
        {90, 0, 1.0, R"(<file name="flower.stx" rotate="90">)"},
        {-45, 0, 1.0, R"(<file name="flower.stx" rotate="-45">)"},
        {0, 1, 1.0, R"(<file name="flower.stx" mirror="horizontal">)"},
        {0, 2, 1.0, R"(<file name="flower.stx" mirror="vertical">)"},
        {0, 3, 1.0, R"(<file name="flower.stx" mirror="both">)"},
        {0, 7, 1.0, R"(<file name="flower.stx" mirror="none">)"},
        {0, -1, 1.0, R"(<file name="flower.stx" mirror="none">)"},
        {180, 3, 0.5, R"(<file name="flower.stx" scale="0.50" rotate="180" mirror="both">)"},
    };
    const Bytes image = stxtest::LoadFile(stxtest::DataPath("three_points.stx"));
    // One object serves all cases, so each Build also has to replace what the one before it left.
    CTransferMessage message;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.startTag);
        ASSERT_TRUE(message.Build(image.data(), image.size(), QStringLiteral("flower.stx"), c.rotate, c.mirror,
                                  c.scale));
        EXPECT_EQ(FileStartTag(message), QString::fromUtf8(c.startTag));
    }
}

TEST(TransferMessage, NameIsEscapedAndKeepsItsCharacters)
{
    const Bytes image = stxtest::LoadFile(stxtest::DataPath("three_points.stx"));
    CTransferMessage message;
    // The quote, '<', '&' and '>' become entities, while the space and the Japanese character pass
    // unchanged.
    ASSERT_TRUE(message.Build(image.data(), image.size(), QStringLiteral("a \"<&> b 花.stx"), 0, 0, 1.0));
    EXPECT_EQ(FileStartTag(message), QStringLiteral("<file name=\"a &quot;&lt;&amp;&gt; b 花.stx\" sent=\"true\">"));
}

TEST(TransferMessage, RefusedInputLeavesNoMessage)
{
    const Bytes image = stxtest::LoadFile(stxtest::DataPath("three_points.stx"));
    CTransferMessage message;
    // A successful build comes first, so the checks after the refusal show that the old buffers
    // are dropped and not just never filled.
    ASSERT_TRUE(message.Build(image.data(), image.size(), QStringLiteral("flower.stx"), 0, 0, 1.0));
    // A null pointer is refused when it comes with a size other than zero.
    EXPECT_FALSE(message.Build(nullptr, image.size(), QStringLiteral("flower.stx"), 0, 0, 1.0));
    EXPECT_EQ(message.m_cbXml, 0u);
    EXPECT_EQ(message.m_pXml, nullptr);
    EXPECT_EQ(message.m_pBase64, nullptr);

    // XML cannot hold a control character, even as a character reference.
    EXPECT_FALSE(message.Build(image.data(), image.size(), QStringLiteral("bell\a.stx"), 0, 0, 1.0));
    EXPECT_EQ(message.m_pXml, nullptr);
}

TEST(TransferMessage, NoBytesStillEndFileWithAFullEndTag)
{
    // Gives Build a pointer that is not null although the length is 0, so the empty input is
    // accepted where the null one above is refused.
    const uint8_t nothing = 0;
    CTransferMessage message;
    ASSERT_TRUE(message.Build(&nothing, 0, QStringLiteral("x"), 0, 0, 1.0));
    EXPECT_TRUE(MessageText(message).contains(QStringLiteral("<file name=\"x\" sent=\"true\"></file>")));
}

// Patterns whose messages a real XML parser must read back.
struct SentPattern {
    // UTF-8 text, converted with fromUtf8 both when the message is built and when the name is
    // compared.
    const char* title;
    std::string comment;
    int points;
};

std::vector<SentPattern> SentPatterns()
{
    // The three rows vary what goes into the image: no comment, a Japanese comment with a Japanese
    // title, and a long run of points.
    return {{"empty comment.stx", "", 3},
            {"刺繍.stx", "刺繍の模様", 12},
            {"longest.stx", "497 points", 497}};
}

// A pattern's STX bytes and the encoded message that carries them.
struct SentMessage {
    Bytes image;
    QByteArray xml;
};

// Makes a document with the pattern's comment and points, takes its STX image and wraps that image
// in a message. Keeping the image beside the XML lets the callers compare the decoded bytes with
// what went in.
SentMessage MessageFor(const SentPattern& pattern)
{
    CTrindelDoc doc;
    doc.SetCodePage(932);
    doc.SetComment(pattern.comment);
    // One dot for each point, so 3 gives "...".
    stxtest::AppendMarkers(doc, std::string(static_cast<size_t>(pattern.points), '.'));
    SentMessage sent{doc.BuildStxImage(), QByteArray()};
    CTransferMessage message;
    EXPECT_TRUE(message.Build(sent.image.data(), sent.image.size(), QString::fromUtf8(pattern.title), 0, 0, 1.0));
    // QByteArray copies the bytes here; the message's own buffer is gone once the function
    // returns.
    sent.xml = QByteArray(reinterpret_cast<const char*>(message.m_pXml.get()), message.m_cbXml);
    return sent;
}

TEST(TransferMessage, QtReaderReadsEveryMessageBackToTheImage)
{
    for (const SentPattern& pattern : SentPatterns()) {
        SCOPED_TRACE(pattern.title);
        const SentMessage sent = MessageFor(pattern);
        // The reader gets raw bytes, so it has to find the encoding from the byte-order mark and
        // the declaration by itself.
        QXmlStreamReader reader(sent.xml);
        QStringList elements;
        QString base64;
        while (!reader.atEnd()) {
            switch (reader.readNext()) {
            case QXmlStreamReader::StartDocument:
                EXPECT_EQ(reader.documentVersion(), QStringLiteral("1.0"));
                EXPECT_EQ(reader.documentEncoding(), QStringLiteral("UTF-16"));
                break;
            case QXmlStreamReader::StartElement:
                elements << reader.name().toString();
                if (reader.name() == QStringLiteral("file")) {
                    // An assertion rather than an expectation, because at(1) below needs two
                    // attributes to be there.
                    ASSERT_EQ(reader.attributes().size(), 2);
                    EXPECT_EQ(reader.attributes().at(0).name(), QStringLiteral("name"));
                    EXPECT_EQ(reader.attributes().at(0).value(), QString::fromUtf8(pattern.title));
                    EXPECT_EQ(reader.attributes().at(1).name(), QStringLiteral("sent"));
                    EXPECT_EQ(reader.attributes().at(1).value(), QStringLiteral("true"));
                    // Reads on to the end tag of file and fails on a child element, so the text
                    // comes back whole.
                    base64 = reader.readElementText();
                }
                break;
            default: break;
            }
        }
        EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
        EXPECT_EQ(elements, QStringList({QStringLiteral("root"), QStringLiteral("file")}));
        // fromBase64 skips characters outside its alphabet, so the line breaks do not matter, even
        // though an XML parser turns CR LF into a single LF.
        const QByteArray decoded = QByteArray::fromBase64(base64.toLatin1());
        EXPECT_EQ(Bytes(decoded.begin(), decoded.end()), sent.image);
    }
}

// What xmllint prints, without the line break it ends with, or its complaints.
QString RunXmllint(const QString& xmllint, const QStringList& arguments, int& status)
{
    QProcess process;
    process.start(xmllint, arguments);
    process.waitForFinished();
    status = process.exitCode();
    // Standard output comes first and the complaints after it; on a clean run only the output is
    // left.
    QString out = QString::fromUtf8(process.readAllStandardOutput() + process.readAllStandardError());
    // Takes off one line break at most, so others at the end of the text remain.
    if (out.endsWith(QLatin1Char('\n')))
        out.chop(1);
    return out;
}

TEST(TransferMessage, XmllintReadsEveryMessageBackToTheImage)
{
    const QString xmllint = QStandardPaths::findExecutable(QStringLiteral("xmllint"));
    if (xmllint.isEmpty())
        GTEST_SKIP() << "xmllint is not installed (Debian package libxml2-utils)";
    QTemporaryDir folder;
    for (const SentPattern& pattern : SentPatterns()) {
        SCOPED_TRACE(pattern.title);
        const SentMessage sent = MessageFor(pattern);
        const QString path = folder.filePath(QStringLiteral("message.xml"));
        QFile file(path);
        // WriteOnly empties the file, so nothing of the pattern before remains under the same
        // path.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(sent.xml);
        // Closing writes out the buffered bytes before xmllint opens the file.
        file.close();

        int status = -1;
        // --noout leaves only complaints, and exit status 0 means that the document is well
        // formed.
        const QString complaints = RunXmllint(xmllint, {QStringLiteral("--noout"), path}, status);
        EXPECT_EQ(status, 0) << complaints.toStdString();
        const QString name =
            RunXmllint(xmllint, {QStringLiteral("--xpath"), QStringLiteral("string(/root/file/@name)"), path}, status);
        EXPECT_EQ(name, QString::fromUtf8(pattern.title));
        // string() gives the element's text with its line breaks, which the decoder skips.
        const QString base64 =
            RunXmllint(xmllint, {QStringLiteral("--xpath"), QStringLiteral("string(/root/file)"), path}, status);
        const QByteArray decoded = QByteArray::fromBase64(base64.toLatin1());
        EXPECT_EQ(Bytes(decoded.begin(), decoded.end()), sent.image);
    }
}

}  // namespace
