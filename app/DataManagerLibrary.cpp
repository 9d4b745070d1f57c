/*
 * Loads the library and looks up its entry points once, in the constructor, so a wrapper exists
 * only when loading succeeded. The wrapper owns the library, since the function pointers are valid
 * only while it stays loaded.
 */
#include "DataManagerLibrary.h"

std::unique_ptr<CDataManagerLibrary> CDataManagerLibrary::Load(const QString& programFolder)
{
    auto library = ProgramLibrary::LoadFrom(programFolder, QStringLiteral("Brevik"));
    if (!library)
        return nullptr;
    // The constructor is private, so std::make_unique cannot call it.
    return std::unique_ptr<CDataManagerLibrary>(new CDataManagerLibrary(std::move(library)));
}

CDataManagerLibrary::CDataManagerLibrary(std::unique_ptr<ProgramLibrary> library) : m_library(std::move(library))
{
    m_pLexiswap = m_library->Resolve("Lexiswap");
    m_pManageDialog = m_library->Resolve("ManageDialog");
    m_pManageStxDialog = m_library->Resolve("ManageStxDialog");
    m_pWriteDialog = m_library->Resolve("WriteDialog");
    m_pWriteSendDialog = m_library->Resolve("WriteSendDialog");
    m_pWriteSendStxDialog = m_library->Resolve("WriteSendStxDialog");
    m_pShowErrorMessage = m_library->Resolve("ShowErrorMessage");
}

void CDataManagerLibrary::Lexiswap(int language)
{
    if (m_pLexiswap)
        reinterpret_cast<BrevikLexiswapFunction*>(m_pLexiswap)(language);
}
