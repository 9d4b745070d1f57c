/*
 * Forwards the three file commands to the document's own handlers. HasCommand and the switch must
 * list the same ids, or a claimed command would do nothing.
 */
#include "DocumentCommands.h"

#include "document/TrindelDoc.h"
#include "resources/CommandIds.h"

bool CDocumentCommands::HasCommand(int id) const
{
    return id == ids::ID_FILE_OPEN || id == ids::ID_FILE_SAVE || id == ids::ID_FILE_SAVE_AS;
}

void CDocumentCommands::OnCommand(int id)
{
    switch (id) {
    case ids::ID_FILE_OPEN: m_document.OnFileOpen(); break;
    case ids::ID_FILE_SAVE: m_document.OnFileSave(); break;
    case ids::ID_FILE_SAVE_AS: m_document.OnFileSaveAs(); break;
    default: break;
    }
}
