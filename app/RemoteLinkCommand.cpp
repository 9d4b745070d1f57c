/*
 * Claims a single command id and runs it through a CSendStxCommand built for each call.
 */
#include "RemoteLinkCommand.h"

#include "link/SendStxCommand.h"
#include "resources/CommandIds.h"

bool CRemoteLinkCommand::HasCommand(int id) const
{
    return id == ids::ID_REMOTE_LINK_STX;
}

void CRemoteLinkCommand::OnCommand(int /*id*/)
{
    CSendStxCommand(m_pipe).Execute(&m_document, m_frame);
}
