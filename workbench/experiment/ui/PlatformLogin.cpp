#include "workbench/experiment/ui/PlatformLogin.h"

#include "workbench/experiment/ExperimentPlatformClient.h"
#include "workbench/experiment/ui/UserLoginDlg.h"

bool LogInToExperimentPlatform(QWidget* parent)
{
    CUserLoginDlg dialog(parent);
    return CExperimentPlatformClient::GetInstance()->Login(dialog);
}
