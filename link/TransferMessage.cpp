#include "TransferMessage.h"

#include <QByteArray>
#include <QStringEncoder>
#include <QXmlStreamWriter>
#include <algorithm>
#include <cstring>

namespace {

// The encoder's line length; every line, the last too, ends with CR LF.
constexpr qsizetype kBase64LineLength = 64;
// The message takes under three bytes per pattern byte; far below this bound
// its sizes stay within their 32 bits.
constexpr size_t kMaxDataSize = size_t{1} << 30;

QString MirrorName(int mirror)
{
    switch (mirror) {
    case 1: return QStringLiteral("horizontal");
    case 2: return QStringLiteral("vertical");
    case 3: return QStringLiteral("both");
    default: return QStringLiteral("none");
    }
}

QString LinedBase64(const uint8_t* data, size_t size)
{
    const QByteArray plain =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)).toBase64();
    QString text;
    for (qsizetype start = 0; start < plain.size(); start += kBase64LineLength) {
        text += QLatin1String(plain.mid(start, kBase64LineLength));
        text += QStringLiteral("\r\n");
    }
    return text;
}

}  // namespace

bool CTransferMessage::Build(const uint8_t* data, size_t size, const QString& name, int rotate, int mirror,
                             double scale)
{
    Free();
    if (!data || size > kMaxDataSize)
        return false;
    m_strName = name;
    m_nRotate = rotate;
    m_nMirror = mirror;
    m_dScale = scale;
    EncodeBase64(data, size);
    return WriteXml();
}

void CTransferMessage::Free()
{
    m_pXml.reset();
    m_cbXml = 0;
    m_pBase64.reset();
    m_cchBase64 = 0;
}

void CTransferMessage::EncodeBase64(const uint8_t* data, size_t size)
{
    const QString text = LinedBase64(data, size);
    m_cchBase64 = static_cast<uint32_t>(text.size());
    m_pBase64 = std::make_unique<char16_t[]>(m_cchBase64 + 1);   // zeroed: the terminator
    std::copy_n(text.utf16(), text.size(), m_pBase64.get());
}

bool CTransferMessage::WriteXml()
{
    QString document;
    QXmlStreamWriter writer(&document);
    // Written to a string, the writer's own declaration names no encoding, and
    // this one must name the encoding the bytes get below. It is the first
    // token, written before indentation is on, so no line break precedes it.
    writer.writeProcessingInstruction(QStringLiteral("xml"), QStringLiteral("version=\"1.0\" encoding=\"UTF-16\""));
    writer.setAutoFormatting(true);
    writer.writeStartElement(QStringLiteral("root"));
    writer.writeStartElement(QStringLiteral("file"));
    WriteFileAttributes(writer);
    // Text after the start tag (even none) makes the writer close `file` with a full end tag.
    writer.writeCharacters(QString::fromUtf16(m_pBase64.get(), m_cchBase64));
    writer.writeEndElement();
    writer.writeEndDocument();
    if (writer.hasError())
        return false;

    QStringEncoder encoder(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom);
    const QByteArray bytes = encoder.encode(document);
    if (encoder.hasError() || bytes.isEmpty())
        return false;
    m_cbXml = static_cast<uint32_t>(bytes.size());
    m_pXml = std::make_unique<uint8_t[]>((m_cbXml / 2 + 1) * 2);   // zeroed: a zero UTF-16 unit follows
    std::memcpy(m_pXml.get(), bytes.constData(), m_cbXml);
    return true;
}

void CTransferMessage::WriteFileAttributes(QXmlStreamWriter& writer) const
{
    writer.writeAttribute(QStringLiteral("name"), m_strName);
    bool adjusted = false;
    if (m_dScale != 1.0) {
        writer.writeAttribute(QStringLiteral("scale"), QString::asprintf("%1.2f", m_dScale));
        adjusted = true;
    }
    if (m_nRotate != 0) {
        writer.writeAttribute(QStringLiteral("rotate"), QString::asprintf("%d", m_nRotate));
        adjusted = true;
    }
    if (m_nMirror != 0) {
        writer.writeAttribute(QStringLiteral("mirror"), MirrorName(m_nMirror));
        adjusted = true;
    }
    if (!adjusted)
        writer.writeAttribute(QStringLiteral("sent"), QStringLiteral("true"));
}
