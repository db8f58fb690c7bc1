#include "workbench/experiment/ui/PlatformLogin.h"
#include "workbench/experiment/ui/UserLoginDlg.h"

#include "tests/support/ScriptedPrompts.h"
#include "workbench/standin/PlatformStandin.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <cstdlib>
#include <functional>

namespace {

// Runs an action on the login dialog as soon as it is shown.
void OnLoginDialog(std::function<void(CUserLoginDlg&)> action)
{
    QTimer::singleShot(0, [action] {
        auto* dialog = dynamic_cast<CUserLoginDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        action(*dialog);
    });
}

void Type(CUserLoginDlg& dialog, const char* userName, const char* password)
{
    dialog.UserNameEdit()->setText(QString::fromUtf8(userName));
    dialog.PasswordEdit()->setText(QString::fromUtf8(password));
    dialog.OkButton()->click();
}

} // namespace

TEST(UserLoginDlg, GivesWhatWasTypedAndKeepsItForTheNextAttempt)
{
    CUserLoginDlg dialog;
    EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8("登陆"));
    EXPECT_EQ(dialog.PasswordEdit()->echoMode(), QLineEdit::Password);
    EXPECT_EQ(dialog.OkButton()->text(), QString::fromUtf8("确定"));
    EXPECT_EQ(dialog.ExitButton()->text(), QString::fromUtf8("退出"));

    CString userName;
    CString password;
    OnLoginDialog([](CUserLoginDlg& shown) { Type(shown, "张三", "pw 1"); });
    ASSERT_TRUE(dialog.AskCredentials(userName, password));
    EXPECT_EQ(userName, "张三");
    EXPECT_EQ(password, "pw 1");

    QString kept;
    OnLoginDialog([&kept](CUserLoginDlg& shown) {
        kept = shown.UserNameEdit()->text() + "|" + shown.PasswordEdit()->text();
        shown.ExitButton()->click();
    });
    EXPECT_FALSE(dialog.AskCredentials(userName, password));
    EXPECT_EQ(kept, QString::fromUtf8("张三|pw 1"));
}

TEST(PlatformLogin, LogsInThroughTheDialogAtTheConfiguredPlatform)
{
    CPlatformStandin platform(CPlatformStandin::Options{});
    const int port = platform.Start("127.0.0.1", 0);
    ASSERT_GT(port, 0);
    const std::string address = "http://127.0.0.1:" + std::to_string(port);
    setenv("VELMORA_PLATFORM_ADDRESS", address.c_str(), 1);
    ScriptedPrompts prompts({IDYES});

    // A wrong password first: the dialog comes back after the question.
    OnLoginDialog([](CUserLoginDlg& shown) {
        Type(shown, "demo", "wrong");
        OnLoginDialog([](CUserLoginDlg& again) {
            again.PasswordEdit()->setText("demo123");
            again.OkButton()->click();
        });
    });
    EXPECT_TRUE(LogInToExperimentPlatform(nullptr));
    ASSERT_EQ(prompts.Messages().size(), 2u);
    EXPECT_EQ(prompts.Messages()[1].text, "恭喜【演示学员】，登录成功！");
    unsetenv("VELMORA_PLATFORM_ADDRESS");
}
