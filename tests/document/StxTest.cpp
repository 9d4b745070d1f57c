/*
 * Pins down the STX format byte by byte, in both directions and at its limits. Patterns are built
 * in memory or as raw records, sent through WriteStx or ReadStx over string streams, and compared
 * as points, header fields or 4-byte records, with files from the test data directory as fixed
 * references. Writing also changes the document, because it pads the ends of the pattern and
 * updates the header's counts, so several tests look at the document after Write. A ScriptedHost
 * takes the place of the window and keeps the rows, calls and messages it receives.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "ScriptedHost.h"
#include "StxPatterns.h"
#include "document/StringIds.h"

using namespace stxtest;

namespace {

void ExpectPoints(const CTrindelDoc& doc, const std::vector<PointSpec>& expected)
{
    EXPECT_EQ(PointsOf(doc), expected);
}

// The points (0,0), (-10,12) and (10,24) with tension 26 as 4-byte records: negated width, feed to
// the next point, 0, tension. Lengths are first lowered by the arc offset of the width, 1 for 10,
// giving 0, 11, 23 and so feeds of 11 and 12. The last point's feed is the spacing, here 0, and 80
// FF 00 00 closes the list.
const Bytes kThreePointRecords = {0x00, 0x0B, 0x00, 0x1A, 0x0A, 0x0C, 0x00, 0x1A,
                                  0xF6, 0x00, 0x00, 0x1A, 0x80, 0xFF, 0x00, 0x00};

TEST(ArcOffset, RisesByTheNeedleArcInLengthSteps)
{
    CTrindelDoc doc;
    for (int i = 0; i <= 22; ++i) {
        const int expected = i <= 8 ? 0 : i <= 15 ? 1 : i <= 19 ? 2 : 3;
        EXPECT_EQ(doc.m_arcOffset[i], expected) << "offset " << i;
    }
}

TEST(StxWrite, ThreePointPatternGivesTheExactFileBytes)
{
    CTrindelDoc doc;
    AppendPoints(doc, {{0, 0}, {-10, 12}, {10, 24}});
    const Bytes file = Write(doc);

    EXPECT_EQ(file, LoadFile(DataPath("three_points.stx")));
    ASSERT_EQ(file.size(), 84u);
    EXPECT_EQ(Records(file), kThreePointRecords);
    EXPECT_EQ(Le32(file, 32), 84u);    // dwFileSize
    EXPECT_EQ(Le16(file, 36), 68);     // wHeaderSize
    EXPECT_EQ(Le16(file, 38), 100);    // wReserved1
    EXPECT_EQ(Le16(file, 40), 4);      // wRecordCount
    EXPECT_EQ(Le16(file, 46), 900);    // wAutoWidth 880 + 20
    EXPECT_EQ(Le16(file, 48), 900);    // wMaxWidth 880 + 20
    EXPECT_EQ(Le16(file, 58), 700);
    // The document keeps its own widths; only the file holds them larger.
    EXPECT_EQ(doc.m_header.wAutoWidth, 880);
    // The count and size, unlike the widths, are updated in the document by writing: 3 points and
    // the closing record make 4, and 68 + 4 * 4 = 84.
    EXPECT_EQ(doc.m_header.wRecordCount, 4);
    EXPECT_EQ(doc.m_header.dwFileSize, 84u);
}

TEST(StxWrite, HeaderFieldsAreLittleEndianAtTheirOffsets)
{
    CTrindelDoc doc;
    doc.SetComment("Scallop");
    doc.m_header.byNeedlePosition = 3;
    doc.m_header.byPresserFoot = 1;
    doc.m_header.byThreadTension = 41;
    doc.m_header.wAutoWidth = 300;
    doc.m_header.wMaxWidth = 890;
    doc.m_header.wMinWidth = 0x0102;
    doc.m_header.wAutoLength = 0x0304;
    doc.m_header.wMaxLength = 0x0506;
    doc.m_header.wMinLength = 0x0708;
    doc.m_header.wMaxSpeed = 500;
    doc.m_header.wReserved3 = 0x0A0B;
    doc.m_header.byStitchType = 18;
    doc.m_header.byReserved2 = 0x11;
    doc.m_header.byReserved4 = 0x22;
    doc.m_header.dwReserved5 = 0x33445566;
    AppendPoints(doc, {{0, 0}});
    const Bytes file = Write(doc);

    EXPECT_EQ(std::string(file.begin(), file.begin() + 8), std::string("Scallop\0", 8));
    EXPECT_EQ(file[42], 3);
    EXPECT_EQ(file[43], 0x11);
    EXPECT_EQ(file[44], 1);
    EXPECT_EQ(file[45], 41);
    EXPECT_EQ(Le16(file, 46), 320);
    EXPECT_EQ(Le16(file, 48), 900);   // 890 + 20 stops at 900
    EXPECT_EQ(Bytes(file.begin() + 50, file.begin() + 58), (Bytes{0x02, 0x01, 0x04, 0x03, 0x06, 0x05, 0x08, 0x07}));
    EXPECT_EQ(Bytes(file.begin() + 58, file.begin() + 62), (Bytes{0xF4, 0x01, 0x0B, 0x0A}));
    EXPECT_EQ(file[62], 18);
    EXPECT_EQ(file[63], 0x22);
    EXPECT_EQ(Le32(file, 64), 0x33445566u);

    CTrindelDoc back;
    ASSERT_TRUE(Read(back, file));
    EXPECT_EQ(back.GetComment(), "Scallop");
    EXPECT_EQ(back.m_header.wAutoWidth, 300);
    // Not the 890 set above: writing stopped at 900 and reading takes 20 off, so a width above 880
    // does not survive the round trip.
    EXPECT_EQ(back.m_header.wMaxWidth, 880);
    EXPECT_EQ(back.m_header.wMinWidth, 0x0102);
    EXPECT_EQ(back.m_header.wMaxSpeed, 500);
    EXPECT_EQ(back.m_header.dwReserved5, 0x33445566u);
    EXPECT_EQ(back.m_header.byStitchType, 18);
}

TEST(StxRead, ThreePointFileGivesThePointsBackAndTellsTheWindow)
{
    ScriptedHost host;
    CTrindelDoc doc;
    doc.SetHost(&host);
    host.rows = {{7, 7, 7}};
    ASSERT_TRUE(Read(doc, LoadFile(DataPath("three_points.stx"))));

    ExpectPoints(doc, {{0, 0, 26, 0}, {-10, 12, 26, 0}, {10, 24, 26, 0}});
    EXPECT_EQ(doc.m_nSpacing, 0);
    EXPECT_EQ(doc.m_header.wAutoWidth, 880);
    EXPECT_EQ(doc.m_header.wMaxWidth, 880);
    ASSERT_EQ(host.rows.size(), 3u);
    EXPECT_EQ(host.rows[1].x, -10);
    EXPECT_EQ(host.rows[1].y, 12);
    EXPECT_EQ(host.lastLength, 24);
    EXPECT_EQ(host.CallCount("SelectSpacing 0"), 1);
    EXPECT_EQ(host.CallCount("ResetAnimation"), 1);
    EXPECT_TRUE(host.messages.empty());
    // The loaded pattern is the one and only undo state.
    EXPECT_EQ(doc.GetHistoryCount(), 1);
    EXPECT_EQ(doc.m_bPreviewDirty, 1);
}

TEST(StxRoundTrip, PointFarToTheSideIsStoredFurtherBack)
{
    CTrindelDoc doc;
    AppendPoints(doc, {{0, 0}, {20, 12}});
    const Bytes file = Write(doc);
    EXPECT_EQ(Records(file)[1], 9);   // 12 - arc[20]

    CTrindelDoc back;
    ASSERT_TRUE(Read(back, file));
    ExpectPoints(back, {{0, 0, 26, 0}, {20, 12, 26, 0}});
}

TEST(StxRoundTrip, FixtureWithEveryMarkerReadsAndWritesBackUnchanged)
{
    const Bytes original = LoadFile(DataPath("markers.stx"));
    ScriptedHost host;
    CTrindelDoc doc;
    doc.SetHost(&host);
    ASSERT_TRUE(Read(doc, original));
    ExpectPoints(doc, {{0, 0, 26, 0},
                       {0, 0, 26, kStartMarker},
                       {10, 7, 26, 0},
                       {-10, 13, 26, 0},
                       {0, 18, 26, kLoopMarker},
                       {-20, 27, 26, 0},
                       {0, 30, 26, kEndMarker},
                       {0, 36, 26, 0},
                       {0, 39, 26, 0},
                       {0, 36, 26, 0}});
    EXPECT_EQ(doc.m_nSpacing, 12);
    EXPECT_EQ(doc.GetComment(), "Zigzag repeat");
    EXPECT_EQ(doc.m_header.wAutoWidth, 480);
    EXPECT_EQ(doc.m_header.wMaxWidth, 680);
    EXPECT_EQ(host.rows.at(4).attribute, kLoopMarker);
    // The Loop record comes after its point's record, so its row is marked by a later call. Start
    // and End records come before theirs and are known when the row is added.
    EXPECT_EQ(host.CallCount("SetRowAttribute"), 1);
    EXPECT_EQ(host.CallCount("SelectSpacing 12"), 1);

    // An exact match needs a pattern that writing does not pad: here the Start is not the first
    // point and the End is not the last.
    EXPECT_EQ(Write(doc), original);
}

TEST(StxWrite, StartAsFirstPointGainsAPlainCopyInFront)
{
    CTrindelDoc doc;
    AppendPoints(doc, {{3, 0, 30, kStartMarker}, {0, 6}, {0, 12}, {0, 18}});
    const Bytes records = Records(Write(doc));

    ASSERT_EQ(doc.GetCount(), 5);
    EXPECT_EQ(doc.GetAt(0)->m_nAttribute, kNoMarker);
    EXPECT_EQ(doc.GetAt(0)->m_nX, 3);
    EXPECT_EQ(doc.GetAt(0)->m_nTension, 30);
    EXPECT_EQ(doc.GetAt(1)->m_nAttribute, kStartMarker);
    // The plain copy (width 3 stored as -3 = 0xFD, feed 0), the Start command 80 03, then the
    // Start point itself with feed 6. A Start record stands before the point it marks.
    const Bytes head(records.begin(), records.begin() + 12);
    EXPECT_EQ(head, (Bytes{0xFD, 0x00, 0x00, 30, 0x80, 0x03, 0x00, 30, 0xFD, 0x06, 0x00, 30}));
}

TEST(StxWrite, EndAsLastPointGainsAPlainCopyBehind)
{
    CTrindelDoc doc;
    AppendPoints(doc, {{0, 0}, {0, 6}, {0, 12}, {-4, 18, 33, kEndMarker}});
    const Bytes records = Records(Write(doc));

    ASSERT_EQ(doc.GetCount(), 5);
    EXPECT_EQ(doc.GetAt(4)->m_nAttribute, kNoMarker);
    EXPECT_EQ(doc.GetAt(4)->m_nY, 18);
    // The End command 80 00, the End point with feed 0 because its copy lies at the same place,
    // the copy with the spacing 0 as its feed, and the closing record.
    const Bytes tail(records.end() - 16, records.end());
    EXPECT_EQ(tail, (Bytes{0x80, 0x00, 0x00, 33, 0x04, 0x00, 0x00, 33, 0x04, 0x00, 0x00, 33, 0x80, 0xFF, 0x00, 0x00}));
}

TEST(StxWrite, LoopRecordFollowsItsPointAndLoopAtTheEndIsPadded)
{
    CTrindelDoc doc;
    AppendPoints(doc, {{0, 0}, {0, 6, 40, kLoopMarker | kHighlightBit}, {0, 12, 26, kLoopMarker}});
    // Loop is written the other way round from Start and End: first the point, then 80 04 with the
    // same tension.
    const Bytes records = Records(Write(doc));
    // The highlight bit never reaches the file; the marker does.
    EXPECT_EQ(Bytes(records.begin() + 4, records.begin() + 12), (Bytes{0x00, 0x06, 0x00, 40, 0x80, 0x04, 0x00, 40}));
    EXPECT_EQ(doc.GetCount(), 4);
    EXPECT_EQ(doc.GetAt(3)->m_nAttribute, kNoMarker);
}

TEST(StxWrite, PaddingIsDoneOnceAndCountsOneRecordMoreThanWritten)
{
    CTrindelDoc doc;
    AppendPoints(doc, {{0, 0, 26, kStartMarker}, {0, 6}, {0, 12, 26, kEndMarker}});
    Write(doc);
    const Bytes again = Write(doc);
    EXPECT_EQ(doc.GetCount(), 5);
    // Two markers, five points: 5 + 2 + 1 counted, 7 written.
    EXPECT_EQ(doc.CountStxRecords(), 8);
    EXPECT_EQ(doc.m_header.wRecordCount, 8);

    // A Start on the last point is not padded. Two points, one marker and the closing record make
    // 4 in CountStxRecords, but only 3 records are written, 68 + 3 * 4 bytes.
    CTrindelDoc lastStart;
    AppendPoints(lastStart, {{0, 0}, {0, 6, 26, kStartMarker}});
    const Bytes file = Write(lastStart);
    EXPECT_EQ(lastStart.CountStxRecords(), 4);
    EXPECT_EQ(lastStart.m_header.wRecordCount, 3);   // the last point's marker is not written
    EXPECT_EQ(file.size(), 68u + 12u);
}

TEST(StxWrite, FeedsAreLimitedTo30LengthSteps)
{
    struct Case {
        int step;
        int feed;
    };
    for (const Case c : {Case{40, 30}, Case{200, 30}, Case{-40, -30}, Case{30, 30}, Case{-30, -30}}) {
        CTrindelDoc doc;
        AppendPoints(doc, {{0, 0}, {0, c.step}});
        const Bytes file = Write(doc);
        // The feed is a signed byte, hence the cast: -30 is stored as 0xE2.
        EXPECT_EQ(static_cast<int8_t>(Records(file)[1]), c.feed) << "step " << c.step;

        CTrindelDoc back;
        ASSERT_TRUE(Read(back, file));
        EXPECT_EQ(back.GetAt(1)->m_nY, c.feed) << "step " << c.step;
    }
}

TEST(StxWrite, OnlyTheLastPointsTensionIsLimited)
{
    struct Case {
        int tension;
        uint8_t asLast;
        uint8_t asOther;
    };
    // Only in the last point is a tension above 100 lowered to 100 and a negative one raised to 1,
    // while 0 stays 0. Elsewhere the low byte goes out as it is, so -5 becomes 0xFB.
    for (const Case c : {Case{120, 100, 120}, Case{-5, 1, 0xFB}, Case{0, 0, 0}, Case{100, 100, 100}}) {
        CTrindelDoc doc;
        AppendPoints(doc, {{0, 0, c.tension}, {0, 6, c.tension}});
        const Bytes records = Records(Write(doc));
        EXPECT_EQ(records[3], c.asOther) << "tension " << c.tension;
        EXPECT_EQ(records[7], c.asLast) << "tension " << c.tension;
    }
}

TEST(StxWrite, SpacingIsTheLastFeedAndStaysInTheFeedRange)
{
    for (const auto& [spacing, feed] : {std::pair{-12, -12}, std::pair{30, 30}, std::pair{200, 30}, std::pair{-31, -30}}) {
        CTrindelDoc doc;
        AppendPoints(doc, {{0, 0}});
        doc.m_nSpacing = spacing;
        EXPECT_EQ(static_cast<int8_t>(Records(Write(doc))[1]), feed) << "spacing " << spacing;
    }
}

TEST(StxWrite, WidthsBeyondASignedByteNeverBecomeCommandRecords)
{
    CTrindelDoc doc;
    AppendPoints(doc, {{128, 0}, {-300, 6}});
    const Bytes records = Records(Write(doc));
    // Widths are stored negated, so 128 would become -128, the byte 0x80 that opens a command
    // record. Limiting to -127..127 keeps that byte for commands.
    EXPECT_EQ(records[0], 0x81);   // -127
    EXPECT_EQ(records[4], 0x7F);   // 127
}

TEST(StxWrite, EmptyPatternGivesAHeaderItsReaderTakes)
{
    CTrindelDoc doc;
    const Bytes file = Write(doc);
    ASSERT_EQ(file.size(), 68u);
    EXPECT_EQ(Le32(file, 32), 68u);
    EXPECT_EQ(Le16(file, 40), 0);

    ScriptedHost host;
    CTrindelDoc back;
    back.SetHost(&host);
    EXPECT_TRUE(Read(back, file));
    EXPECT_EQ(back.GetCount(), 0);
    EXPECT_TRUE(host.messages.empty());
}

TEST(StxWrite, RefillsTheListUnlessTheViewIsInserting)
{
    ScriptedHost host;
    CTrindelDoc doc;
    doc.SetHost(&host);
    AppendPoints(doc, {{0, 0, 26, kStartMarker}, {0, 6}});
    host.insertMode = true;
    Write(doc);
    // Padding the leading Start has turned two points into three, yet the rows stay as they are
    // while the view inserts.
    EXPECT_EQ(host.CallCount("ClearRows"), 0);

    host.insertMode = false;
    std::ostringstream out;
    const size_t written = doc.WriteStx(out);
    // Three points, one Start record and the closing record. Nothing is padded this time, so the
    // refill does not depend on padding.
    EXPECT_EQ(written, 68u + 4 * 5);
    EXPECT_EQ(host.CallCount("ClearRows"), 1);
    EXPECT_EQ(host.rows.size(), 3u);
}

TEST(StxImage, HoldsTheBytesOfTheFileAndRefreshesTheWindow)
{
    ScriptedHost host;
    CTrindelDoc doc;
    doc.SetHost(&host);
    AppendPoints(doc, {{0, 0}, {0, 6, 26, kStartMarker}, {-5, 12}, {0, 18}, {5, 24, 26, kEndMarker}});
    const Bytes image = doc.BuildStxImage();
    EXPECT_EQ(image.size(), 68u + 4 * doc.m_header.wRecordCount);
    EXPECT_EQ(host.rows.size(), 6u);   // the End point's copy is in the list
    EXPECT_EQ(host.CallCount("UpdateAllViews"), 1);

    CTrindelDoc copy;
    AppendPoints(copy, {{0, 0}, {0, 6, 26, kStartMarker}, {-5, 12}, {0, 18}, {5, 24, 26, kEndMarker}});
    EXPECT_EQ(Write(copy), image);
}

TEST(StxRead, RefusedFilesShowTheirMessageAndLoadNoPoints)
{
    struct Case {
        const char* what;
        Bytes file;
        int message;
        bool headerTaken;
    };
    Bytes tooLong = FileWith(Bytes(4 * 1012, 0));   // 68 + 4048 = 4116 plus one byte
    tooLong.push_back(0);
    Bytes sizeField = FileWith(Bytes(36, 0));        // 104 bytes long
    sizeField[32] = 100;
    Bytes tooManyRecords = FileWith(kThreePointRecords);
    // 504 = 0x1F8 goes in as F8 01. The file itself still has only 4 records, so the count field
    // alone causes the refusal.
    tooManyRecords[40] = 504 & 0xFF;
    tooManyRecords[41] = 504 >> 8;
    Bytes shortFile = LoadFile(DataPath("three_points.stx"));
    shortFile.resize(67);
    const std::vector<Case> cases = {
        {"4117 bytes", tooLong, ids::IDS_STX_FILE_TOO_LARGE, false},
        {"size field 100 in 104 bytes", sizeField, ids::IDS_STX_TOO_MANY_STITCHES, true},
        {"504 records", tooManyRecords, ids::IDS_STX_TOO_MANY_STITCHES, true},
        {"67 bytes", shortFile, ids::IDS_STX_TOO_MANY_STITCHES, false},
        {"nothing", Bytes{}, ids::IDS_STX_TOO_MANY_STITCHES, false},
    };
    // Taken by value because the comment bytes are overwritten below: the word and its terminating
    // zero fill the first 8 bytes, and finding them in the document afterwards shows that the
    // header was taken before the refusal. A file that is too long or shorter than its header is
    // refused earlier.
    for (Case c : cases) {
        SCOPED_TRACE(c.what);
        if (c.file.size() >= 8)
            std::memcpy(c.file.data(), "Refused", 8);
        ScriptedHost host;
        CTrindelDoc doc;
        doc.SetHost(&host);
        EXPECT_FALSE(Read(doc, c.file));
        ASSERT_EQ(host.messages.size(), 1u);
        EXPECT_EQ(host.messages[0].textId, c.message);
        EXPECT_EQ(host.messages[0].captionId, ids::IDS_CAPTION_CONFIRM);
        EXPECT_EQ(host.messages[0].icon, MessageIcon::Error);
        EXPECT_EQ(host.messages[0].buttons, MessageButtons::Ok);
        EXPECT_EQ(doc.GetCount(), 0);
        EXPECT_EQ(host.CallCount("ClearRows"), 1);
        EXPECT_EQ(doc.GetComment(), c.headerTaken ? "Refused" : "");
        EXPECT_EQ(doc.GetHistoryCount(), 0);
    }
}

TEST(StxRead, LargestFileIsRead)
{
    Bytes records(4 * 1012, 0);   // 68 + 4048 = 4116 bytes
    for (size_t i = 0; i < records.size(); i += 4)
        records[i + 1] = 1;
    // FileWith counts all 1012 records, more than the reader accepts, so the count is lowered
    // below. The file length is limited separately, and 4116 bytes still pass.
    Bytes file = FileWith(records);
    file[40] = 3;   // only the first records are counted
    file[41] = 0;
    CTrindelDoc doc;
    ASSERT_EQ(file.size(), 4116u);
    EXPECT_TRUE(Read(doc, file));
    EXPECT_EQ(doc.GetCount(), 3);
}

TEST(StxRead, MarkerRecordsAreTakenOnceAndOnlyWithAPoint)
{
    // 80 04 before any point, two 80 03 and two 80 00 records.
    const Bytes file = FileWith({0x80, 0x04, 0x00, 0x11, 0x80, 0x03, 0x00, 0x1A, 0x00, 0x05, 0x00, 0x1A,
                                 0x80, 0x03, 0x00, 0x1A, 0x00, 0x05, 0x00, 0x1A, 0x80, 0x00, 0x00, 0x1A,
                                 0x00, 0x05, 0x00, 0x1A, 0x80, 0x04, 0x00, 0x1A, 0x80, 0x04, 0x00, 0x1A,
                                 0x80, 0x00, 0x00, 0x1A, 0x00, 0x05, 0x00, 0x1A, 0x80, 0xFF, 0x00, 0x00});
    CTrindelDoc doc;
    ASSERT_TRUE(Read(doc, file));
    // The leading Loop record has no point to mark and is dropped, its tension 0x11 too. The first
    // Start marks point 0; the second is ignored, so point 1 stays plain. Point 2 follows the
    // first End record, but the Loop record behind it decides and it ends up as Loop. The second
    // End is ignored as well, which leaves point 3 plain.
    ExpectPoints(doc, {{0, 0, 26, kStartMarker}, {0, 5, 26, 0}, {0, 10, 26, kLoopMarker}, {0, 15, 26, 0}});
}

TEST(StxRead, StartAndEndRecordsHandTheirTensionToThePointBefore)
{
    // The point records say 10, 55, 20, 30 and 66. The command behind the first says 55, so that
    // point is read as 55; in the same way 20 becomes 21 and 30 becomes 66.
    const Bytes file = FileWith({0x00, 0x05, 0x00, 10, 0x80, 0x03, 0x00, 55, 0x00, 0x05, 0x00, 55,
                                 0x00, 0x05, 0x00, 20, 0x80, 0x09, 0x00, 21, 0x00, 0x05, 0x00, 30,
                                 0x80, 0x00, 0x00, 66, 0x00, 0x05, 0x00, 66, 0x80, 0xFF, 0x00, 0x00});
    CTrindelDoc doc;
    ASSERT_TRUE(Read(doc, file));
    // An unknown command (0x09) is ignored as a marker but still gives its tension.
    ExpectPoints(doc, {{0, 0, 55, 0}, {0, 5, 55, kStartMarker}, {0, 10, 21, 0}, {0, 15, 66, 0}, {0, 20, 66, kEndMarker}});
}

TEST(StxRead, StartAndEndPendingOnOnePointMakeItTheEndPoint)
{
    const Bytes file = FileWith({0x80, 0x03, 0x00, 26, 0x80, 0x00, 0x00, 26, 0x00, 0x00, 0x00, 26,
                                 0x80, 0xFF, 0x00, 0x00});
    CTrindelDoc doc;
    ASSERT_TRUE(Read(doc, file));
    ExpectPoints(doc, {{0, 0, 26, kEndMarker}});
}

TEST(StxRead, ClosingRecordEndsTheWalkAndKeepsTheLastTension)
{
    // The record after 80 FF is within the count but is not read. The closing record's tension 0
    // is not handed back, so the point keeps 26, and its feed 7, with no point after it, becomes
    // the spacing.
    const Bytes file = FileWith({0x00, 0x07, 0x00, 26, 0x80, 0xFF, 0x00, 0x00, 0x00, 0x05, 0x00, 26});
    CTrindelDoc doc;
    ASSERT_TRUE(Read(doc, file));
    ExpectPoints(doc, {{0, 0, 26, 0}});
    EXPECT_EQ(doc.m_nSpacing, 7);
}

TEST(StxRead, RecordsBeyondTheCountOrTheFileAreNotRead)
{
    CTrindelDoc truncated;
    ASSERT_TRUE(Read(truncated, LoadFile(DataPath("no_closing_record.stx"))));
    ExpectPoints(truncated, {{0, 0, 26, 0}, {-10, 12, 26, 0}, {10, 24, 26, 0}});
    EXPECT_EQ(truncated.m_nSpacing, 0);

    Bytes counted = FileWith(kThreePointRecords);
    counted[40] = 2;
    CTrindelDoc doc;
    ASSERT_TRUE(Read(doc, counted));
    EXPECT_EQ(doc.GetCount(), 2);
    // The second record's feed of 12 has no point to lead to, so it is taken as the spacing.
    EXPECT_EQ(doc.m_nSpacing, 12);
}

TEST(StxRead, OtherHeaderSizeReadsFromThereAndIsWrittenBackAs68)
{
    CTrindelDoc doc;
    ASSERT_TRUE(Read(doc, LoadFile(DataPath("header_size_72.stx"))));
    ExpectPoints(doc, {{0, 0, 26, 0}, {-10, 12, 26, 0}, {10, 24, 26, 0}});
    EXPECT_EQ(Write(doc), LoadFile(DataPath("three_points.stx")));

    // Values below 68 and beyond the 84 bytes of the file: checked is only that reading succeeds
    // and that writing puts 68 back, not which points come out.
    for (const uint16_t headerSize : {0, 4, 66, 200, 65535}) {
        Bytes file = FileWith(kThreePointRecords);
        file[36] = static_cast<uint8_t>(headerSize);
        file[37] = static_cast<uint8_t>(headerSize >> 8);
        CTrindelDoc odd;
        EXPECT_TRUE(Read(odd, file)) << "header size " << headerSize;
        Write(odd);
        EXPECT_EQ(odd.m_header.wHeaderSize, 68);
    }
}

TEST(StxRead, ReaderTakesFromAnyStreamAndLowersTheWidthsNoFurtherThanZero)
{
    Bytes file = FileWith(kThreePointRecords);
    file[46] = 5;   // wAutoWidth 5
    file[47] = 0;
    file[48] = 0x10;  // wMaxWidth 0x2710 = 10000
    file[49] = 0x27;
    CTrindelDoc doc;
    ASSERT_TRUE(Read(doc, file));
    // 5 - 20 stops at 0, where an unsigned 16-bit field would otherwise wrap round to 65521.
    EXPECT_EQ(doc.m_header.wAutoWidth, 0);
    EXPECT_EQ(doc.m_header.wMaxWidth, 9980);
    const Bytes back = Write(doc);
    // Not the 5 of the input, since 0 + 20 = 20. The other width, 9980 + 20, is cut to 900.
    EXPECT_EQ(Le16(back, 46), 20);
    EXPECT_EQ(Le16(back, 48), 900);
}

}  // namespace
