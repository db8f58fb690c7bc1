/*
 * Handles the aftermath of a tag change on one side. The installed control logic first refreshes
 * the records, then the old tag is checked for a lost partner, and if there is one a single
 * message lists who still uses it. Faceplates are looked up in the parameter registry, controllers
 * through the installed interface. With nothing installed, neither function does anything.
 */
#include "dcs/ControllerTagUsers.h"

#include "dcs/ControllerModuleParameterCenter.h"
#include "platform/afx/PromptService.h"

namespace {

CControllerTagUsers* g_installed = nullptr;

void TellLeftBehind(const CString& oldTag, const CString& newTag, const std::vector<CString>& users)
{
    if (users.empty())
        return;
    CString text;
    text.Format("位号“%s”已改为“%s”。以下对象仍使用原位号，已不再与之相连：", oldTag.GetString(),
                newTag.GetString());
    for (const CString& user : users)
        text += "\n" + user;
    AfxMessageBox(text, MB_OK | MB_ICONINFORMATION);
}

// Also false while no DCS module exists, as there is then no registry to ask.
bool FaceplateCarries(const CString& tag)
{
    const CControllerModuleParameterCenter* center = GetModuleParameterCenter();
    return center != nullptr && center->GetPIDModuleParameterFromDCS(tag) != nullptr;
}

} // namespace

void CControllerTagUsers::Install(CControllerTagUsers* users) { g_installed = users; }

CControllerTagUsers* CControllerTagUsers::Installed() { return g_installed; }

void AfterFaceplateRetagged(const CString& oldTag, const CString& newTag)
{
    CControllerTagUsers* users = CControllerTagUsers::Installed();
    if (users == nullptr)
        return;
    users->ShowControllersOnDCS();
    // The lookup ignores case, so a change from "FIC1" to "fic1" still finds the faceplate and
    // nothing is told. The same holds when a second faceplate carries the old tag.
    if (!oldTag.IsEmpty() && !FaceplateCarries(oldTag))
        TellLeftBehind(oldTag, newTag, users->BlocksNamingTag(oldTag));
}

void AfterControllerRetagged(const CString& oldTag, const CString& newTag)
{
    CControllerTagUsers* users = CControllerTagUsers::Installed();
    if (users == nullptr)
        return;
    users->ShowControllersOnDCS();
    // Another controller still naming the old tag keeps its faceplate served, so the message
    // appears only when none is left.
    if (!oldTag.IsEmpty() && FaceplateCarries(oldTag) && !users->IsTagControlled(oldTag))
        TellLeftBehind(oldTag, newTag, {"仿DCS画面上的PID控制器“" + oldTag + "”"});
}
