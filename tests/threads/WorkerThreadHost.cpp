// SPDX-License-Identifier: MIT
#include "WorkerThreadHost.h"

#include "IService.h"
#include "IServicePlugin.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QObject>

#include <chrono>

// Jobs for the worker thread, run by its event loop in the order posted.
class WorkerMailbox : public QObject
{
    Q_OBJECT
public:
    // Appends the job under the lock, then queues one call to runPending on the mailbox's thread.
    // Because runPending drains the whole deque, a later queued call can find it empty and return
    // at once, while jobs still run in the order they were posted.
    void post(std::function<void()> job)
    {
        {
            std::lock_guard<std::mutex> lock(mutex);
            jobs.push_back(std::move(job));
        }
        // The call is queued to the event loop of the thread the mailbox lives on (the worker once
        // moved), and it is found by name, so runPending has to stay a slot.
        QMetaObject::invokeMethod(this, "runPending", Qt::QueuedConnection);
    }

private Q_SLOTS:
    void runPending()
    {
        for (;;) {
            std::function<void()> job;
            {
                std::lock_guard<std::mutex> lock(mutex);
                if (jobs.empty())
                    return;
                // The job is moved out and the lock is dropped before it runs, so a job that posts
                // another job does not block on the mutex.
                job = std::move(jobs.front());
                jobs.pop_front();
            }
            job();
        }
    }

private:
    std::mutex mutex;
    std::deque<std::function<void()>> jobs;
};

WorkerThreadHost::WorkerThreadHost(IServicePlugin *servicePlugin)
    : plugin(servicePlugin)
    , mailbox(std::make_unique<WorkerMailbox>())
{
    // The service is created on the constructing thread and then moved, so tests can compare its
    // thread() with the worker's; if creation fails, only the mailbox moves.
    hosted = plugin->createService(QStringLiteral("controlCenter"));
    worker.start();
    mailbox->moveToThread(&worker);
    if (hosted)
        hosted->moveToThread(&worker);
}

WorkerThreadHost::~WorkerThreadHost()
{
    // The worker is stopped and joined before the mailbox is destroyed and the service released,
    // so no job can still be running against either.
    worker.quit();
    worker.wait();
    mailbox.reset();
    if (hosted)
        plugin->releaseService(hosted);
}

std::future<WorkerThreadHost::Answer> WorkerThreadHost::post(const QString &request, int replyRequests)
{
    // The promise is held through a shared_ptr because a lambda capturing a move-only std::promise
    // could not be stored in a copyable std::function.
    auto promise = std::make_shared<std::promise<Answer>>();
    std::future<Answer> answer = promise->get_future();
    IService *target = hosted;
    mailbox->post([target, request, replyRequests, promise]() {
        Answer result;
        result.result = target->service(request);
        // getServiceReply is called replyRequests times and only the last address is kept; with 3,
        // the third call's address is reported.
        for (int i = 0; i < replyRequests; ++i)
            result.replyAddress = target->getServiceReply();
        // The reply is copied out, so the Answer keeps its values after the service hands out
        // later replies.
        result.reply = *result.replyAddress;
        promise->set_value(result);
    });
    return answer;
}

WorkerThreadHost::Answer WorkerThreadHost::ask(const QString &request, int replyRequests)
{
    std::future<Answer> answer = post(request, replyRequests);
    return await(answer);
}

WorkerThreadHost::Answer WorkerThreadHost::await(std::future<Answer> &answer)
{
    // Polls every 1 ms and runs up to 5 ms of this thread's events between polls, so work the
    // worker hands to this thread's event loop can run while the answer is awaited.
    while (answer.wait_for(std::chrono::milliseconds(1)) != std::future_status::ready)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return answer.get();
}

#include "WorkerThreadHost.moc"
