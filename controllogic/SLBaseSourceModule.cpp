/*
 * Collects a source's output pipes, but only after checking its ports; an unlinked port of another
 * direction is tolerated.
 */
#include "controllogic/SLBaseSourceModule.h"

#include "controllogic/SLConnectionError.h"

void CSLBaseSourceModule::CollectSourceOutputs()
{
    for (const CSLPort& port : m_Ports) {
        if (port.HasLinks() && port.m_nDirection != SL_PORT_OUTPUT) throw CSLConnectionError("不支持的连接点类型！");
    }
    CollectOutputPipes();
}
