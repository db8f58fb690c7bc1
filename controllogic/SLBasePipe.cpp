/*
 * Zeroes a link's stored value, leaving its solver mark alone.
 */
#include "controllogic/SLBasePipe.h"

bool CSLBasePipe::Reset()
{
    m_dValue = 0.0;
    return true;
}
