#pragma once

#include <optional>
#include <string>

// Conversions between UTF-8 and the code page of the pattern comment: 1252
// with the English interface, 932 (Shift-JIS) with the Japanese one.

// A byte that is no character becomes '?', and a double-byte character cut
// off at the end is dropped, as happens to a comment cut at 32 bytes.
std::string CodePageToUtf8(int codePage, const std::string& bytes);

// Nothing when text is not UTF-8 or holds a character the code page lacks.
std::optional<std::string> Utf8ToCodePage(int codePage, const std::string& text);
