#pragma once

// String-table ids of the messages the editor view shows for its edits.
namespace ids {

constexpr int IDS_CAPTION_ATTENTION = 11006;         // "Attention": refused edits, empty selections
constexpr int IDS_CAPTION_SELECTION_ERROR = 11007;   // "Point Selection Error": a selection of the wrong shape

constexpr int IDS_SELECT_TO_DELETE = 11127;
constexpr int IDS_SELECT_TO_COPY = 11128;
constexpr int IDS_NOTHING_TO_PASTE = 11129;
constexpr int IDS_NOT_CONSECUTIVE = 11130;
constexpr int IDS_EXCLUDE_FIRST = 11131;
constexpr int IDS_FEEDS_READJUSTED = 11132;
constexpr int IDS_STEP_TOO_LONG = 11133;
constexpr int IDS_SELECT_PASTE_POSITION = 11138;
constexpr int IDS_SELECT_TO_FLIP = 11141;
constexpr int IDS_ERASE_BACKDROP = 11136;            // "Do you want to erase this image?"
constexpr int IDS_CAPTION_ERASE_BACKDROP = 11137;    // "Comfirm", spelt so in the string table

// Our own addition: a printout that the printer or the PDF file did not take.
constexpr int IDS_PRINT_FAILED = 11150;              // "%s" is the printer or the file
// Our own addition: the printing library is missing or broken.
constexpr int IDS_PRINTING_LIBRARY_MISSING = 11151;  // "%s" is the library's file

}  // namespace ids
