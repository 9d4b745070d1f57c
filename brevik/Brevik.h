#pragma once

// The entry points of the data-manager library "Brevik" (libBrevik.so,
// Brevik.dll, libBrevik.dylib), as the editor calls them. The editor loads the
// library from its own folder and looks each entry point up by name; one that
// is missing is never called, so any library that exports these names with
// these types can take this one's place. The functions have C linkage; the
// owner window is the QWidget of the caller's main window, so the library must
// be built against the same Qt as the program that loads it.
//
// Every entry point must be called on the thread of the program's
// QApplication. None of them throws. Text is UTF-16 (char16_t), ended by a 0.

#ifdef _WIN32
#define BREVIK_API __declspec(dllexport)
#else
#define BREVIK_API __attribute__((visibility("default")))
#endif

class QWidget;

// WriteSendStxDialog's modes: the same dialog with two titles and prompts.
enum BrevikMode {
    BREVIK_MODE_WRITE_DESIGN = 0,   // "Write a Design"
    BREVIK_MODE_TRANSFER_STX = 2,   // "Transfer STX"
};

// What WriteSendStxDialog keeps in the caller's selection between calls, with
// the folder it keeps in the caller's folder buffer.
enum BrevikSelection {
    BREVIK_SELECTION_NONE = -1,     // nothing written yet: the first drive is chosen
    BREVIK_SELECTION_DRIVE = 0,     // the folder is the root of a removable drive
    BREVIK_SELECTION_FOLDER = 1,    // the folder was chosen with "Another folder..."
};

// The size of the caller's folder buffer: 260 UTF-16 units, 520 bytes.
enum { BREVIK_DATA_FOLDER_UNITS = 260 };

extern "C" {

// The library's own dialogs speak Japanese from now on when language is 1041
// (the Windows language id), English for any other value. Returns the
// language now in use, 1041 or 1033.
BREVIK_API int Lexiswap(int language);

// The file manager for the designs on a drive: choose a removable drive (or
// another folder), list its .stx files with their drawings, delete, rename,
// and copy designs onto the drive and from it onto the computer. Modal, owned
// by owner (may be null). mode is 0 (no other mode exists; any value is taken
// as 0). Returns 1 when the dialog was shown, 0 when it could not be (no
// QApplication in the calling program).
BREVIK_API int ManageStxDialog(QWidget* owner, int mode);

// Lets the user choose a removable drive (or another folder) and writes the
// size bytes at stx there as fileName (the user may change the name in the
// dialog; ".stx" is added when it has none). The write replaces a file of that
// name only after asking, and it is atomic: a temporary file in the same
// folder, flushed to the drive, then renamed, so a drive pulled out half way
// never holds half a design under its name.
//
// dataFolder (dataFolderBytes bytes, BREVIK_DATA_FOLDER_UNITS units from the
// editor) and *dataSelection keep the folder and the kind of choice written to
// last (BrevikSelection); they choose the destination when the dialog opens
// and are written after a successful write only. A folder that does not fit
// the buffer with its ending 0 is not kept (the buffer is emptied and the
// selection set to BREVIK_SELECTION_NONE). Either may be null.
//
// mode BREVIK_MODE_WRITE_DESIGN or BREVIK_MODE_TRANSFER_STX (any other value
// counts as the first) sets the title and the prompt. Returns 1 when the design
// was written, 0 when the user cancelled, when the bytes are not a design the
// machine can read, or when there is no QApplication. A failed write (full or
// read-only drive, drive removed, a name the drive's file system refuses) is
// explained in the dialog, which stays open for another choice.
BREVIK_API int WriteSendStxDialog(const unsigned char* stx, int size, const char16_t* fileName,
                                  char16_t* dataFolder, int dataFolderBytes, int* dataSelection,
                                  QWidget* owner, int mode);

// The maker's library has three more dialogs that the editor never calls.
// Ours take no arguments, show nothing and return 0.
BREVIK_API int ManageDialog(void);
BREVIK_API int WriteDialog(void);
BREVIK_API int WriteSendDialog(void);

// A plain message box owned by owner (may be null) with text and the caption
// "Error" in the library's language, an error icon and an OK button. Returns 1
// when it was shown, 0 without text or QApplication.
BREVIK_API int ShowErrorMessage(QWidget* owner, const char16_t* text);

}  // extern "C"

// The entry points' types, for a program that looks them up by name.
using BrevikLexiswapFunction = int(int language);
using BrevikManageStxDialogFunction = int(QWidget* owner, int mode);
using BrevikWriteSendStxDialogFunction = int(const unsigned char* stx, int size, const char16_t* fileName,
                                             char16_t* dataFolder, int dataFolderBytes, int* dataSelection,
                                             QWidget* owner, int mode);
using BrevikRefusingDialogFunction = int();
using BrevikShowErrorMessageFunction = int(QWidget* owner, const char16_t* text);
