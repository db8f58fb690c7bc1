/*
 * Checks the timer functions, which work through one handler shared by the whole process. A
 * ManualTimers object supplies that handler while it lives, and its steps fire the running timers
 * without waiting for real time. Callbacks record their calls in locals captured by reference.
 */
#include "platform/afx/TimerService.h"
#include "tests/support/ManualTimers.h"

#include <gtest/gtest.h>

#include <vector>

TEST(TimerService, WithoutHandlerNoTimerStarts)
{
    // The handler is global, so this holds only if no earlier test left one installed.
    ASSERT_EQ(AfxGetTimerHandler(), nullptr);
    int calls = 0;
    // Id 0 means no timer was started, so killing or firing 0 does nothing.
    EXPECT_EQ(AfxSetTimer(5, 1000, [&] { ++calls; }), 0u);
    EXPECT_FALSE(AfxKillTimer(0));
    AfxFireTimer(0);
    EXPECT_EQ(calls, 0);
}

TEST(TimerService, TimersGetFreeIdsAndFireUntilKilled)
{
    ManualTimers clock;
    std::vector<int> fired;
    const UINT first = AfxSetTimer(20109224, 1000, [&] { fired.push_back(1); });
    const UINT second = AfxSetTimer(20109224, 250, [&] { fired.push_back(2); });
    EXPECT_EQ(first, 1u) << "the wished id names no running timer";
    EXPECT_EQ(second, 2u);
    EXPECT_EQ(clock.Period(second), 250u);

    // A step fires each running timer once whatever its period: 1000 and 250 both fire twice here.
    clock.Step(2);
    EXPECT_EQ(fired, (std::vector<int>{1, 2, 1, 2}));

    // Naming a running timer replaces its period and callback.
    EXPECT_EQ(AfxSetTimer(first, 500, [&] { fired.push_back(3); }), first);
    EXPECT_EQ(clock.Period(first), 500u);
    EXPECT_TRUE(AfxKillTimer(second));
    EXPECT_FALSE(AfxKillTimer(second));
    EXPECT_FALSE(clock.IsRunning(second));
    fired.clear();
    clock.Step();
    AfxFireTimer(second);
    EXPECT_EQ(fired, (std::vector<int>{3}));

    // The killed id is free again.
    EXPECT_EQ(AfxSetTimer(0, 1000, [] {}), second);
}

TEST(TimerService, ACallbackMayKillItsOwnTimerAndOthers)
{
    ManualTimers clock;
    int firstCalls = 0;
    int secondCalls = 0;
    UINT second = 0;
    UINT first = 0;
    // The callback reads both ids when it fires, not when it is set, so they must be captured by
    // reference.
    first = AfxSetTimer(0, 1000, [&] {
        ++firstCalls;
        AfxKillTimer(first);
        AfxKillTimer(second);
    });
    second = AfxSetTimer(0, 1000, [&] { ++secondCalls; });
    clock.Step(3);
    EXPECT_EQ(firstCalls, 1);
    EXPECT_EQ(secondCalls, 0) << "killed before its turn in the same step";
    EXPECT_EQ(clock.RunningCount(), 0u);
    EXPECT_FALSE(AfxIsTimerSet(first));
}

TEST(TimerService, RemovingTheHandlerStopsEveryTimer)
{
    std::size_t runningBefore = 0;
    UINT id = 0;
    {
        ManualTimers clock;
        id = AfxSetTimer(0, 1000, [] {});
        runningBefore = clock.RunningCount();
    }
    EXPECT_EQ(runningBefore, 1u);
    EXPECT_FALSE(AfxIsTimerSet(id));
}
