#pragma once

#include <QString>
#include <cstddef>
#include <cstdint>
#include <memory>

class QXmlStreamWriter;

// One message for the companion program: the pattern's STX bytes as Base64
// text in the element `file` of a small XML document, encoded UTF-16
// little-endian with its byte-order mark:
//
//   <?xml version="1.0" encoding="UTF-16"?>
//   <root>
//       <file name="flower.stx" sent="true">AAAA...(64 characters)\r\n...\r\n</file>
//   </root>
//
// `file` carries `name`, then `scale`, `rotate` and `mirror` when they differ
// from 1.0, 0 and 0, and `sent`="true" when none of those three was written.
//
//   CTransferMessage message;
//   if (message.Build(image.data(), image.size(), title, 0, 0, 1.0))
//       Send(message.m_pXml.get(), message.m_cbXml);
class CTransferMessage {
public:
    // Frees the previous message, then builds the new one into m_pXml and
    // m_cbXml. False when data is null or the document cannot be written (a
    // name with characters XML cannot hold, such as control characters).
    bool Build(const uint8_t* data, size_t size, const QString& name, int rotate, int mirror, double scale);

    QString m_strName;
    double m_dScale = 1.0;
    int m_nRotate = 0;
    int m_nMirror = 0;
    // The whole encoded document; one zero UTF-16 unit follows it in m_pXml.
    uint32_t m_cbXml = 0;
    std::unique_ptr<uint8_t[]> m_pXml;
    // The Base64 text in characters; a zero character follows it in m_pBase64.
    uint32_t m_cchBase64 = 0;
    std::unique_ptr<char16_t[]> m_pBase64;

private:
    void Free();
    void EncodeBase64(const uint8_t* data, size_t size);
    bool WriteXml();
    void WriteFileAttributes(QXmlStreamWriter& writer) const;
};
