/*
 * Checks how the 32-byte comment field of a pattern's header is written and read. SetComment
 * converts UTF-8 text to the document's code page and GetComment converts the stored bytes back to
 * UTF-8. The tests look at both sides apart: Field gives the raw bytes, GetComment the text shown.
 * Where a test needs a certain code page, it sets it before the comment.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "document/TrindelDoc.h"

namespace {

std::string Field(const CTrindelDoc& doc)
{
    // The length is passed because a full field has no terminator, and because bytes behind a
    // terminator must stay visible to the tests.
    return std::string(doc.m_header.szComment, sizeof doc.m_header.szComment);
}

std::string Repeat(const std::string& s, int n)
{
    std::string result;
    for (int i = 0; i < n; ++i)
        result += s;
    return result;
}

TEST(Comment, IsStoredInTheInterfaceCodePage)
{
    struct Case {
        int codePage;
        std::string text;
        std::string bytes;
    };
    const Case cases[] = {
        {1252, "Scallop", "Scallop"},
        {1252, "", ""},
        {1252, "tab\there", "tab\there"},
        {932, "Scallop", "Scallop"},
        {932, "", ""},
        {1252, "Caf\xC3\xA9 \xE2\x82\xAC" "5", "Caf\xE9 \x80" "5"},   // "Café €5"
        {932, "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E", "\x93\xFA\x96\x7B\x8C\xEA"},   // "日本語"
        {932, "A\xEF\xBD\xB1", "A\xB1"},   // half-width katakana is one byte
    };
    for (const Case& c : cases) {
        CTrindelDoc doc;
        doc.SetCodePage(c.codePage);
        doc.SetComment(c.text);
        // The extra byte takes in the terminator: "Scallop" compares 8 bytes, an empty text a
        // single zero.
        EXPECT_EQ(Field(doc).substr(0, c.bytes.size() + 1), c.bytes + '\0') << c.text;
        EXPECT_EQ(doc.GetComment(), c.text);
    }
}

TEST(Comment, ThirtyTwoBytesOrMoreKeepExactlyThirtyTwoWithoutTerminator)
{
    CTrindelDoc doc;
    const std::string letters = Repeat("abcd", 8);
    doc.SetComment(letters);
    EXPECT_EQ(Field(doc), letters);
    EXPECT_EQ(doc.GetComment(), letters);

    doc.SetComment(letters + "efgh");
    EXPECT_EQ(Field(doc), letters);
    // The size field right after the comment is untouched.
    EXPECT_EQ(doc.m_header.dwFileSize, 0u);
}

TEST(Comment, DoubleByteTextIsCutAtThirtyTwoBytesEvenInsideACharacter)
{
    CTrindelDoc doc;
    doc.SetCodePage(932);
    const std::string a = "\xE3\x81\x82";   // "あ", 82 A0 in code page 932
    // One byte for x and 16 times two: the last 82 lands in the 32nd byte and its A0 is dropped.
    doc.SetComment("x" + Repeat(a, 16));       // 33 bytes
    EXPECT_EQ(Field(doc), "x" + Repeat("\x82\xA0", 15) + "\x82");
    // The half character at the end is not shown.
    EXPECT_EQ(doc.GetComment(), "x" + Repeat(a, 15));

    doc.SetComment(Repeat(a, 16));   // exactly 32 bytes
    EXPECT_EQ(Field(doc), Repeat("\x82\xA0", 16));
    EXPECT_EQ(doc.GetComment(), Repeat(a, 16));
}

TEST(Comment, ShorterTextLeavesTheBytesAfterItsTerminator)
{
    CTrindelDoc doc;
    doc.SetComment("Decorative border");
    doc.SetComment("Arc");
    // "Arc" and its terminator cover only "Deco". The explicit length of 18 is needed because the
    // literal has a zero in the middle.
    EXPECT_EQ(Field(doc).substr(0, 18), std::string("Arc\0rative border\0", 18));
    EXPECT_EQ(doc.GetComment(), "Arc");
}

TEST(Comment, TextTheCodePageCannotHoldGivesAnEmptyComment)
{
    for (const std::string& text : {std::string("\xE6\x97\xA5"), std::string("bad \xFF utf-8")}) {
        CTrindelDoc doc;
        doc.SetComment("Previous comment");
        doc.SetComment(text);
        EXPECT_EQ(doc.m_header.szComment[0], '\0');
        EXPECT_EQ(doc.GetComment(), "");
    }
}

TEST(Comment, BytesThatAreNoCharacterShowAsQuestionMarks)
{
    CTrindelDoc doc;
    // The literal is split so that B does not continue the hex escape. The fourth byte copied is
    // the terminator.
    std::copy_n("A\x81" "B", 4, doc.m_header.szComment);
    EXPECT_EQ(doc.GetComment(), "A?B");
}

}  // namespace
