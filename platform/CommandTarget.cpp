/*
 * Both members act through the router and do nothing without one.
 */
#include "CommandTarget.h"

#include "CommandRouter.h"

CommandTarget::~CommandTarget()
{
    if (m_pRouter)
        m_pRouter->RemoveTarget(this);
}

void CommandTarget::CommandStatesChanged()
{
    if (m_pRouter)
        m_pRouter->RequestUpdate();
}
