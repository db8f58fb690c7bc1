/*
 * The empty body leaves the archive untouched, storing or loading.
 */
#include "workbench/SimuFuncPlugIn.h"

void CSimuFuncPlugIn::Serialize(CArchive&) {}
