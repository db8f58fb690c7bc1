/*
 * Exercises CWndTimers by id: setting, resetting and killing without processing events, then one
 * real expiry delivered to the handler through Qt's event loop.
 */
#include "platform/ui/WndTimers.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>

#include <vector>

TEST(WndTimersTest, TimersStartRestartAndStopById)
{
    std::vector<UINT> fired;
    CWndTimers timers([&fired](UINT id) { fired.push_back(id); });
    EXPECT_FALSE(timers.IsRunning(1));
    EXPECT_FALSE(timers.Kill(1));

    EXPECT_EQ(timers.Set(1, 1000), 1u);
    EXPECT_TRUE(timers.IsRunning(1));
    EXPECT_EQ(timers.GetPeriod(1), 1000u);
    timers.Set(1, 500);
    EXPECT_EQ(timers.GetPeriod(1), 500u);

    EXPECT_TRUE(timers.Kill(1));
    EXPECT_FALSE(timers.IsRunning(1));
    // An id that is not running has period 0, and killing it again returns false.
    EXPECT_EQ(timers.GetPeriod(1), 0u);
    EXPECT_FALSE(timers.Kill(1));
}

TEST(WndTimersTest, AnExpiryCallsTheHandlerWithItsId)
{
    std::vector<UINT> fired;
    CWndTimers timers([&](UINT id) {
        fired.push_back(id);
        // Stopping a timer inside its own expiry is allowed.
        timers.Kill(id);
    });
    timers.Set(7, 0);
    QElapsedTimer waited;
    waited.start();
    // The handler runs from Qt's event processing, so the loop pumps events, for about 5 seconds
    // at most.
    while (fired.empty() && waited.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    ASSERT_EQ(fired, std::vector<UINT>{7});
    EXPECT_FALSE(timers.IsRunning(7));
}
