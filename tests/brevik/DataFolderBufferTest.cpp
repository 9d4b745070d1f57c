/*
 * Checks how a folder path is read from and written into a caller's UTF-16 buffer, whose size is
 * given in bytes and which may be null, unterminated or too small.
 */
#include <QDir>
#include <gtest/gtest.h>

#include "brevik/DataFolderBuffer.h"

namespace {

TEST(DataFolderBufferTest, KeepsAFolderThatFitsWithItsEndingZero)
{
    char16_t units[260];
    std::fill(std::begin(units), std::end(units), u'x');
    DataFolderBuffer buffer(units, sizeof(units));
    EXPECT_EQ(buffer.Read(), QString(260, 'x')) << "a buffer without a 0 is read to its end, never past it";

    ASSERT_TRUE(buffer.Write("/media/u/STICK"));
    EXPECT_EQ(buffer.Read(), "/media/u/STICK");
    EXPECT_EQ(QString::fromUtf16(units), QDir::toNativeSeparators("/media/u/STICK"));

    EXPECT_TRUE(buffer.Write(QString(259, 'a'))) << "259 units and the 0 fill it exactly";
    EXPECT_FALSE(buffer.Write(QString(260, 'a')));
    // The refused write also wipes the path of 259 units stored just before it.
    EXPECT_EQ(buffer.Read(), "") << "a cut path would name another folder";
}

TEST(DataFolderBufferTest, NoBufferReadsEmptyAndKeepsNothing)
{
    DataFolderBuffer none(nullptr, 520);
    EXPECT_EQ(none.Read(), "");
    EXPECT_FALSE(none.Write("/media/u/STICK"));
    char16_t one[1] = {u'x'};
    // One byte is half a char16_t, whereas the 520 above would be 260 units.
    DataFolderBuffer odd(one, 1);
    EXPECT_FALSE(odd.Write("/")) << "less than one unit holds nothing";
    EXPECT_EQ(one[0], u'x');
    EXPECT_EQ(DataFolderBuffer::ReadText(u"Rose.stx", 4), "Rose");
}

}  // namespace
