#pragma once

#include <memory>

#include "brevik/Brevik.h"
#include "platform/ProgramLibrary.h"

// The machine maker's data-manager library "Brevik", bound at start-up from
// the program's folder, with its seven entry points looked up by name. An
// entry point the library does not export stays null and is never called.
class CDataManagerLibrary {
public:
    // Nothing when the library is missing or does not load.
    static std::unique_ptr<CDataManagerLibrary> Load(const QString& programFolder);

    // Tells the library the interface language (its own dialogs follow it).
    void Lexiswap(int language);

    QFunctionPointer m_pLexiswap = nullptr;
    QFunctionPointer m_pManageDialog = nullptr;
    QFunctionPointer m_pManageStxDialog = nullptr;
    QFunctionPointer m_pWriteDialog = nullptr;
    QFunctionPointer m_pWriteSendDialog = nullptr;
    QFunctionPointer m_pWriteSendStxDialog = nullptr;
    QFunctionPointer m_pShowErrorMessage = nullptr;

    // The entry points the editor calls, with their types (Brevik.h).
    BrevikManageStxDialogFunction* ManageStxDialog() const
    {
        return reinterpret_cast<BrevikManageStxDialogFunction*>(m_pManageStxDialog);
    }
    BrevikWriteSendStxDialogFunction* WriteSendStxDialog() const
    {
        return reinterpret_cast<BrevikWriteSendStxDialogFunction*>(m_pWriteSendStxDialog);
    }

private:
    explicit CDataManagerLibrary(std::unique_ptr<ProgramLibrary> library);

    std::unique_ptr<ProgramLibrary> m_library;
};
