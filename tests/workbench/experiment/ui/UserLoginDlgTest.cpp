/*
 * Works the login dialog from inside its own modal loop, alone and together with the platform
 * client. AskCredentials and Login block until the form is answered, so every click is queued
 * beforehand, by OnLoginDialog or by a polling timer, and runs while the call is under way. The
 * waiting cases use a server that never answers: a timer sees the dialog waiting, cancels, and the
 * form that comes back is then left so that Login can return. Values noted on the way are mostly
 * checked after that return.
 */
#include "workbench/experiment/ui/PlatformLogin.h"
#include "workbench/experiment/ui/UserLoginDlg.h"

#include "tests/support/ScriptedPrompts.h"
#include "tests/support/qt/Screenshot.h"
#include "tests/workbench/experiment/PlatformTestServers.h"
#include "workbench/experiment/ExperimentPlatformClient.h"
#include "workbench/standin/PlatformStandin.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QTest>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <chrono>
#include <cstdlib>
#include <functional>

namespace {

// Runs an action on the login dialog as soon as it asks for the user's
// name and password (not while it waits for the platform).
void OnLoginDialog(std::function<void(CUserLoginDlg&)> action, int delayMs = 0)
{
    // Only queued here: the timer fires once an event loop runs, which is the dialog's own.
    // OnLoginDialog must therefore be called before the blocking call that shows the dialog.
    QTimer::singleShot(delayMs, [action] {
        auto* dialog = dynamic_cast<CUserLoginDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        // A dialog that is up but waiting is looked at again every 10 ms, until it asks once more.
        if (!dialog->IsAsking())
            OnLoginDialog(action, 10);
        else
            action(*dialog);
    });
}

// Ends with the click on OK, which sends the form. Whatever is meant for the next form has to be
// queued with OnLoginDialog.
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
    // The same dialog object is shown a second time. Its fields are read before anything is typed,
    // so they hold what the first attempt left.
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
    // Port 0 lets the system choose a free one; the address below is built from the port that
    // Start returns.
    const int port = platform.Start("127.0.0.1", 0);
    ASSERT_GT(port, 0);
    const std::string address = "http://127.0.0.1:" + std::to_string(port);
    // LogInToExperimentPlatform is given no address, so the variable has to be set before the
    // call. It is removed at the end so that later tests in this process do not see it.
    setenv("VELMORA_PLATFORM_ADDRESS", address.c_str(), 1);
    // The single answer is for the question after the wrong password, the first of the two
    // messages; the second is the greeting.
    ScriptedPrompts prompts({IDYES});

    // A wrong password first: the dialog comes back after the question.
    OnLoginDialog([](CUserLoginDlg& shown) {
        Type(shown, "demo", "wrong");
        OnLoginDialog([](CUserLoginDlg& again) {
            // Only the password is typed again: the login succeeds because the form still holds
            // "demo" from the first attempt.
            again.PasswordEdit()->setText("demo123");
            again.OkButton()->click();
        });
    });
    EXPECT_TRUE(LogInToExperimentPlatform(nullptr));
    ASSERT_EQ(prompts.Messages().size(), 2u);
    EXPECT_EQ(prompts.Messages()[1].text, "恭喜【演示学员】，登录成功！");
    unsetenv("VELMORA_PLATFORM_ADDRESS");
}

// A platform that accepts the connection and never answers: the dialog
// shows that it waits and for whom, the program's timers keep firing, and
// "取消" ends the request at once and brings the form back.
TEST(UserLoginDlg, ItsCancelEndsAWaitingLoginAtOnceWhileTimersKeepFiring)
{
    SilentServer silent;
    CExperimentPlatformSettings settings = TestSettings(silent.Address());
    // Far longer than the limits checked below, so that a request which ends within a second was
    // ended by the cancel and not by its time-out.
    settings.timeouts.whole = std::chrono::seconds(30);
    CExperimentPlatformClient client(settings);
    ScriptedPrompts prompts;
    CUserLoginDlg dialog;

    QElapsedTimer clock;
    clock.start();
    // The three moments, in ms on the clock, also serve as the state of the polling below: -1
    // means not reached yet, and each is set once, in this order.
    qint64 waitingSeen = -1;
    qint64 timerFired = -1;
    qint64 formBack = -1;
    QString waitText;
    QString cancelText;
    OnLoginDialog([](CUserLoginDlg& shown) { Type(shown, "demo", "demo123"); });
    QTimer watch;
    watch.setInterval(10);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (waitingSeen < 0 && dialog.IsWaiting()) {
            waitingSeen = clock.elapsed();
            waitText = dialog.WaitLabel()->text();
            cancelText = dialog.ExitButton()->text();
            EXPECT_FALSE(dialog.OkButton()->isEnabled());
            // Started only when the wait has begun, so it can fire on time only if events are
            // still handled during the request. A blocked loop would hold it back until the
            // request ended.
            QTimer::singleShot(200, [&] {
                // Taken before the click, so that formBack - timerFired measures the cancel alone.
                timerFired = clock.elapsed();
                QTest::mouseClick(dialog.ExitButton(), Qt::LeftButton);
            });
        } else if (timerFired >= 0 && formBack < 0 && dialog.IsAsking()) {
            // The cancel has ended the request but not the login, which asks again. The same
            // button now leaves the form, and that lets Login return false.
            formBack = clock.elapsed();
            EXPECT_TRUE(dialog.OkButton()->isEnabled());
            EXPECT_EQ(dialog.UserNameEdit()->text(), QStringLiteral("demo"));
            dialog.ExitButton()->click();
        }
    });
    watch.start();

    // Everything set up above runs inside this call.
    EXPECT_FALSE(client.Login(dialog));
    ASSERT_GE(waitingSeen, 0) << "the dialog never showed that it waits";
    EXPECT_TRUE(waitText.contains(QString::fromStdString(silent.Address() + "/Ferolin/login"))) << waitText.toStdString();
    EXPECT_EQ(cancelText, QStringLiteral("取消"));
    // Started while the request waited, the timer fired on time.
    EXPECT_GE(timerFired - waitingSeen, 150);
    EXPECT_LT(timerFired - waitingSeen, 1000);
    ASSERT_GE(formBack, 0);
    EXPECT_LT(formBack - timerFired, 1000) << "cancel took too long";
    // Neither the cancelled request nor the form left afterwards brings up a message.
    EXPECT_TRUE(prompts.Messages().empty());
    EXPECT_EQ(dialog.ExitButton()->text(), QStringLiteral("退出"));
}

// A platform that never answers: while the dialog waits it grows to show
// for what; back at the form after "取消" it has the size it started with,
// no blank band where the waiting showed.
TEST(UserLoginDlg, GrowsOnlyWhileItShowsWhatItWaitsFor)
{
    SilentServer silent;
    CExperimentPlatformSettings settings = TestSettings(silent.Address());
    settings.timeouts.whole = std::chrono::seconds(30);
    CExperimentPlatformClient client(settings);
    ScriptedPrompts prompts;
    CUserLoginDlg dialog;

    // Heights of the dialog in its three states, -1 until measured. The first is taken before
    // anything is sent.
    int asking = -1;
    int waiting = -1;
    int askingAgain = -1;
    bool waitTextInside = false;
    OnLoginDialog([&](CUserLoginDlg& shown) {
        asking = shown.height();
        Type(shown, "demo", "demo123");
    });
    QTimer watch;
    watch.setInterval(10);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (waiting < 0 && dialog.IsWaiting()) {
            // Lets the pending layout and resizing happen first; otherwise the height read could
            // still be that of the form.
            QApplication::processEvents();
            waiting = dialog.height();
            waitTextInside = dialog.rect().contains(dialog.WaitLabel()->geometry());
            // Cancels only after both measurements, since the waiting text goes away with the
            // wait.
            QTest::mouseClick(dialog.ExitButton(), Qt::LeftButton);
        } else if (waiting >= 0 && askingAgain < 0 && dialog.IsAsking()) {
            QApplication::processEvents();
            askingAgain = dialog.height();
            EXPECT_TRUE(SaveScreenshotWhenAsked(dialog, "login-dialog-again.png"));
            dialog.ExitButton()->click();
        }
    });
    watch.start();

    EXPECT_FALSE(client.Login(dialog));
    ASSERT_GE(waiting, 0) << "the dialog never showed that it waits";
    EXPECT_GT(waiting, asking);
    EXPECT_TRUE(waitTextInside);
    // Exactly the same height, not just a smaller one than while waiting.
    EXPECT_EQ(askingAgain, asking);
}

TEST(UserLoginDlg, AWaitingTextWithALongAddressShowsWhole)
{
    SilentServer silent;
    // A platform behind a long path: the address wraps over several lines.
    CExperimentPlatformSettings settings =
        TestSettings(silent.Address() + "/experiment-platform/virtual-simulation/chemical-engineering/"
                                        "operator-training/a-long-deployment-path-for-the-trainees-of-the-plant");
    CExperimentPlatformClient client(settings);
    ScriptedPrompts prompts;
    CUserLoginDlg dialog;

    bool checked = false;
    // 退出 only once the form has been sent and comes back: a loaded machine
    // must not let it beat the typing.
    OnLoginDialog([](CUserLoginDlg& shown) {
        Type(shown, "demo", "demo123");
        OnLoginDialog([](CUserLoginDlg& again) { again.ExitButton()->click(); });
    });
    QTimer watch;
    watch.setInterval(10);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        // Checks once, at the first sight of the wait; later ticks do nothing.
        if (checked || !dialog.IsWaiting())
            return;
        QApplication::processEvents();
        checked = true;
        const QLabel& text = *dialog.WaitLabel();
        // heightForWidth gives the height the wrapped text needs at the label's present width. A
        // label lower than that would cut off its last lines.
        EXPECT_GE(text.height(), text.heightForWidth(text.width())) << text.text().toStdString();
        EXPECT_TRUE(dialog.rect().contains(text.geometry()));
        EXPECT_TRUE(SaveScreenshotWhenAsked(dialog, "login-dialog-long-address.png"));
        // Brings the form back, where the 退出 queued above is waiting to end the login.
        QTest::mouseClick(dialog.ExitButton(), Qt::LeftButton);
    });
    watch.start();

    EXPECT_FALSE(client.Login(dialog));
    // Without this the test would pass with none of the checks in the timer run.
    EXPECT_TRUE(checked) << "the dialog never showed that it waits";
}
