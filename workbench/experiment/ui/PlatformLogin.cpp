#include "workbench/experiment/ui/PlatformLogin.h"

#include "platform/ui/DialogFocus.h"
#include "workbench/experiment/ExperimentPlatformClient.h"
#include "workbench/experiment/ui/UserLoginDlg.h"

bool LogInToExperimentPlatform(QWidget* parent)
{
    return LogInThroughClient(parent, *CExperimentPlatformClient::GetInstance());
}

bool LogInThroughClient(QWidget* parent, CExperimentPlatformClient& client)
{
    CUserLoginDlg dialog(parent);
    // The login ends as a dialog does: the window it was shown over (the
    // main window at start-up) takes the keyboard back.
    const CKeyboardReturn keyboardBack(dialog);
    const bool loggedIn = client.Login(dialog);
    dialog.hide();
    return loggedIn;
}
