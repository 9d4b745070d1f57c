/*
 * Checks the built-in English texts: the order of the table, the ids the program relies on, and
 * the exact wording of a few entries. The first test walks the raw array, whose length comes back
 * through the argument of EnglishStringTable. The other two look ids up with FindEnglishString,
 * which gives null for an id without an entry. That lookup relies on the ascending order the first
 * test checks.
 */
#include <gtest/gtest.h>
#include <cstring>

#include "document/StringIds.h"
#include "resources/CommandIds.h"
#include "resources/StringTable.h"

namespace {

TEST(StringTableTest, EntriesAreSortedUniqueAndNeverEmpty)
{
    int count = 0;
    const StringTableEntry* entries = EnglishStringTable(count);
    // An ASSERT, because with no entries the loop would check nothing and the test would pass.
    ASSERT_GT(count, 0);
    for (int i = 0; i < count; ++i) {
        // Both limits are inclusive; 100 is itself an id in use. An entry beyond them needs the
        // limits changed here.
        EXPECT_GE(entries[i].id, 100);
        EXPECT_LE(entries[i].id, 61445);
        EXPECT_GT(std::strlen(entries[i].text), 0u) << "string " << entries[i].id;
        if (i > 0) {
            // Strictly less, so a duplicate id fails as well as a wrong order.
            EXPECT_LT(entries[i - 1].id, entries[i].id) << "binary search needs ascending ids";
        }
    }
}

// Every command the window offers shows a prompt, and every message the
// document and the application name has a text.
TEST(StringTableTest, IdsTheCodeUsesExist)
{
    // Kept by hand: a new command or message is covered only once its id is added here. Plain
    // numbers are looked up just like the named ids, and the order does not matter.
    const int used[] = {
        // Commands with an action and a prompt.
        ids::ID_FILE_NEW, ids::ID_FILE_OPEN, ids::ID_FILE_SAVE, ids::ID_FILE_SAVE_AS, ids::ID_FILE_PRINT_SETUP,
        ids::ID_FILE_PRINT, ids::ID_FILE_PRINT_DIRECT, ids::ID_FILE_PRINT_PREVIEW, ids::ID_APP_ABOUT,
        ids::ID_APP_EXIT, ids::ID_EDIT_SWITCH, ids::ID_EDIT_EMPHASIZE, ids::ID_EDIT_LOCKSTITCH,
        ids::ID_EDIT_STARTLOCK, ids::ID_EDIT_REPEAT, ids::ID_EDIT_ENDLOCK, ids::ID_EDIT_UNDO, ids::ID_EDIT_REDO,
        ids::ID_EDIT_INSERT_BETWEEN, ids::ID_EDIT_INS_NO_SHIFT, ids::ID_EDIT_CUT, ids::ID_EDIT_COPY,
        ids::ID_EDIT_PASTE, ids::ID_EDIT_TURN, ids::ID_EDIT_VERTICAL, ids::ID_EDIT_SPACING, ids::ID_SET_DETAIL,
        ids::ID_WRITE_SEND_STX, ids::ID_FILE_MANAGER, ids::ID_VIEW_ZOOMIN, ids::ID_VIEW_ZOOMOUT,
        ids::ID_VIEW_MYSIZE, ids::ID_VIEW_MYSIZE_RETURN, ids::ID_ZOOM_STORESIZE, ids::ID_CHECK_STNUM,
        ids::ID_CHECK_GRID, ids::ID_LAYOUT_BOTH, ids::ID_LAYOUT_LEFT_BOTTOM, ids::ID_LAYOUT_RIGHT_BOTTOM,
        ids::ID_ILLUST_OPEN, ids::ID_CHECK_FIXILLUST, ids::ID_CHECK_SHOWHIDE, ids::ID_CHECK_PALECOLOR,
        ids::ID_ILLUST_ERASE, ids::ID_PREVW_PLAY, ids::ID_PREVW_STOP, ids::ID_PREVW_MIDSPEED, ids::ID_PREVW_SLIDER,
        ids::ID_PREVW_ZOOMIN, ids::ID_PREVW_ZOOMOUT, ids::ID_PREVW_THREAD, ids::ID_PREVW_BACKGROUND,
        ids::ID_REMOTE_LINK_STX, ids::ID_OFFLINE_WRITE_STX,
        // Document template and application.
        ids::IDR_MAINFRAME, 57344, 100, 11134, 11135, 10029, 155, 156,
        // The document's messages.
        ids::IDS_CAPTION_CONFIRM, ids::IDS_STX_FILE_TOO_LARGE, ids::IDS_STX_TOO_MANY_STITCHES,
        ids::IDS_STITCH_LENGTH_EXCEEDED, ids::IDS_TOO_FEW_AFTER_START, ids::IDS_TOO_FEW_AFTER_END,
        ids::IDS_REPEATED_MARKERS_ASK, ids::IDS_START_END_REVERSED_ASK, ids::IDS_NO_START_AND_END_ASK,
        ids::IDS_NO_END_POINT, ids::IDS_START_LOOP_REVERSED, ids::IDS_LOOP_END_REVERSED, ids::IDS_SAVE_ANYWAY,
        ids::IDS_NO_START_POINT, ids::IDS_REPEATED_MARKERS, ids::IDS_START_END_REVERSED, ids::IDS_NO_START_AND_END,
        ids::IDS_SAVE_CHANGES, ids::IDS_SAVE_FAILED, ids::IDS_OPEN_FAILED,
    };
    // Goes on after a failure, so one run names every missing id.
    for (const int id : used)
        EXPECT_NE(FindEnglishString(id), nullptr) << "string " << id << " is missing";
}

TEST(StringTableTest, TextsKeepTheirExactSpacing)
{
    // Compares the characters, including double and trailing blanks. A null from a missing entry
    // fails the check instead of crashing.
    EXPECT_STREQ(FindEnglishString(11135), "Missing the help file  ->  ");
    EXPECT_STREQ(FindEnglishString(10013), "End ");
    EXPECT_STREQ(FindEnglishString(100),
                 "OLE initialization failed.  Make sure that the OLE libraries are the correct version.");
    // An id without an entry gives null, not the text of a neighbouring id.
    EXPECT_EQ(FindEnglishString(11140), nullptr);
}

}  // namespace
