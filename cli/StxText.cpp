/*
 * Writes a pattern document as text and reads that text back into a document. One table of
 * settings serves both directions: dumping walks it with the getters, parsing looks keys up in it
 * and stores through the setters. The parser takes the text line by line and changes the document
 * as it goes, stopping at the first error, so after a failed parse the document may be partly
 * filled. A declared number of points is compared with the points read only after the last line.
 */
#include "StxText.h"

#include <charconv>
#include <cstdio>
#include <optional>
#include <set>
#include <sstream>
#include <type_traits>
#include <utility>

#include "document/TrindelDoc.h"

namespace {

// One numeric setting: its key, the values the text may give (those an STX
// file gives back unchanged), and how to reach it in the document.
struct SettingField {
    const char* key;
    int min;
    int max;
    int (*get)(const CTrindelDoc&);
    // Stores without checking: the caller must have tested the value against min and max.
    void (*set)(CTrindelDoc&, int);
};

// The member is a template argument so that the lambdas need no capture and convert to the
// function pointers of SettingField.
template <auto Member>
SettingField HeaderField(const char* key, int min, int max)
{
    using Type = std::remove_reference_t<decltype(std::declval<StxHeader&>().*Member)>;
    // The cast back to the member's type narrows silently: in an unsigned byte 300 would become
    // 44, which the limits prevent.
    return {key, min, max, [](const CTrindelDoc& d) { return static_cast<int>(d.m_header.*Member); },
            [](CTrindelDoc& d, int v) { d.m_header.*Member = static_cast<Type>(v); }};
}

// The file holds the two widths 20 larger, at most 900: up to 880 they come back as given.
const SettingField kSettings[] = {
    HeaderField<&StxHeader::byNeedlePosition>("needle_position", 0, 255),
    HeaderField<&StxHeader::byPresserFoot>("presser_foot", 0, 255),
    HeaderField<&StxHeader::byThreadTension>("thread_tension", 0, 255),
    HeaderField<&StxHeader::wAutoWidth>("auto_width", 0, 880),
    HeaderField<&StxHeader::wMaxWidth>("max_width", 0, 880),
    HeaderField<&StxHeader::wMinWidth>("min_width", 0, 65535),
    HeaderField<&StxHeader::wAutoLength>("auto_length", 0, 65535),
    HeaderField<&StxHeader::wMaxLength>("max_length", 0, 65535),
    HeaderField<&StxHeader::wMinLength>("min_length", 0, 65535),
    HeaderField<&StxHeader::wMaxSpeed>("max_speed", 0, 65535),
    HeaderField<&StxHeader::byStitchType>("stitch_type", 0, 255),
    SettingField{"spacing", -30, 30, [](const CTrindelDoc& d) { return d.m_nSpacing; },
                 [](CTrindelDoc& d, int v) { d.m_nSpacing = v; }},
};

// Comments may hold any byte; control characters and the backslash are
// escaped so that every comment stays on its line.
std::string EscapeComment(const std::string& text)
{
    std::string out;
    // As unsigned char, bytes from 0x80 stay above 0x20 and pass through unchanged; as signed char
    // they would be negative and be escaped.
    for (const unsigned char c : text) {
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (c < 0x20 || c == 0x7F) {
                char hex[8];
                std::snprintf(hex, sizeof hex, "\\x%02X", c);
                out += hex;
            } else {
                out += static_cast<char>(c);
            }
        }
    }
    return out;
}

// Undoes EscapeComment. Gives nothing for a backslash at the end, an unknown letter after it, or
// \x without two hex digits.
std::optional<std::string> UnescapeComment(const std::string& text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out += text[i];
            continue;
        }
        if (++i == text.size())
            return std::nullopt;
        switch (text[i]) {
        case '\\': out += '\\'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        case 'x': {
            unsigned value = 0;
            const char* first = text.data() + i + 1;
            const char* last = first + std::min<size_t>(2, text.size() - i - 1);
            const auto [end, ec] = std::from_chars(first, last, value, 16);
            // Both digits must be used: in \x4G the parse succeeds but stops after the 4, so the
            // end position is what rejects it.
            if (ec != std::errc() || end != first + 2)
                return std::nullopt;
            out += static_cast<char>(value);
            i += 2;
            break;
        }
        default: return std::nullopt;
        }
    }
    return out;
}

std::string Trim(const std::string& s)
{
    const size_t first = s.find_first_not_of(" \t");
    // Without this, substr would get npos as its start and throw for a blank text.
    if (first == std::string::npos)
        return std::string();
    return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

std::optional<long long> ParseInteger(const std::string& token)
{
    long long value = 0;
    const char* end = token.data() + token.size();
    const auto [stop, ec] = std::from_chars(token.data(), end, value);
    // The whole token must be the number: -7 passes, while 12a, +5, an empty token and a number
    // too large for long long do not.
    if (token.empty() || ec != std::errc() || stop != end)
        return std::nullopt;
    return value;
}

// Serves one parse: the line counter and the keys seen are not reset. It holds references, so the
// document and the list must outlive it.
class PatternParser {
public:
    PatternParser(CTrindelDoc& doc, std::vector<int>& pointLines) : m_doc(doc), m_pointLines(pointLines) {}

    bool Parse(const std::string& text, TextError& error);

private:
    bool Fail(const std::string& message)
    {
        m_error = {m_nLine, message};
        return false;
    }
    bool Line(const std::string& line);
    bool Setting(const std::string& key, const std::string& value);
    bool Point(const std::string& line);
    bool Range(const char* what, long long value, long long min, long long max);

    CTrindelDoc& m_doc;
    std::vector<int>& m_pointLines;
    std::set<std::string> m_given;
    std::optional<long long> m_declaredPoints;
    int m_nDeclaredLine = 0;
    int m_nLine = 0;
    TextError m_error;
};

bool PatternParser::Parse(const std::string& text, TextError& error)
{
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        ++m_nLine;
        // With CRLF line ends getline leaves the \r, which would become part of a comment's value.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (!Line(line)) {
            error = m_error;
            return false;
        }
    }
    if (m_declaredPoints && *m_declaredPoints != m_doc.GetCount()) {
        m_nLine = m_nDeclaredLine;
        const int count = m_doc.GetCount();
        Fail("points=" + std::to_string(*m_declaredPoints) + " but the text has " + std::to_string(count) +
             (count == 1 ? " point line" : " point lines"));
        error = m_error;
        return false;
    }
    return true;
}

bool PatternParser::Line(const std::string& line)
{
    const std::string trimmed = Trim(line);
    if (trimmed.empty() || trimmed[0] == '#')
        return true;
    // The first = splits the line, so comment=a=b has the value a=b. A line without one is taken
    // as a point.
    const size_t equals = line.find('=');
    if (equals == std::string::npos)
        return Point(trimmed);
    const std::string key = Trim(line.substr(0, equals));
    if (!m_given.insert(key).second)
        return Fail("\"" + key + "\" is given twice");
    // The value goes on untrimmed, since blanks around a comment belong to it; Setting trims the
    // numbers itself.
    return Setting(key, line.substr(equals + 1));
}

bool PatternParser::Range(const char* what, long long value, long long min, long long max)
{
    if (value >= min && value <= max)
        return true;
    return Fail(std::string(what) + " must be " + std::to_string(min) + ".." + std::to_string(max));
}

bool PatternParser::Setting(const std::string& key, const std::string& value)
{
    if (key == "comment") {
        const auto comment = UnescapeComment(value);
        if (!comment)
            return Fail("the comment has a malformed escape");
        m_doc.SetComment(*comment);
        // Comparing what the document kept with what was given finds a comment that was cut or
        // altered on the way in.
        if (m_doc.GetComment() != *comment)
            return Fail("the comment does not fit in 32 bytes of code page 1252");
        return true;
    }
    const auto number = ParseInteger(Trim(value));
    if (key == "points") {
        if (!number || *number < 0)
            return Fail("points must be a number of points");
        m_declaredPoints = number;
        m_nDeclaredLine = m_nLine;
        return true;
    }
    for (const SettingField& field : kSettings) {
        if (key != field.key)
            continue;
        if (!number)
            return Fail(key + " must be a whole number");
        // Tested as long long, before the cast to int could change a large value.
        if (!Range(field.key, *number, field.min, field.max))
            return false;
        field.set(m_doc, static_cast<int>(*number));
        return true;
    }
    return Fail("unknown key \"" + key + "\"");
}

bool PatternParser::Point(const std::string& line)
{
    std::istringstream fields(line);
    std::vector<long long> values;
    std::string token;
    while (fields >> token) {
        const auto value = ParseInteger(token);
        if (!value)
            return Fail("\"" + token + "\" is not a whole number");
        values.push_back(*value);
    }
    if (values.size() != 5)
        return Fail("a point line is \"number x y tension attribute\"");
    // Numbers run from 1 without gaps: with two points in the document the next line must start
    // with 3.
    const long long expected = m_doc.GetCount() + 1;
    if (values[0] != expected)
        return Fail("point number " + std::to_string(values[0]) + " where " + std::to_string(expected) +
                    " comes next");
    // A width beyond a signed byte, or a marker beyond End, has no record form.
    if (!Range("x", values[1], -127, 127) || !Range("y", values[2], -100000, 100000) ||
        !Range("tension", values[3], 0, 255) || !Range("attribute", values[4], 0, 3))
        return false;
    // Added only after the five values have passed, so a refused line leaves no half-filled point;
    // the new count also sets the next expected number.
    CStitch* point = m_doc.AddPoint();
    point->m_nX = static_cast<int>(values[1]);
    point->m_nY = static_cast<int>(values[2]);
    point->m_nTension = static_cast<int>(values[3]);
    point->m_nAttribute = static_cast<int>(values[4]);
    // Element i is the line of point i + 1; the messages of Build rely on this order.
    m_pointLines.push_back(m_nLine);
    return true;
}

}  // namespace

namespace {

// Point lines are most of a dump, and a dump is most of the work of a
// fabrino-stx process in batch work: the numbers go straight into the text.
void AppendPoint(std::string& out, int number, const CStitch& point)
{
    // Five ints of at most 11 characters and four spaces make 59, so to_chars cannot run out of
    // room and its error code is not looked at.
    char line[80];
    char* end = line;
    for (const int value : {number, point.m_nX, point.m_nY, point.m_nTension, point.m_nAttribute}) {
        if (end != line)
            *end++ = ' ';
        end = std::to_chars(end, line + sizeof line, value).ptr;
    }
    out.append(line, end);
}

}  // namespace

std::string DumpPoint(int number, const CStitch& point)
{
    std::string line;
    AppendPoint(line, number, point);
    return line;
}

std::string DumpPattern(const CTrindelDoc& doc)
{
    std::string out = "comment=" + EscapeComment(doc.GetComment()) + "\n";
    for (const SettingField& field : kSettings)
        out += std::string(field.key) + "=" + std::to_string(field.get(doc)) + "\n";
    out += "points=" + std::to_string(doc.GetCount()) + "\n";
    out.reserve(out.size() + static_cast<size_t>(doc.GetCount()) * 20);
    for (int i = 0; i < doc.GetCount(); ++i) {
        AppendPoint(out, i + 1, *doc.GetAt(i));
        out += '\n';
    }
    return out;
}

bool ParsePattern(const std::string& text, CTrindelDoc& doc, std::vector<int>& pointLines, TextError& error)
{
    return PatternParser(doc, pointLines).Parse(text, error);
}
