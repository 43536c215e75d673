// SPDX-License-Identifier: MIT
#pragma once

#include "Reply.h"

#include <QString>
#include <QThread>

#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>

class IService;
class IServicePlugin;
class WorkerMailbox;

// Drives one service the way the assistant does when a plug-in asks for a
// thread of its own: the service is created on the GUI thread, moved to a
// worker thread, and service() and getServiceReply() run there.
class WorkerThreadHost
{
public:
    struct Answer
    {
        int result = 0;
        Reply reply;
        // The address getServiceReply() returned.
        const Reply *replyAddress = nullptr;
    };

    explicit WorkerThreadHost(IServicePlugin *plugin);
    // Stops the worker, then releases the service on the calling thread.
    ~WorkerThreadHost();

    WorkerThreadHost(const WorkerThreadHost &) = delete;
    WorkerThreadHost &operator=(const WorkerThreadHost &) = delete;

    // Hands the request to the worker and returns at once; the GUI thread
    // may run its event loop meanwhile, or not.
    std::future<Answer> post(const QString &request, int replyRequests = 1);
    // Hands the request to the worker and runs the GUI thread's event loop
    // until the answer is there.
    Answer ask(const QString &request, int replyRequests = 1);

    // Runs the calling thread's event loop until `answer` is ready.
    static Answer await(std::future<Answer> &answer);

    IService *service() const { return hosted; }
    QThread *thread() { return &worker; }

private:
    IServicePlugin *plugin;
    IService *hosted = nullptr;
    QThread worker;
    // Lives on the worker and runs what post() queued; the jobs go through
    // a lock of ours, so that thread checkers see the hand-over.
    std::unique_ptr<WorkerMailbox> mailbox;
};
