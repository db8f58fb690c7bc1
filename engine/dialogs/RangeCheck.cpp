/*
 * Checks the order of two bounds and warns the user on failure; equal bounds pass, so 5 to 5 is
 * accepted and 5 to 3 is not.
 */
#include "engine/dialogs/RangeCheck.h"

#include "platform/afx/PromptService.h"
#include "platform/afx/String.h"

bool AcceptRange(const char* rangeName, double low, double high)
{
    if (low <= high)
        return true;
    CString message;
    message.Format("“%s”的下限大于上限，请修改！", rangeName);
    AfxMessageBox(message, MB_OK | MB_ICONWARNING);
    return false;
}
