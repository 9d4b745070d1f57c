/*
 * Tests the checks of CTrindelDoc on patterns written as strings, one character a point: S, L and
 * E are Start, Loop and End markers, lower case stands for highlighted ones, and a dot is a point
 * without a marker. AnalyzeMarkers and HasPointsAfterEnd are tested first, as plain facts about a
 * pattern. CheckBeforeSave and CheckBeforeSend then run against a ScriptedHost, which holds the
 * prepared answers and records the messages shown. Both go through one table of rules, so a row
 * states what saving and sending do with the same pattern.
 */
#include <gtest/gtest.h>

#include "ScriptedHost.h"
#include "StxPatterns.h"
#include "document/MarkerFacts.h"
#include "document/StringIds.h"

using namespace stxtest;
using namespace facts;

namespace {

TEST(AnalyzeMarkers, ReportsCountsFirstAndLastMarkers)
{
    // The whole flag word is compared, so a bit too many fails as well. For that reason each Start
    // here has at least two points after it before the next Loop or End: otherwise kShortRepeat
    // would be set too. A lone marker counts as first and last at once, as "..e.." shows.
    struct Case {
        const char* layout;
        uint32_t expected;
    };
    const Case cases[] = {
        {"", 0},
        {"....", 0},
        {".S...L...E...", kHasStart | kHasLoop | kHasEnd | kFirstStart | kLastEnd},
        {".E...S..", kHasStart | kHasEnd | kFirstEnd | kLastStart},
        {".L..S...E..", kHasStart | kHasLoop | kHasEnd | kFirstLoop | kLastEnd},
        {".S..E..L..", kHasStart | kHasLoop | kHasEnd | kFirstStart | kLastLoop},
        {".S..S...E..", kHasStart | kManyStarts | kHasEnd | kFirstStart | kLastEnd},
        {".L.L.L.", kHasLoop | kManyLoops | kFirstLoop | kLastLoop},
        {"E..E", kHasEnd | kManyEnds | kFirstEnd | kLastEnd},
        {"..e..", kHasEnd | kFirstEnd | kLastEnd},
        {".s...l...e..", kHasStart | kHasLoop | kHasEnd | kFirstStart | kLastEnd},
    };
    for (const Case& c : cases) {
        CTrindelDoc doc;
        AppendMarkers(doc, c.layout);
        EXPECT_EQ(doc.AnalyzeMarkers(), c.expected) << "layout \"" << c.layout << "\"";
    }
}

TEST(AnalyzeMarkers, FlagsAShortRepeatAfterTheStartPoint)
{
    // A repeat runs from a Start to the next Loop or End, or to the end of the pattern, and is
    // short with fewer than two points in it. In "S.S..E.." the second Start comes after one point
    // but does not close the repeat, so nothing is flagged. In "S..E.S.E" the first repeat has two
    // points and the second only one, which is enough to set the bit.
    struct Case {
        const char* layout;
        bool shortRepeat;
    };
    const Case cases[] = {
        {"....S..E...", false},   // two points between
        {"....S.E...", true},     // one point between
        {"....SE...", true},
        {"....S.L..E..", true},   // the Loop point ends the repeat
        {"S..", false},           // two points after a Start with nothing after them
        {"S.", true},
        {"S", true},
        {"S.S..E..", false},      // a Start while the repeat runs does not restart it
        {"S..E.S.E", true},       // a Start after a finished repeat starts a new one
        {"S..E.S..E", false},
        {"...E..", false},        // no Start point, no repeat
        {"", false},
    };
    for (const Case& c : cases) {
        CTrindelDoc doc;
        AppendMarkers(doc, c.layout);
        EXPECT_EQ((doc.AnalyzeMarkers() & kShortRepeat) != 0, c.shortRepeat) << "layout \"" << c.layout << "\"";
    }
}

TEST(AnalyzeMarkers, FlagsLengthsOutsideTheMachineRange)
{
    // Both limits belong to the range: -100 and 1850 pass, one step beyond either sets the bit.
    // The length sits on the middle of three points, and the other two stay at 0.
    for (const auto& [length, outside] : {std::pair{1850, false}, std::pair{-100, false}, std::pair{1851, true},
                                          std::pair{-101, true}}) {
        CTrindelDoc doc;
        AppendPoints(doc, {{0, 0}, {0, length}, {0, 0}});
        EXPECT_EQ((doc.AnalyzeMarkers() & kOutOfRange) != 0, outside) << "length " << length;
    }
}

TEST(HasPointsAfterEnd, WantsFourPointsAndTwoAfterTheEndPoint)
{
    struct Case {
        const char* layout;
        bool expected;
    };
    // Without an End point four points are enough. With one, the points behind it count as well:
    // "..E." has four points but one after the End, so it fails, while ".E.." has two and passes.
    const Case cases[] = {
        {"...", false}, {"....", true}, {"...E", false}, {"..E.", false}, {".E..", true},
        {"..e.", false}, {"E...", true}, {"", false},
    };
    for (const Case& c : cases) {
        CTrindelDoc doc;
        AppendMarkers(doc, c.layout);
        EXPECT_EQ(doc.HasPointsAfterEnd(), c.expected) << "layout \"" << c.layout << "\"";
    }
}

// One rule of the checks: what saving shows and what sending shows. textId 0
// means the check passes without a message.
struct RuleCase {
    const char* what;
    // Owns its text, because some rows build the layout from a temporary string that is gone once
    // the table is made.
    std::string layout;
    int saveText;
    int saveExtra;
    bool saveAsks;
    int sendText;
};

std::vector<RuleCase> RuleCases()
{
    using namespace ids;
    // Questions come in two forms: an _ASK text that stands alone, or the plain statement with
    // IDS_SAVE_ANYWAY as the extra text. Sending uses the plain statement in both cases. Some rows
    // break several rules and so fix their order: "..." also lacks Start and End, yet the count of
    // points is reported. The last two rows hold 4 + 493 = 497 points, which pass, and 4 + 494 =
    // 498, which are refused.
    return {
        {"Start, Loop, End", ".S...L...E..", 0, 0, false, 0},
        {"Start two points before End", "....S..E..", 0, 0, false, 0},
        {"Start one point before End", "....S.E..", IDS_TOO_FEW_AFTER_START, 0, false, IDS_TOO_FEW_AFTER_START},
        {"End second to last", ".S...E.", IDS_TOO_FEW_AFTER_END, 0, false, IDS_TOO_FEW_AFTER_END},
        {"three points, no markers", "...", IDS_TOO_FEW_AFTER_END, 0, false, IDS_TOO_FEW_AFTER_END},
        {"two Start points", ".S..S...E..", IDS_REPEATED_MARKERS_ASK, 0, true, IDS_REPEATED_MARKERS},
        {"End first, Start last", ".E...S..", IDS_START_END_REVERSED_ASK, 0, true, IDS_START_END_REVERSED},
        {"no Start and no End", ".L....", IDS_NO_START_AND_END_ASK, 0, true, IDS_NO_START_AND_END},
        {"no markers at all", "......", IDS_NO_START_AND_END_ASK, 0, true, IDS_NO_START_AND_END},
        {"Start and Loop, no End", ".S...L..", IDS_NO_END_POINT, IDS_SAVE_ANYWAY, true, IDS_NO_END_POINT},
        {"Start, End, Loop", ".S...E...L..", IDS_LOOP_END_REVERSED, IDS_SAVE_ANYWAY, true, IDS_LOOP_END_REVERSED},
        {"Loop first, End, Start last", ".L...E...S..", IDS_START_LOOP_REVERSED, IDS_SAVE_ANYWAY, true,
         IDS_START_LOOP_REVERSED},
        {"Loop, Start, End", ".L..S...E..", IDS_START_LOOP_REVERSED, IDS_SAVE_ANYWAY, true, IDS_START_LOOP_REVERSED},
        {"only an End point", "...E..", IDS_NO_START_POINT, IDS_SAVE_ANYWAY, true, IDS_NO_START_POINT},
        {"Loop then End, no Start", ".L...E..", IDS_NO_START_POINT, IDS_SAVE_ANYWAY, true, IDS_NO_START_POINT},
        {"highlighted markers", ".s...l...e..", 0, 0, false, 0},
        {"highlighted End, only marker", "...e..", IDS_NO_START_POINT, IDS_SAVE_ANYWAY, true, IDS_NO_START_POINT},
        {"497 points", "S..E" + std::string(493, '.'), 0, 0, false, 0},
        {"498 points", "S..E" + std::string(494, '.'), IDS_STX_TOO_MANY_STITCHES, 0, false,
         IDS_STX_TOO_MANY_STITCHES},
    };
}

// Icon and buttons go together: a question offers Yes and No, a refusal only OK.
void ExpectMessage(const MessageRequest& m, int text, int extra, bool asks)
{
    EXPECT_EQ(m.textId, text);
    EXPECT_EQ(m.extraTextId, extra);
    EXPECT_EQ(m.captionId, ids::IDS_CAPTION_CONFIRM);
    EXPECT_EQ(m.icon, asks ? MessageIcon::Question : MessageIcon::Error);
    EXPECT_EQ(m.buttons, asks ? MessageButtons::YesNo : MessageButtons::Ok);
}

TEST(CheckBeforeSave, FirstRuleThatAppliesDecides)
{
    for (const RuleCase& c : RuleCases()) {
        SCOPED_TRACE(c.what);
        for (const int answer : {IDYES, IDNO}) {
            ScriptedHost host;
            host.answers = {answer};
            CTrindelDoc doc;
            doc.SetHost(&host);
            AppendMarkers(doc, c.layout);
            const int result = doc.CheckBeforeSave();
            if (c.saveText == 0) {
                EXPECT_EQ(result, IDYES);
                EXPECT_TRUE(host.messages.empty());
                // No message was shown, so the second answer would change nothing.
                break;
            }
            ASSERT_EQ(host.messages.size(), 1u);
            ExpectMessage(host.messages[0], c.saveText, c.saveExtra, c.saveAsks);
            // Yes counts only where a question was asked. A refusal gives IDNO even when the host
            // is set to answer IDYES.
            EXPECT_EQ(result, c.saveAsks && answer == IDYES ? IDYES : IDNO);
        }
    }
}

TEST(CheckBeforeSend, EveryProblemIsARefusalWithoutTheQuestion)
{
    for (const RuleCase& c : RuleCases()) {
        SCOPED_TRACE(c.what);
        ScriptedHost host;
        // Yes is prepared so that a question asked by mistake could not pass for a refusal.
        host.answers = {IDYES};
        CTrindelDoc doc;
        doc.SetHost(&host);
        AppendMarkers(doc, c.layout);
        const bool sent = doc.CheckBeforeSend();
        EXPECT_EQ(sent, c.sendText == 0);
        if (c.sendText == 0) {
            EXPECT_TRUE(host.messages.empty());
            continue;
        }
        ASSERT_EQ(host.messages.size(), 1u);
        ExpectMessage(host.messages[0], c.sendText, 0, false);
    }
}

TEST(Checks, LengthOutsideTheRangeRefusesBothWays)
{
    for (const int length : {1851, -101}) {
        ScriptedHost host;
        CTrindelDoc doc;
        doc.SetHost(&host);
        AppendMarkers(doc, ".S...L...E..");
        // Point 6 is the plain point right after the Loop marker. The layout itself passes every
        // rule, so the length alone decides.
        doc.GetAt(6)->m_nY = length;
        EXPECT_EQ(doc.CheckBeforeSave(), IDNO);
        EXPECT_FALSE(doc.CheckBeforeSend());
        EXPECT_EQ(host.MessageIds(), (std::vector<int>{ids::IDS_STITCH_LENGTH_EXCEEDED, ids::IDS_STITCH_LENGTH_EXCEEDED}));
    }
    for (const int length : {1850, -100}) {
        CTrindelDoc doc;
        AppendMarkers(doc, ".S...L...E..");
        doc.GetAt(6)->m_nY = length;
        EXPECT_EQ(doc.CheckBeforeSave(), IDYES) << "length " << length;
        EXPECT_TRUE(doc.CheckBeforeSend()) << "length " << length;
    }
}

TEST(Checks, EmptyPatternIsNotSavedSilentlyAndRefusedForSending)
{
    ScriptedHost host;
    CTrindelDoc doc;
    doc.SetHost(&host);
    // An empty pattern gives IDNO without a message, unlike the three points in the table, which
    // show the same text for saving as for sending.
    EXPECT_EQ(doc.CheckBeforeSave(), IDNO);
    EXPECT_TRUE(host.messages.empty());
    EXPECT_FALSE(doc.CheckBeforeSend());
    EXPECT_EQ(host.MessageIds(), std::vector<int>{ids::IDS_TOO_FEW_AFTER_END});
}

TEST(Checks, NeverChangeThePattern)
{
    ScriptedHost host;
    host.answers = {IDYES};
    CTrindelDoc doc;
    doc.SetHost(&host);
    // Start, End, Loop in this order makes saving ask, and the prepared Yes takes the check
    // through to its end. The Loop marker is the last of the seven points, at index 6.
    AppendMarkers(doc, "S..E..L");
    // Cleared after the points are added, so a flag found set below can only come from the checks.
    doc.SetModifiedFlag(false);
    doc.m_bPreviewDirty = 0;
    doc.CheckBeforeSave();
    doc.CheckBeforeSend();
    EXPECT_EQ(doc.GetCount(), 7);
    EXPECT_EQ(doc.GetAt(6)->m_nAttribute, kLoopMarker);
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(doc.m_bPreviewDirty, 0);
}

}  // namespace
