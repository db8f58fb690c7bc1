/*
 * Keeps a module's ports and their links; a position from AddPort stays valid until Clear, and an
 * unknown one makes at() throw.
 */
#include "scoring/OperationPortList.h"

#include <algorithm>

std::size_t COperationPortList::AddPort(int direction, int index)
{
    m_ports.push_back({direction, index, {}});
    return m_ports.size() - 1;
}

void COperationPortList::AttachLink(std::size_t port, COpeartionLink* link)
{
    std::vector<COpeartionLink*>& links = m_ports.at(port).links;
    if (std::find(links.begin(), links.end(), link) == links.end())
        links.push_back(link);
}

void COperationPortList::DetachLink(std::size_t port, COpeartionLink* link)
{
    std::vector<COpeartionLink*>& links = m_ports.at(port).links;
    // A link that is not there changes nothing.
    links.erase(std::remove(links.begin(), links.end(), link), links.end());
}
