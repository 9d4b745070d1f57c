/*
 * Keeps the English texts in one constant array that is part of the program and gives them out in
 * two ways: the whole table for a caller that walks it, or a single text looked up by its number.
 * Both ways read the same rows, so a text added or changed here reaches both. Nothing is built at
 * run time and nothing changes afterwards, so the two functions need no set-up call and no order
 * between them. Texts leave as they are stored: splitting at line breaks, reducing doubled
 * ampersands and filling %s are left to the caller.
 */
#include "StringTable.h"

#include <algorithm>
#include <iterator>

namespace {

// Keep the entries in ascending id order: the lookup is a binary search.
// A command's entry is "status-bar prompt\ntooltip title"; a doubled
// ampersand stands for one.
const StringTableEntry kEntries[] = {
    {100, "OLE initialization failed.  Make sure that the OLE libraries are the correct version."},
    {128, "Fabrino\nFBN\nFabDoc\nCreated Stitch (*.stx)\n.stx\nFabrino.Document\nFabrino.Document"},
    {143, "Show the next stitch of the sewing.\nNext Stitch"},
    {155, "Stitch Point List"},
    {156, "Preview"},

    // Labels of the status bar, the point list and the printout.
    {10001, "Loop"},
    {10002, "One Spot"},
    {10003, "Monogram"},
    {10004, "Number"},
    {10005, "Width"},
    {10006, "Length"},
    {10007, "END"},
    {10008, "Extended"},
    {10010, "Image Files|*.bmp;*.jpg;*.png;*.gif|Bitmap(*.bmp)|*.bmp|JPEG File(*.jpg)|*.jpg|GIF File(*.gif)|*.gif|PNG File(*.png)|*.png||"},
    {10011, "Width"},
    {10012, "Length"},
    {10013, "End "},
    {10015, "Start"},
    {10016, "Loop"},
    {10017, "Page"},
    {10018, "Auto Width"},
    {10019, "Auto Length"},
    {10020, "Thread Tension"},
    {10021, "Spacing"},
    {10022, "Left"},
    {10023, "Right"},
    {10024, "Center"},
    {10025, "Foot A"},
    {10026, "Foot F"},
    {10027, "Attrb"},
    {10028, "No."},
    {10029, "Created Stitch|*.stx||"},

    // Message box captions.
    {11001, "Confirm Auto Stitch Length"},
    {11002, "Confirm Auto Stitch Width"},
    {11003, "Confirm"},
    {11004, "Error"},
    {11006, "Attention"},
    {11007, "Point Selection Error"},

    // Messages.
    {11101, "Auto Stitch Width is out of range."},
    {11102, "Set the Auto Stitch Width to Max?"},
    {11103, "Auto Stitch Length is out of range."},
    {11104, "Set the Auto Stitch Length to Max?"},
    {11105, "Tension value of the all stitch points will change.\nChange the Tension values?"},
    {11106, "Data transfer failed.\nTransfer data again."},
    {11108, "Exceed limit of file size as STX format."},
    {11109, "Exceed limit of stitch number as STX format."},
    {11111, "Exceed limit of stitch length."},
    {11113, "Two or more stitch points are required between the Start and Loop Point or Start and End Point."},
    {11114, "Three or more stitch points are required after the End Point."},
    {11116, "Commands cannot be repeated.\nDo you still want to save the data?"},
    {11117, "The Start Point and End Point are reversed.\nDo you still want to save the data?"},
    {11118, "There is no Start and End Point in this stitch pattern.\nStart and End Point is required.\nDo you still want to save the data?"},
    {11119, "There is no End Point in this stitch pattern.\nEnd Point is required."},
    {11120, "The Start Point and Loop Point are reversed."},
    {11121, "The Loop Point and End Point are reversed."},
    {11122, "\nDo you still want to save the data?"},
    {11123, "There is no Start Point in this stitch pattern.\nStart Point is required."},
    {11124, "Commands cannot be repeated."},
    {11125, "The Start point and End point are reversed."},
    {11126, "There is no Start and End Point in this stitch pattern.\nStart and End Point is required."},
    {11127, "Select stitch to be deleted."},
    {11128, "Select stitch to be copied."},
    {11129, "There are not pasted stitch data."},
    {11130, "Selected stitch data are not consecutive."},
    {11131, "Exclude the first stitch from the selection."},
    {11132, "The feed length between the stitch points exceed 5 mm.\nThe feed length is readjusted to less than 5 mm."},
    {11133, "Exceeding the maximum stitch length (5mm)."},
    {11134, "Error in loading Brevik.dll.\nData manager function is limited.\nReinstall the application to solve this problem."},
    {11135, "Missing the help file  ->  "},
    {11136, "Do you want to erase this image?"},
    {11137, "Comfirm"},
    {11138, "Select position to be pasted."},
    {11139, "Save changes to %s?"},
    {11141, "Select stitch to be flipped."},
    {11142, "The pattern could not be saved to %s.\nThe file on disk is unchanged."},
    {11143, "Cannot open the file %s."},
    {11144, "There are no stitch points to save."},
    {11150, "The pattern could not be printed on %s."},
    {11151, "Printing is not available: %s could not be loaded.\nReinstall the application to solve this problem."},
    {11160, "Fabrino cannot make its lock file %s because something else has that name.\nThis Fabrino starts anyway, but another one may start beside it until that item is removed."},
    {11161, "Fabrino did not close normally. Restore the pattern autosaved at %s (%s)?"},
    {11162, "The autosaved pattern (%s) holds changes that were not saved.\nDelete it anyway?"},
    {11163, "An autosaved pattern is damaged and cannot be restored.\nIt has been kept as %s."},
    {11164, "%s was changed by another program after Fabrino opened or saved it.\nYes overwrites it with this pattern, No saves this pattern under another name, Cancel saves nothing."},
    {11165, "%s was changed by another program.\nReload it?"},
    {11166, "%s was changed by another program.\nYour changes stay as they are; the next Save asks whether to overwrite the file."},
    {11167, "Fabrino cannot write recovery copies to %s.\nChanges that are not saved are lost if Fabrino does not close normally."},
    {11170, "Stitch pattern editing area"},

    // Command prompts.
    {32773, "Reduce the image size.\nZoom out"},
    {32774, "Enlarge the image size.\nZoom in"},
    {32775, "View the image at the custom size.\nCustom Size"},
    {32776, "Show/Hide stitch numbers.\nStitch Number"},
    {32777, "Show/Hide Grid.\nGrid"},
    {32779, "Play the animation of the created stitch pattern sequence.\nPlay"},
    {32780, "Stop the animation.\nStop"},
    {32785, "Change the list view to the Left && Right format.\nLeft && Right"},
    {32786, "Change the view to the Right && Bottom format.\nRight && Bottom"},
    {32787, "Change the list view to the Left && Bottom format.\nLeft && Bottom"},
    {32788, "Flip the selected points stitch width-wise.\nHorizontal Mirror"},
    {32799, "Open the dialog box for Extra Settings.\nExtra Settings"},
    {32807, "Return to memorized size.\nMy size"},
    {32810, "Save the view as the custom size.\nSet Custom"},
    {32811, "Set Start Point.\nStart"},
    {32812, "Set End Point.\nEnd"},
    {32820, "Open dialog box for managing \".stx\" files.\nFile Manager"},
    {32822, "Adjust the animation speed.\nSpeed"},
    {32823, "Set default speed.\nDefault"},
    {32825, "Set the background color of preview.\nBackground Color"},
    {32827, "Set the color of thread.\nThread Color"},
    {32829, "Open the dialog box for importing backdrop image.\nBackdrop Image"},
    {32830, "Lock the size and position of imported image.\nLock"},
    {32831, "Show/Hide backdrop.\nShow/Hide"},
    {32832, "Make the backdrop semitransparent.\nTransparent"},
    {32834, "Flip the selected points stitch length-wise.\nVertical Mirror"},
    {32835, "Insert stitch into selected position without feed shift.\nInsert"},
    {32836, "Insert points after the selected point.\nInsert"},
    {32837, "Send composed stitch data to the machine via Tessway.\nSend STX"},
    {32844, "Switch Point and Move mode.\nSwitch Mode"},
    {32852, "Transfer composed stitch data to the flash drive.\nTransfer STX"},
    {32854, "Set start-lock and end-lock stitch automatically.\nLock Stitch"},
    {32859, "Write a design to USB flash drive or sewing machin.\nWrite a design"},
    {32864, "Enlarge the stitch image size.\nZoom in"},
    {32865, "Reduce the stitch image size.\nZoom out"},
    {32877, "Show the space line.\nSpace Line"},
    {32878, "Delete the imported image.\nDelete Image"},
    {32879, "Highlight selected points.\nHighlight"},

    {57344, "Fabrino"},

    {57600, "Create a new stitch\nNew"},
    {57601, "Open an existing stitch data file\nOpen"},
    {57603, "Save the stitch data\nSave"},
    {57604, "Save the stitch data with a new name\nSave As"},
    {57606, "Change the printer settings."},
    {57607, "Print the active document\nPrint"},
    {57608, "Print the stitch data and the sewing image."},
    {57609, "Display full pages."},
    {57634, "Copy the selected points.\nCopy"},
    {57635, "Cut the selected points.\nCut"},
    {57637, "Paste the copied points.\nPaste"},
    {57640, "Set Loop Point.\nLoop"},
    {57643, "Undo the last action\nUndo"},
    {57644, "Redo the previously undone action\nRedo"},
    {57664, "Display program information, version number and copyright\nAbout"},
    {57665, "Quit the application; prompts to save documents\nExit"},

    // The framework's status-bar indicators and print-preview prompt.
    {59136, "EXT"},
    {59137, "CAP"},
    {59138, "NUM"},
    {59139, "SCRL"},
    {59140, "OVR"},
    {59141, "REC"},
    {61445, "Close print preview mode\nCancel Preview"},
};

}  // namespace

// Gives a view of the table itself, not a copy. The caller must not free the pointer, and it stays
// good for as long as the module that holds this table is loaded. Rows come in ascending id order
// with gaps between the numbers, so a row's index says nothing about its id: index 0 is id 100 and
// index 1 is id 128. A caller that wants one id should search for it and not compute a position.
const StringTableEntry* EnglishStringTable(int& count)
{
    // The count comes from the array's own type, so a new row is included without a number to keep
    // up to date by hand. The cast only fits std::size's unsigned result to the int of the
    // interface. Whatever count held before the call is overwritten and never read.
    count = static_cast<int>(std::size(kEntries));
    // The array turns into a pointer to its first row here, and its length is lost with that. No
    // row marks the end of the table, so count is the only limit a caller has: valid indexes run
    // from 0 to count - 1, and reading the row at count is outside the array.
    return kEntries;
}

// Finds the row by binary search and returns the stored text, or nullptr for a number that has no
// row. Command identifiers can be passed directly because they share the numbering: 32779,
// ID_PREVW_PLAY, gives the prompt and the title "Play" in one string. Not every command has both
// parts; 57606 holds a prompt alone, so code that splits at the line break must cope with finding
// none. The returned pointer belongs to the table and must not be freed.
const char* FindEnglishString(int id)
{
    // One past the last row, used twice below: as the upper limit of the search and as the mark
    // for an id larger than every id in the table.
    const auto* end = std::end(kEntries);
    // This yields the first row whose id is not less than the one asked for, which is not yet a
    // match: 10009 lands on the row of 10010, and 1 lands on the first row, 100. The lambda takes
    // the row first and the number second because lower_bound calls it in that order. A row placed
    // out of sequence can be skipped and then seem absent, though it is in the table; of two rows
    // with the same id only the first would be found.
    const auto* it = std::lower_bound(std::begin(kEntries), end, id,
                                      [](const StringTableEntry& entry, int key) { return entry.id < key; });
    // The test against end must come first, since there is no row to read there: 70000 is above
    // the last id, 61445, so the search stops at end and the answer is nullptr. The id comparison
    // then turns away a neighbour, as with 10009 and the row of 10010. A miss is therefore a null
    // pointer and not an empty text, and callers have to check for it before using the result as a
    // string.
    return (it != end && it->id == id) ? it->text : nullptr;
}
