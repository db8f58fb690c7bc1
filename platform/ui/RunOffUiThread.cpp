#include "platform/ui/RunOffUiThread.h"

#include <QEventLoop>
#include <QThread>

#include <memory>

void RunOffUiThread(const std::function<void()>& work)
{
    QEventLoop loop;
    const std::unique_ptr<QThread> thread(QThread::create(work));
    // Queued: the loop quits on this thread, also when the work ends before
    // the loop starts.
    QObject::connect(thread.get(), &QThread::finished, &loop, &QEventLoop::quit, Qt::QueuedConnection);
    thread->start();
    loop.exec();
    // The loop also ends when the program quits; the work still ends first.
    thread->wait();
}
