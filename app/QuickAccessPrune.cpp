/*
 * Filters the toolbar's commands through one fixed table. Pruning and adding both ask IsAllowed,
 * so a change to kAllowed reaches both; only the slider is treated differently.
 */
#include "QuickAccessPrune.h"

#include <algorithm>
#include <iterator>

#include "resources/CommandIds.h"

namespace {

using namespace ids;

constexpr int kAllowed[] = {
    ID_FILE_NEW,        ID_FILE_OPEN,           ID_FILE_SAVE_AS,   ID_EDIT_LOCKSTITCH, ID_CHECK_STNUM,
    ID_VIEW_ZOOMIN,     ID_VIEW_ZOOMOUT,        ID_VIEW_MYSIZE,    ID_PREVW_PLAY,      ID_EDIT_UNDO,
    ID_EDIT_REDO,       ID_EDIT_CUT,            ID_EDIT_SWITCH,    ID_EDIT_EMPHASIZE,  ID_EDIT_INSERT_BETWEEN,
    ID_WRITE_SEND_STX,  ID_EDIT_SPACING,        ID_SET_DETAIL,     ID_FILE_MANAGER,    ID_ILLUST_ERASE,
    ID_PREVW_MIDSPEED,  ID_PREVW_ZOOMIN,        ID_PREVW_ZOOMOUT,  ID_PREVW_STOP,
};

bool IsAllowed(int id)
{
    return std::find(std::begin(kAllowed), std::end(kAllowed), id) != std::end(kAllowed);
}

}  // namespace

QList<int> PruneQuickAccessCommands(const QList<int>& current)
{
    QList<int> kept;
    for (int id : current) {
        // The limit follows the table's length. Repeated ids are kept and counted, so a list with
        // duplicates could otherwise grow past it; testing before the append stops it exactly
        // there.
        if (kept.size() == qsizetype(std::size(kAllowed)))
            break;
        if (IsAllowed(id))
            kept.append(id);
    }
    return kept;
}

bool MayAddToQuickAccess(int id)
{
    return IsAllowed(id) || id == ID_PREVW_SLIDER;
}
