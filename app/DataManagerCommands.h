#pragma once

#include <QString>
#include <string>

#include "brevik/Brevik.h"
#include "platform/CommandTarget.h"

class CDataManagerLibrary;
class CTrindelDoc;
class QWidget;

// "Write a Design", "Transfer STX" and "File Manager": the frame's calls into
// the data-manager library, which shows its own dialogs. A target of the
// frame's link of the command chain (their enabling is the frame's, since it
// keeps m_bDataManager).
class CDataManagerCommands : public CommandTarget {
public:
    // owner: the main frame, the owner of the library's dialogs.
    CDataManagerCommands(CTrindelDoc& document, QWidget* owner);

    // The loaded library, or nullptr while none is (the commands do nothing then).
    void SetLibrary(CDataManagerLibrary* library) { m_pLibrary = library; }

    bool HasCommand(int id) const override;
    void OnCommand(int id) override;

    // "fabric.stx" for the title "fabric.stx" or "fabric": the title without
    // folder and extension, then ".stx".
    static QString StxFileName(const std::string& title);

    // Kept for the library between calls; the program never reads them.
    char16_t m_szDataFolder[BREVIK_DATA_FOLDER_UNITS] = {};
    int m_nDataSelection = BREVIK_SELECTION_NONE;

private:
    void OnWriteSendStx(int mode);
    void OnFileManager();

    CTrindelDoc& m_document;
    QWidget* m_pOwner;
    CDataManagerLibrary* m_pLibrary = nullptr;
};
