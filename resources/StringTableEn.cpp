#include "StringTable.h"

#include <algorithm>
#include <iterator>

namespace {

// Keep the entries in ascending id order: the lookup is a binary search.
const StringTableEntry kEntries[] = {
    {11003, "Confirm"},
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
    {11139, "Save changes to %s?"},
    {11142, "The pattern could not be saved to %s.\nThe file on disk is unchanged."},
    {11143, "Cannot open the file %s."},
};

}  // namespace

const StringTableEntry* EnglishStringTable(int& count)
{
    count = static_cast<int>(std::size(kEntries));
    return kEntries;
}

const char* FindEnglishString(int id)
{
    const auto* end = std::end(kEntries);
    const auto* it = std::lower_bound(std::begin(kEntries), end, id,
                                      [](const StringTableEntry& entry, int key) { return entry.id < key; });
    return (it != end && it->id == id) ? it->text : nullptr;
}
