#include "TrindelDoc.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>

namespace {

const char* CodePageName(int codePage)
{
    return codePage == 932 ? "CP932" : "CP1252";
}

class IconvHandle {
public:
    IconvHandle(const char* to, const char* from) : m_cd(iconv_open(to, from)) {}
    ~IconvHandle()
    {
        if (IsValid())
            iconv_close(m_cd);
    }
    IconvHandle(const IconvHandle&) = delete;
    IconvHandle& operator=(const IconvHandle&) = delete;

    bool IsValid() const { return m_cd != reinterpret_cast<iconv_t>(-1); }
    iconv_t Get() const { return m_cd; }

private:
    iconv_t m_cd;
};

enum class OnInvalid { Fail, Replace };

// With Replace, a byte that is no character becomes '?' and a character cut
// off at the end of the input is dropped, as happens to a comment cut at 32
// bytes inside a double-byte character.
std::optional<std::string> Convert(const char* to, const char* from, const std::string& input, OnInvalid mode)
{
    IconvHandle handle(to, from);
    if (!handle.IsValid())
        return std::nullopt;
    std::string output;
    char* in = const_cast<char*>(input.data());
    size_t inLeft = input.size();
    while (inLeft > 0) {
        char buffer[128];
        char* out = buffer;
        size_t outLeft = sizeof buffer;
        const size_t result = iconv(handle.Get(), &in, &inLeft, &out, &outLeft);
        const int error = errno;
        output.append(buffer, static_cast<size_t>(out - buffer));
        if (result != static_cast<size_t>(-1) || error == E2BIG)
            continue;
        if (mode == OnInvalid::Fail)
            return std::nullopt;
        if (error != EILSEQ)
            break;
        output += '?';
        ++in;
        --inLeft;
    }
    return output;
}

}  // namespace

std::string CTrindelDoc::GetComment() const
{
    const char* bytes = m_header.szComment;
    const size_t length = std::find(bytes, bytes + sizeof m_header.szComment, '\0') - bytes;
    return Convert("UTF-8", CodePageName(m_nCodePage), std::string(bytes, length), OnInvalid::Replace).value_or("");
}

// At 32 bytes or more exactly the first 32 are kept, with no terminator and
// possibly half a double-byte character; bytes after a terminator stay as they were.
void CTrindelDoc::SetComment(const std::string& text)
{
    m_header.szComment[0] = '\0';
    const auto bytes = Convert(CodePageName(m_nCodePage), "UTF-8", text, OnInvalid::Fail);
    if (!bytes)
        return;
    const size_t count = std::min(bytes->size() + 1, sizeof m_header.szComment);
    std::memcpy(m_header.szComment, bytes->c_str(), count);
}
