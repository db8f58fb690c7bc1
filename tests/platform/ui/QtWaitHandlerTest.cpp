#include "platform/ui/QtWaitHandler.h"
#include "platform/ui/WaitDialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <thread>

// The work runs off the user-interface thread: while it waits, the waiting
// dialog is up, timers fire, and "取消" reaches the work.
TEST(QtWaitHandler, ShowsTheWaitAndItsCancelReachesTheWork)
{
    std::atomic<bool> stop{false};
    int cancels = 0;
    int ticks = 0;
    bool cancelDisabledAfterClick = false;
    QString shownText;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&ticks] { ++ticks; });
    ticker.start(20);
    QTimer::singleShot(200, [&] {
        auto* dialog = dynamic_cast<CWaitDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        shownText = dialog->TextLabel()->text();
        dialog->CancelButton()->click();
        cancelDisabledAfterClick = !dialog->CancelButton()->isEnabled();
        dialog->CancelButton()->click(); // a second click asks nothing more
    });

    CQtWaitHandler handler;
    const auto started = std::chrono::steady_clock::now();
    handler.RunWhileWaiting(
        "正在上传评分表……",
        [&stop] {
            while (!stop)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
        },
        [&] {
            ++cancels;
            stop = true;
        });
    const auto took = std::chrono::steady_clock::now() - started;

    EXPECT_EQ(shownText, QStringLiteral("正在上传评分表……"));
    EXPECT_EQ(cancels, 1);
    EXPECT_TRUE(cancelDisabledAfterClick);
    EXPECT_GE(ticks, 5) << "the event loop stood still while the work ran";
    EXPECT_LT(took, std::chrono::seconds(5));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}
