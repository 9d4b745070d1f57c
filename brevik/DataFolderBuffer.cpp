/*
 * Carries a folder path through a fixed UTF-16 buffer that the caller owns, using Qt's separators
 * on reading and the platform's on writing.
 */
#include "DataFolderBuffer.h"

#include <QDir>
#include <algorithm>

DataFolderBuffer::DataFolderBuffer(char16_t* buffer, int bytes)
    : m_pBuffer(buffer), m_nUnits(buffer && bytes > 0 ? bytes / static_cast<int>(sizeof(char16_t)) : 0)
{
}

QString DataFolderBuffer::ReadText(const char16_t* text, int limit)
{
    if (!text)
        return {};
    int length = 0;
    while (length < limit && text[length] != 0)
        ++length;
    return QString::fromUtf16(text, length);
}

QString DataFolderBuffer::Read() const
{
    return QDir::fromNativeSeparators(ReadText(m_pBuffer, m_nUnits));
}

bool DataFolderBuffer::Write(const QString& folder)
{
    if (m_nUnits == 0)
        return false;
    const QString native = QDir::toNativeSeparators(folder);
    // The ending 0 needs a unit too, so a buffer of 10 units takes at most 9 units of path.
    if (native.size() >= m_nUnits) {
        m_pBuffer[0] = 0;
        return false;
    }
    std::copy(native.utf16(), native.utf16() + native.size(), m_pBuffer);
    m_pBuffer[native.size()] = 0;
    return true;
}
