/*
 * Joins two blocks by one pipe.
 */
#include "controllogic/WendrelGraph.h"

#include "controllogic/SLBaseModule.h"
#include "controllogic/SLBasePipe.h"

void CWendrelGraph::Connect(CSLBasePipe& pipe, CSLBaseModule& from, int fromPort, CSLBaseModule& to, int toPort)
{
    // Both lookups come before any change: a position out of range throws and leaves both blocks
    // unlinked.
    CSLPort& start = from.GetPorts().at(static_cast<std::size_t>(fromPort));
    CSLPort& end = to.GetPorts().at(static_cast<std::size_t>(toPort));
    start.m_Pipes.push_back(&pipe);
    end.m_Pipes.push_back(&pipe);
    pipe.SetEnds(&from, &to, end.m_nIndex);
}
