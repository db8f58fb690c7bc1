/*
 * Supplies the do-nothing defaults, leaving DriveLines as the one mandatory override.
 */
#include "engine/core/SimuLineDriver.h"

void CSimuLineDriver::PrepareDrivenLines(double) {}

bool CSimuLineDriver::HandsOnAgainFrom(CSimuConnPoint*)
{
    return false;
}

void CSimuLineDriver::HandOnDrivenLines(double) {}
