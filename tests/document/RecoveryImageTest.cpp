/*
 * Exercises the recovery copy of a pattern at two levels. The plain tests encode a RecoveryImage
 * to bytes and decode it again, both intact and damaged. The fixture tests take an image from one
 * document with MakeRecoveryImage, put it into another with RestoreRecoveryImage and then look at
 * points, path, modified state and the file on disk. They work on real files in a temporary
 * directory that is removed after each test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "ScriptedHost.h"
#include "StxPatterns.h"
#include "document/Crc32.h"
#include "document/RecoveryImage.h"

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<uint8_t>;

// The document overload is outside this namespace, so this one hides it from plain lookup; calls
// with a CTrindelDoc still reach it through argument-dependent lookup.
std::vector<PointSpec> PointsOf(const RecoveryImage& image)
{
    std::vector<PointSpec> points;
    for (const CStitch& p : image.points)
        points.push_back({p.m_nX, p.m_nY, p.m_nTension, p.m_nAttribute});
    return points;
}

// More points than an STX file takes, every marker, highlighted points, and
// the values a point can hold at the edges of its range.
RecoveryImage Sample()
{
    RecoveryImage image;
    image.nSavedAt = 1714746720;
    image.strPathName = "/home/ada/Muster/blüte.stx";
    image.strTitle = "blüte.stx";
    image.diskFile = {true, 104, -7, 0x0123456789abcdefull};
    image.header.byThreadTension = 31;
    image.header.wAutoWidth = 440;
    image.header.szComment[0] = 'x';
    image.nSpacing = -30;
    for (int i = 0; i < 600; ++i) {
        CStitch point;
        point.m_nX = i % 45 - 22;
        point.m_nY = i * 3 - 900;
        point.m_nTension = i % 101;
        // The periods 4 and 3 share no factor, so twelve points in a row hold each value 0 to 3
        // both with and without the highlight: point 3 gets 3 with it, point 7 gets 3 without.
        point.m_nAttribute = (i % 4) | (i % 3 == 0 ? kHighlightBit : 0);
        image.points.push_back(point);
    }
    // Set after the loop, which would overwrite them: 128 is one more than a signed byte holds,
    // and INT32_MIN needs all four bytes and the sign.
    image.points.back().m_nX = 128;
    image.points.front().m_nY = INT32_MIN;
    return image;
}

// The copy with its checksum made right again after a change.
Bytes Resealed(Bytes bytes)
{
    // The last four bytes are the checksum itself and stay out of the sum. It is stored low byte
    // first, so byte i is the sum shifted right by 8 * i.
    const uint32_t crc = Crc32(bytes.data(), bytes.size() - 4);
    for (int i = 0; i < 4; ++i)
        bytes[bytes.size() - 4 + static_cast<size_t>(i)] = static_cast<uint8_t>(crc >> (8 * i));
    return bytes;
}

std::optional<RecoveryImage> Decode(const Bytes& bytes)
{
    return DecodeRecoveryImage(bytes.data(), bytes.size());
}

TEST(RecoveryImage, HoldsWhatTheStxFileCannot)
{
    const RecoveryImage image = Sample();
    const Bytes bytes = EncodeRecoveryImage(image);
    const auto back = Decode(bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(PointsOf(*back), PointsOf(image));
    EXPECT_EQ(back->nSavedAt, image.nSavedAt);
    EXPECT_EQ(back->strPathName, image.strPathName);
    EXPECT_EQ(back->strTitle, image.strTitle);
    EXPECT_TRUE(back->diskFile == image.diskFile);
    EXPECT_EQ(back->nSpacing, -30);
    uint8_t header[68], headerBack[68];
    StxHeaderToBytes(image.header, header);
    StxHeaderToBytes(back->header, headerBack);
    EXPECT_TRUE(std::equal(header, header + 68, headerBack));
    EXPECT_EQ(EncodeRecoveryImage(*back), bytes);

    // A new pattern that was never saved and has no points.
    const auto empty = Decode(EncodeRecoveryImage(RecoveryImage{}));
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->points.empty());
    EXPECT_TRUE(empty->strPathName.empty());
    EXPECT_FALSE(empty->diskFile.bExists);
}

TEST(RecoveryImage, EveryDamageIsRefusedWhole)
{
    RecoveryImage small;
    small.strPathName = "/p/a.stx";
    small.points = {CStitch{1, 0, 26, 1}, CStitch{-2, 6, 26, 3}};
    const Bytes bytes = EncodeRecoveryImage(small);

    for (size_t i = 0; i < bytes.size(); ++i) {
        Bytes flipped = bytes;
        flipped[i] ^= 0x10;
        EXPECT_FALSE(Decode(flipped)) << "a changed byte at " << i << " went unnoticed";
    }
    for (size_t length = 0; length < bytes.size(); ++length)
        EXPECT_FALSE(Decode(Bytes(bytes.begin(), bytes.begin() + static_cast<long>(length))))
            << "cut at " << length;
    Bytes longer = bytes;
    longer.push_back(0);
    EXPECT_FALSE(Decode(longer));

    // Intact, but nothing this reader can take: another version, a marker no
    // point carries, a point count the body does not hold.
    Bytes version = bytes;
    // Resealed makes the checksum fit again, so the refusal has to come from the check of the
    // version and not from the checksum.
    version[8] = 2;
    EXPECT_FALSE(Decode(Resealed(version)));
    Bytes marker = bytes;
    marker[bytes.size() - 4 - 4] = 4;   // the last point's attribute
    EXPECT_FALSE(Decode(Resealed(marker)));
    Bytes count = bytes;
    // Counted from the end: 4 checksum bytes, two points of 16 bytes, then the 4-byte count, whose
    // low byte goes from 2 to 3.
    count[bytes.size() - 4 - 2 * 16 - 4] = 3;
    EXPECT_FALSE(Decode(Resealed(count)));
}

class RecoveryDocument : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::random_device random;
        m_dir = fs::temp_directory_path() / ("fabrino-recovery-" + std::to_string(random()));
        fs::create_directories(m_dir);
        doc.SetHost(&host);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    std::string Saved(const std::string& name)
    {
        CTrindelDoc other;
        stxtest::AppendMarkers(other, ".S...L...E..");
        const std::string path = (m_dir / name).string();
        EXPECT_TRUE(other.OnSaveDocument(path));
        return path;
    }

    // Declared before doc and so destroyed after it, since doc is given this object's address in
    // SetUp.
    ScriptedHost host;
    CTrindelDoc doc;
    fs::path m_dir;
};

TEST_F(RecoveryDocument, RestoredCopyIsAModifiedPatternThatSavesToItsFile)
{
    const std::string path = Saved("flower.stx");
    CTrindelDoc before;
    ASSERT_TRUE(before.OnOpenDocument(path));
    // The file holds 12 points, these two make 14. The highlights and the changed spacing and
    // tension exist in memory only, so they can reach doc only through the image.
    AppendPoints(before, {{4, 36, 30, kHighlightBit}, {-4, 40, 30, kHighlightBit}});
    before.GetAt(5)->m_nAttribute |= kHighlightBit;
    before.m_nSpacing = 12;
    before.m_header.byThreadTension = 40;
    const RecoveryImage image = before.MakeRecoveryImage(100);

    // Two points are already there, to be replaced: 14 rows and one undo state afterwards show
    // that nothing of them is left.
    AppendLengths(doc, {0, 3});
    doc.RestoreRecoveryImage(image);
    EXPECT_EQ(PointsOf(doc), PointsOf(before));
    EXPECT_EQ(doc.m_nSpacing, 12);
    EXPECT_EQ(doc.m_header.byThreadTension, 40);
    EXPECT_EQ(doc.GetPathName(), path);
    EXPECT_EQ(doc.GetTitle(), "flower.stx");
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(doc.GetHistoryCount(), 1);
    EXPECT_EQ(host.rows.size(), 14u);

    // The file is as the copy's editor left it: Save writes over it without asking.
    doc.OnFileSave();
    EXPECT_TRUE(host.messages.empty());
    EXPECT_FALSE(doc.IsModified());
    CTrindelDoc after;
    ASSERT_TRUE(after.OnOpenDocument(path));
    EXPECT_EQ(after.GetCount(), 14);
}

TEST_F(RecoveryDocument, RestoredCopyWhoseFileChangedSinceAsksAtSave)
{
    const std::string path = Saved("flower.stx");
    CTrindelDoc before;
    ASSERT_TRUE(before.OnOpenDocument(path));
    const RecoveryImage image = before.MakeRecoveryImage(100);
    std::ofstream(path, std::ios::app) << "more";   // another program, after the copy

    doc.RestoreRecoveryImage(image);
    EXPECT_TRUE(doc.IsFileChangedOnDisk());

    // A copy of a pattern that never had a file keeps its title and asks for a name.
    RecoveryImage unsaved;
    unsaved.strTitle = "FabDoc";
    unsaved.points = {CStitch{0, 0, 26, 0}};
    // doc still has the path of flower.stx and counts as changed on disk, so both have to be reset
    // by this second restore.
    doc.RestoreRecoveryImage(unsaved);
    EXPECT_EQ(doc.GetTitle(), "FabDoc");
    EXPECT_EQ(doc.GetPathName(), "");
    EXPECT_FALSE(doc.IsFileChangedOnDisk());
}

}  // namespace
