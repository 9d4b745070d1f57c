/*
 * Turns three commands into calls of entry points in a loaded library. The two sending commands
 * share one path and differ only in the mode: the document is checked, built into a byte image and
 * handed over with a file name. The file manager needs only the owner window. Without the library
 * or the entry point a command does nothing.
 */
#include "DataManagerCommands.h"

#include <QFileInfo>

#include "DataManagerLibrary.h"
#include "document/TrindelDoc.h"
#include "resources/CommandIds.h"

CDataManagerCommands::CDataManagerCommands(CTrindelDoc& document, QWidget* owner)
    : m_document(document), m_pOwner(owner)
{
}

bool CDataManagerCommands::HasCommand(int id) const
{
    return id == ids::ID_WRITE_SEND_STX || id == ids::ID_OFFLINE_WRITE_STX || id == ids::ID_FILE_MANAGER;
}

void CDataManagerCommands::OnCommand(int id)
{
    switch (id) {
    case ids::ID_WRITE_SEND_STX: OnWriteSendStx(BREVIK_MODE_WRITE_DESIGN); break;
    case ids::ID_OFFLINE_WRITE_STX: OnWriteSendStx(BREVIK_MODE_TRANSFER_STX); break;
    case ids::ID_FILE_MANAGER: OnFileManager(); break;
    default: break;
    }
}

QString CDataManagerCommands::StxFileName(const std::string& title)
{
    // Only the last extension is dropped: "a.b.stx" stays "a.b.stx", while "a.b" becomes "a.stx".
    return QFileInfo(QString::fromStdString(title)).completeBaseName() + QStringLiteral(".stx");
}

// Nothing is checked or built when there is no library to take the design:
// building pads the markers' ends, which changes the pattern.
void CDataManagerCommands::OnWriteSendStx(int mode)
{
    BrevikWriteSendStxDialogFunction* write = m_pLibrary ? m_pLibrary->WriteSendStxDialog() : nullptr;
    if (!write || !m_document.CheckBeforeSend())
        return;
    const std::vector<uint8_t> stx = m_document.BuildStxImage();
    // Kept in a local because utf16() points into its buffer, which must outlive the call.
    const QString fileName = StxFileName(m_document.GetTitle());
    const int result = write(stx.data(), static_cast<int>(stx.size()), reinterpret_cast<const char16_t*>(fileName.utf16()), m_szDataFolder,
                             static_cast<int>(sizeof(m_szDataFolder)), &m_nDataSelection, m_pOwner, mode);
    // A transfer, or any result but 1, leaves the modified flag as it was.
    if (mode == BREVIK_MODE_WRITE_DESIGN && result == 1)
        m_document.SetModifiedFlag(false);
}

void CDataManagerCommands::OnFileManager()
{
    if (BrevikManageStxDialogFunction* manage = m_pLibrary ? m_pLibrary->ManageStxDialog() : nullptr)
        manage(m_pOwner, 0);
}
