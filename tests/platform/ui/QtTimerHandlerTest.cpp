/*
 * Fires a window-less timer through the global timer handler on Qt's event loop until its own
 * callback kills it on the second firing.
 */
#include "platform/ui/QtTimerHandler.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>

TEST(QtTimerHandlerTest, AWindowLessTimerFiresOnTheEventLoopUntilItKillsItself)
{
    CQtTimerHandler handler;
    AfxSetTimerHandler(&handler);
    int fired = 0;
    UINT id = 0;
    id = AfxSetTimer(20109224, 0, [&] {
        if (++fired == 2)
            AfxKillTimer(id);
    });
    ASSERT_NE(id, 0u);
    QElapsedTimer waited;
    waited.start();
    while (AfxIsTimerSet(id) && waited.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    // One more pass gives a killed timer the chance to fire wrongly a third time.
    QCoreApplication::processEvents();
    EXPECT_EQ(fired, 2);
    EXPECT_FALSE(AfxIsTimerSet(id));
    AfxSetTimerHandler(nullptr);
}
