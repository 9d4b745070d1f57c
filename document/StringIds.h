#pragma once

// String-table ids of the messages the document shows. The texts live in the
// string table of the active resource module; the document only names them.
namespace ids {

constexpr int IDS_CAPTION_CONFIRM = 11003;           // "Confirm"
// The caption of a transfer or print that failed; the view and the link show it too.
constexpr int IDS_CAPTION_ERROR = 11004;             // "Error"

constexpr int IDS_STX_FILE_TOO_LARGE = 11108;        // file longer than 4116 bytes
constexpr int IDS_STX_TOO_MANY_STITCHES = 11109;     // size field / record count / more than 497 points
constexpr int IDS_STITCH_LENGTH_EXCEEDED = 11111;
constexpr int IDS_TOO_FEW_AFTER_START = 11113;
constexpr int IDS_TOO_FEW_AFTER_END = 11114;
constexpr int IDS_REPEATED_MARKERS_ASK = 11116;
constexpr int IDS_START_END_REVERSED_ASK = 11117;
constexpr int IDS_NO_START_AND_END_ASK = 11118;
constexpr int IDS_NO_END_POINT = 11119;
constexpr int IDS_START_LOOP_REVERSED = 11120;
constexpr int IDS_LOOP_END_REVERSED = 11121;
constexpr int IDS_SAVE_ANYWAY = 11122;               // "\nDo you still want to save the data?"
constexpr int IDS_NO_START_POINT = 11123;
constexpr int IDS_REPEATED_MARKERS = 11124;
constexpr int IDS_START_END_REVERSED = 11125;
constexpr int IDS_NO_START_AND_END = 11126;
constexpr int IDS_SAVE_CHANGES = 11139;              // "Save changes to %s?"

// Our own additions: a save that could not be written, a file that could not be
// read, a pattern without points to save.
constexpr int IDS_SAVE_FAILED = 11142;               // "%s" is the path
constexpr int IDS_OPEN_FAILED = 11143;               // "%s" is the path
constexpr int IDS_NOTHING_TO_SAVE = 11144;
// The file was written by another program since it was read or saved; "%s" is the path.
constexpr int IDS_FILE_CHANGED_ON_DISK = 11164;

}  // namespace ids
