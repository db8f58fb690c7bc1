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
    // The work ends only when "取消" reaches it, and only the timer presses
    // "取消", after its fifth tick: the test ends only if the event loop kept
    // running while the work waited.
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        if (++ticks != 5)
            return;
        auto* dialog = dynamic_cast<CWaitDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        shownText = dialog->TextLabel()->text();
        dialog->CancelButton()->click();
        cancelDisabledAfterClick = !dialog->CancelButton()->isEnabled();
        dialog->CancelButton()->click(); // a second click asks nothing more
    });
    ticker.start(20);

    CQtWaitHandler handler;
    // A stalled event loop fails the test instead of hanging it.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    handler.RunWhileWaiting(
        "正在上传评分表……",
        [&stop, giveUp] {
            while (!stop && std::chrono::steady_clock::now() < giveUp)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
        },
        [&] {
            ++cancels;
            stop = true;
        });

    EXPECT_EQ(cancels, 1) << "the event loop stood still while the work ran";
    EXPECT_EQ(shownText, QStringLiteral("正在上传评分表……"));
    EXPECT_TRUE(cancelDisabledAfterClick);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}
