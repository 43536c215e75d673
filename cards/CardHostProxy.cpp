#include "CardHostProxy.h"

#include "ControlCenterPluginSetWidget.h"
#include "ControlCenterPluginWidget.h"
#include "ControlCenterSignal.h"
#include "Reply.h"

#include <QDebug>
#include <QMetaObject>
#include <QThread>

#include <chrono>
#include <condition_variable>

// One card asked for from another thread than the GUI thread. The asking
// thread waits for `done`; when it gives up it sets `abandoned`, and a job
// that runs (or finishes) after that keeps nothing.
struct CardJob
{
    QString actionType;
    QString actionPageMapId;
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
    bool abandoned = false;
    Reply built;
};

CardHostProxy::CardHostProxy(QObject *parent)
    : QObject(parent)
{
    connect(ControlCenterSignal::getInstance(), &ControlCenterSignal::actionSignalType, this,
            &CardHostProxy::actionSignalType, Qt::DirectConnection);
}

CardHostProxy::~CardHostProxy() = default;

ControlCenterPluginWidget *CardHostProxy::cardHost() const
{
    return builtHost.get();
}

ControlCenterPluginSetWidget *CardHostProxy::lastFrame() const
{
    return builtHost ? builtHost->lastFrame() : nullptr;
}

void CardHostProxy::abandonCardHost()
{
    builtHost.release();
}

ControlCenterPluginWidget *CardHostProxy::host()
{
    if (!builtHost)
        builtHost.reset(new ControlCenterPluginWidget(nullptr));
    return builtHost.get();
}

void CardHostProxy::actionSignalType(QString actionType, QString actionPageMapId, Reply *reply)
{
    // Without a reply there is no one to hand the frame to.
    if (!reply)
        return;

    if (QThread::currentThread() == thread()) {
        host()->actionSignalType(actionType, actionPageMapId, reply);
        return;
    }

    // Asked on a request thread: the GUI thread builds the frame.
    auto job = std::make_shared<CardJob>();
    job->actionType = actionType;
    job->actionPageMapId = actionPageMapId;
    {
        std::lock_guard<std::mutex> lock(waitingCardsMutex);
        waitingCards.push_back(job);
    }
    QMetaObject::invokeMethod(this, "buildWaitingCards", Qt::QueuedConnection);

    std::unique_lock<std::mutex> lock(job->mutex);
    if (!job->finished.wait_for(lock, std::chrono::milliseconds(cardBuildTimeoutMs), [&job] { return job->done; })) {
        job->abandoned = true;
        lock.unlock();
        qCritical().noquote() << QStringLiteral("The GUI thread did not build the card within %1 ms, the reply stays a "
                                                "text reply")
                                         .arg(cardBuildTimeoutMs);
        return;
    }
    if (job->built.widget) {
        reply->widget = job->built.widget;
        reply->messageType = job->built.messageType;
    }
}

void CardHostProxy::buildWaitingCards()
{
    for (;;) {
        std::shared_ptr<CardJob> job;
        {
            std::lock_guard<std::mutex> lock(waitingCardsMutex);
            if (waitingCards.empty())
                return;
            job = waitingCards.front();
            waitingCards.pop_front();
        }
        QString actionType;
        QString actionPageMapId;
        {
            std::lock_guard<std::mutex> lock(job->mutex);
            if (job->abandoned)
                continue;
            actionType = job->actionType;
            actionPageMapId = job->actionPageMapId;
        }
        Reply built;
        host()->actionSignalType(actionType, actionPageMapId, &built);
        std::unique_ptr<QWidget> frame(built.widget);
        std::lock_guard<std::mutex> lock(job->mutex);
        // The asking thread gave up while the frame was being built: the
        // frame is deleted here, on its own thread.
        if (job->abandoned)
            continue;
        job->built = built;
        frame.release();
        job->done = true;
        job->finished.notify_all();
    }
}
