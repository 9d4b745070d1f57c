// The library's entry points: plain C functions around its dialogs.
#include "Brevik.h"

#include <QApplication>
#include <QMessageBox>

#include "BrevikEnvironment.h"
#include "DataFolderBuffer.h"
#include "ManageStxDialog.h"
#include "QtBrevikPrompter.h"
#include "RemovableDrives.h"
#include "WriteSendStxDialog.h"

namespace {

// Set by Lexiswap, read when a dialog opens. A plain int: loading the library
// runs no code.
int g_nLanguage = BrevikTexts::kEnglish;

// The longest file name taken from the caller, in UTF-16 units.
constexpr int kLongestFileName = 1024;

// Widgets need the calling program's QApplication.
bool HasApplication()
{
    // The cast also gives null when there is no application object at all, or when it is a plain
    // QCoreApplication without widgets, so both cases answer false.
    return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
}

// Nothing may leave a C function as an exception.
template <class Body>
int Guarded(Body&& body)
{
    // The entry points that open a dialog or box run their whole body in here, so exceptions from
    // building, running or destroying the dialog are caught too. The caller gets the same 0 as for
    // a refusal or a cancel.
    try {
        return body();
    } catch (...) {
        return 0;
    }
}

}  // namespace

extern "C" {

BREVIK_API int Lexiswap(int language)
{
    // Going through BrevikTexts leaves only 1041 or 1033 in the global: 1041 stays, while 0 or
    // 1036 becomes 1033. A dialog already open keeps the texts it was given.
    g_nLanguage = BrevikTexts(language).Language();
    return g_nLanguage;
}

BREVIK_API int ManageStxDialog(QWidget* owner, int /*mode*/)
{
    return Guarded([&] {
        if (!HasApplication())
            return 0;
        QtBrevikPrompter prompter;
        // The environment holds a bare pointer to the prompter, so the prompter is declared first
        // and outlives both the environment and the dialog.
        const BrevikEnvironment environment{RemovableDrives, &prompter, BrevikTexts(g_nLanguage)};
        CManageStxDialog dialog(environment, owner);
        dialog.exec();
        return 1;
    });
}

BREVIK_API int WriteSendStxDialog(const unsigned char* stx, int size, const char16_t* fileName, char16_t* dataFolder,
                                  int dataFolderBytes, int* dataSelection, QWidget* owner, int mode)
{
    return Guarded([&] {
        // The size must be positive before the QByteArray below is built, because QByteArray takes
        // a negative size to mean text that ends at a 0.
        if (!HasApplication() || !stx || size <= 0)
            return 0;
        DataFolderBuffer folder(dataFolder, dataFolderBytes);
        WriteSendRequest request;
        request.stx = QByteArray(reinterpret_cast<const char*>(stx), size);
        request.fileName = DataFolderBuffer::ReadText(fileName, kLongestFileName);
        request.lastFolder = folder.Read();
        request.lastSelection = dataSelection ? *dataSelection : BREVIK_SELECTION_NONE;
        request.mode = mode == BREVIK_MODE_TRANSFER_STX ? BREVIK_MODE_TRANSFER_STX : BREVIK_MODE_WRITE_DESIGN;

        QtBrevikPrompter prompter;
        const BrevikEnvironment environment{RemovableDrives, &prompter, BrevikTexts(g_nLanguage)};
        CWriteSendStxDialog dialog(environment, request, owner);
        if (dialog.exec() != QDialog::Accepted)
            return 0;
        // Reached only after an accepted dialog, so a cancel leaves the caller's folder and
        // selection as they were. The selection follows the result of the folder write, so it
        // never describes a folder that was not kept.
        const bool kept = folder.Write(dialog.WrittenFolder());
        if (dataSelection)
            *dataSelection = kept ? dialog.WrittenSelection() : BREVIK_SELECTION_NONE;
        return 1;
    });
}

BREVIK_API int ManageDialog(void)
{
    return 0;
}

BREVIK_API int WriteDialog(void)
{
    return 0;
}

BREVIK_API int WriteSendDialog(void)
{
    return 0;
}

BREVIK_API int ShowErrorMessage(QWidget* owner, const char16_t* text)
{
    return Guarded([&] {
        // Without text, nothing is built and no box appears.
        if (!HasApplication() || !text)
            return 0;
        QtBrevikPrompter prompter;
        prompter.Tell(owner, BrevikTexts(g_nLanguage)(BrevikText::ErrorCaption),
                      DataFolderBuffer::ReadText(text, 1 << 16), BrevikPrompter::Icon::Error);
        return 1;
    });
}

}  // extern "C"
