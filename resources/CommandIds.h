#pragma once

// Command identifiers. Each command's string-table entry has the same number:
// "prompt\ntooltip title".
namespace ids {

// File (application button)
constexpr int ID_FILE_NEW = 57600;
constexpr int ID_FILE_OPEN = 57601;
constexpr int ID_FILE_SAVE = 57603;
constexpr int ID_FILE_SAVE_AS = 57604;
constexpr int ID_FILE_PRINT_SETUP = 57606;
constexpr int ID_FILE_PRINT = 57607;
constexpr int ID_FILE_PRINT_DIRECT = 57608;
constexpr int ID_FILE_PRINT_PREVIEW = 57609;
constexpr int ID_FILE_MRU_FILE1 = 57616;   // the recent files, ID_FILE_MRU_FILE1 .. +7
constexpr int ID_APP_ABOUT = 57664;
constexpr int ID_APP_EXIT = 57665;
constexpr int ID_HELP = 57670;

// Home: Edit
constexpr int ID_EDIT_SWITCH = 32844;
constexpr int ID_EDIT_EMPHASIZE = 32879;
constexpr int ID_EDIT_LOCKSTITCH = 32854;
constexpr int ID_EDIT_STARTLOCK = 32811;
constexpr int ID_EDIT_REPEAT = 57640;
constexpr int ID_EDIT_ENDLOCK = 32812;
constexpr int ID_EDIT_UNDO = 57643;
constexpr int ID_EDIT_REDO = 57644;
constexpr int ID_EDIT_INSERT_BETWEEN = 32836;
constexpr int ID_EDIT_INS_NO_SHIFT = 32835;
constexpr int ID_EDIT_CUT = 57635;
constexpr int ID_EDIT_COPY = 57634;
constexpr int ID_EDIT_PASTE = 57637;
constexpr int ID_EDIT_TURN = 32788;
constexpr int ID_EDIT_VERTICAL = 32834;

// Home: Settings, Data Manager
constexpr int ID_EDIT_SPACING = 32877;
constexpr int ID_COMBO_SPACING = 32855;
constexpr int ID_SET_DETAIL = 32799;
constexpr int ID_WRITE_SEND_STX = 32859;
constexpr int ID_FILE_MANAGER = 32820;

// View
constexpr int ID_VIEW_ZOOMIN = 32774;
constexpr int ID_VIEW_ZOOMOUT = 32773;
constexpr int ID_VIEW_MYSIZE = 32775;
constexpr int ID_VIEW_MYSIZE_RETURN = 32807;   // no ribbon element sends it
constexpr int ID_ZOOM_STORESIZE = 32810;
constexpr int ID_CHECK_STNUM = 32776;
constexpr int ID_CHECK_GRID = 32777;
constexpr int ID_LAYOUT_BOTH = 32785;
constexpr int ID_LAYOUT_LEFT_BOTTOM = 32787;
constexpr int ID_LAYOUT_RIGHT_BOTTOM = 32786;
constexpr int ID_ILLUST_OPEN = 32829;
constexpr int ID_CHECK_FIXILLUST = 32830;
constexpr int ID_CHECK_SHOWHIDE = 32831;
constexpr int ID_CHECK_PALECOLOR = 32832;
constexpr int ID_ILLUST_ERASE = 32878;

// Simulation
constexpr int ID_PREVW_PLAY = 32779;
constexpr int ID_PREVW_STOP = 32780;
constexpr int ID_PREVW_MIDSPEED = 32823;
constexpr int ID_PREVW_SLIDER = 32822;
constexpr int ID_PREVW_ZOOMIN = 32864;
constexpr int ID_PREVW_ZOOMOUT = 32865;
constexpr int ID_PREVW_THREAD = 32827;
constexpr int ID_PREVW_BACKGROUND = 32825;
constexpr int ID_PREVW_STEP = 143;             // the preview pane's own toolbar button

// Only in the quick access toolbar of the ribbon description; pruned at start-up.
constexpr int ID_REMOTE_LINK_STX = 32837;
constexpr int ID_OFFLINE_WRITE_STX = 32852;

// Resources
constexpr int IDR_MAINFRAME = 128;             // document template string
constexpr int IDR_RIBBON = 307;
constexpr int IDD_ABOUTBOX = 100;
constexpr int IDD_DETAIL = 326;
constexpr int IDC_MOVE_ACCEPT = 322;           // cursor: arrow with a ring
constexpr int IDC_MOVE_REFUSE = 323;           // cursor: arrow with a prohibition sign

}  // namespace ids
