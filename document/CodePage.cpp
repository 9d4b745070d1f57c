#include "CodePage.h"

#ifdef _WIN32

#include <climits>

#include "WindowsApi.h"

namespace {

UINT WindowsCodePage(int codePage)
{
    return codePage == 932 ? 932 : 1252;
}

// Nothing when the bytes hold a sequence that is no character.
std::optional<std::wstring> Widen(UINT codePage, const char* bytes, size_t length)
{
    std::wstring wide;
    if (length == 0)
        return wide;
    if (length > static_cast<size_t>(INT_MAX))
        return std::nullopt;
    const int size = static_cast<int>(length);
    const int count = MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, bytes, size, nullptr, 0);
    if (count <= 0)
        return std::nullopt;
    wide.resize(static_cast<size_t>(count));
    MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, bytes, size, wide.data(), count);
    return wide;
}

// Nothing when a character has no form in the code page. Only the ANSI code
// pages report a replaced character; UTF-8 refuses lone surrogates instead.
std::optional<std::string> Narrow(UINT codePage, const std::wstring& wide)
{
    std::string bytes;
    if (wide.empty())
        return bytes;
    if (wide.size() > static_cast<size_t>(INT_MAX))
        return std::nullopt;
    const bool utf8 = codePage == CP_UTF8;
    const DWORD flags = utf8 ? WC_ERR_INVALID_CHARS : WC_NO_BEST_FIT_CHARS;
    BOOL replaced = FALSE;
    BOOL* usedDefault = utf8 ? nullptr : &replaced;
    const int size = static_cast<int>(wide.size());
    const int count = WideCharToMultiByte(codePage, flags, wide.data(), size, nullptr, 0, nullptr, usedDefault);
    if (count <= 0 || replaced)
        return std::nullopt;
    bytes.resize(static_cast<size_t>(count));
    WideCharToMultiByte(codePage, flags, wide.data(), size, bytes.data(), count, nullptr, usedDefault);
    return bytes;
}

// Windows decodes the bytes that code page 1252 leaves undefined as the C1
// control codes; iconv calls them no character, and so do we.
bool IsControlCode(const std::wstring& character)
{
    return character.size() == 1 && character[0] >= 0x80 && character[0] <= 0x9F;
}

}  // namespace

std::string CodePageToUtf8(int codePage, const std::string& bytes)
{
    const UINT page = WindowsCodePage(codePage);
    std::wstring wide;
    size_t i = 0;
    while (i < bytes.size()) {
        const size_t length = IsDBCSLeadByteEx(page, static_cast<BYTE>(bytes[i])) ? 2 : 1;
        if (i + length > bytes.size())
            break;
        const std::optional<std::wstring> character = Widen(page, bytes.data() + i, length);
        if (character && !IsControlCode(*character)) {
            wide += *character;
            i += length;
        } else {
            // As with iconv, only the first byte is given up; the next may begin a character.
            wide += L'?';
            ++i;
        }
    }
    return Narrow(CP_UTF8, wide).value_or(std::string());
}

std::optional<std::string> Utf8ToCodePage(int codePage, const std::string& text)
{
    const std::optional<std::wstring> wide = Widen(CP_UTF8, text.data(), text.size());
    if (!wide)
        return std::nullopt;
    return Narrow(WindowsCodePage(codePage), *wide);
}

#else

#include <iconv.h>

#include <algorithm>
#include <cerrno>

namespace {

// Seven-bit text is the same bytes in UTF-8 and in code page 1252, and most
// comments are such text or empty. Opening a converter loads its module,
// which costs a process that reads one file more than all its other work.
bool IsSameInBoth(int codePage, const std::string& text)
{
    if (text.empty())
        return true;
    return codePage != 932 &&
           std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

const char* IconvName(int codePage)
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
// off at the end of the input is dropped.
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

std::string CodePageToUtf8(int codePage, const std::string& bytes)
{
    if (IsSameInBoth(codePage, bytes))
        return bytes;
    return Convert("UTF-8", IconvName(codePage), bytes, OnInvalid::Replace).value_or("");
}

std::optional<std::string> Utf8ToCodePage(int codePage, const std::string& text)
{
    if (IsSameInBoth(codePage, text))
        return text;
    return Convert(IconvName(codePage), "UTF-8", text, OnInvalid::Fail);
}

#endif
