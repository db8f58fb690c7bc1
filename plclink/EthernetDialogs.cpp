/*
 * Keeps the one installed dialogs pointer, null until Install, without owning it.
 */
#include "plclink/EthernetDialogs.h"

namespace {

CEthernetDialogs* g_installed = nullptr;

} // namespace

void CEthernetDialogs::Install(CEthernetDialogs* dialogs)
{
    g_installed = dialogs;
}

CEthernetDialogs* CEthernetDialogs::Installed()
{
    return g_installed;
}
