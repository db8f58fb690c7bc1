#include "engine/core/SimuLineDriver.h"

void CSimuLineDriver::PrepareDrivenLines(double) {}
