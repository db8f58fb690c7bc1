/*
 * Clears a link's signal, which then stays false until something sets it.
 */
#include "scoring/OpeartionLink.h"

bool COpeartionLink::ResetSignal()
{
    signal = false;
    return true;
}
