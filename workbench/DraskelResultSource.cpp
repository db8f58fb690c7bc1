/*
 * Passes each call of the score command straight to a scoring module held by reference, which must
 * therefore outlive this object.
 */
#include "workbench/DraskelResultSource.h"

#include "scoring/Draskel.h"

bool CDraskelResultSource::ShowFinalResult(const CString& entrant, int exportAtOnce)
{
    return m_scoring.ShowFinalResult(entrant, exportAtOnce);
}

CString CDraskelResultSource::GetExcelFilePath()
{
    return m_scoring.GetExcelFilePath();
}

double CDraskelResultSource::GetMonitorResult()
{
    return m_scoring.GetMonitorResult();
}
