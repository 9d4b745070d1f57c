#include "TrindelDoc.h"

#include <algorithm>
#include <cstring>

#include "CodePage.h"

std::string CTrindelDoc::GetComment() const
{
    const char* bytes = m_header.szComment;
    const size_t length = std::find(bytes, bytes + sizeof m_header.szComment, '\0') - bytes;
    return CodePageToUtf8(m_nCodePage, std::string(bytes, length));
}

// At 32 bytes or more exactly the first 32 are kept, with no terminator and
// possibly half a double-byte character; bytes after a terminator stay as they were.
void CTrindelDoc::SetComment(const std::string& text)
{
    m_header.szComment[0] = '\0';
    const std::optional<std::string> bytes = Utf8ToCodePage(m_nCodePage, text);
    if (!bytes)
        return;
    const size_t count = std::min(bytes->size() + 1, sizeof m_header.szComment);
    std::memcpy(m_header.szComment, bytes->c_str(), count);
}
