// SPDX-License-Identifier: MIT
#include "CardHostProxy.h"

#include "CardModule.h"
#include "CCSetIntent.h"
#include "ControlCenterLog.h"
#include "ControlCenterSignal.h"
#include "ModuleFileCheck.h"
#include "Reply.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QMetaObject>
#include <QThread>

#include <atomic>
#include <chrono>
#include <condition_variable>

#include <dlfcn.h>

// Defined when the cards are linked into the same program (tests and tools);
// the plug-in module has no cards of its own and opens the cards module.
extern "C" QWidget *vestraControlCenterCreateCardHost(CardPageOpener opener) __attribute__((weak));

namespace {

const char cardsModuleVariable[] = "VESTRA_CONTROL_CENTER_CARDS_MODULE";

// "control-center/libcontrol-center-cards.so" in the folder the plug-in was
// loaded from, unless VESTRA_CONTROL_CENTER_CARDS_MODULE names another file.
QString cardsModulePath()
{
    const QString given = qEnvironmentVariable(cardsModuleVariable);
    if (!given.isEmpty())
        return given;
    Dl_info info;
    if (dladdr(reinterpret_cast<void *>(&cardsModulePath), &info) == 0 || !info.dli_fname)
        return QString();
    return QDir(QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absolutePath())
            .filePath(QStringLiteral("control-center/libcontrol-center-cards.so"));
}

// Opened once per process, on the GUI thread, and kept to the end of the
// process: the frames it made belong to the host.
CardHostFactory loadCardsModule()
{
    if (vestraControlCenterCreateCardHost)
        return vestraControlCenterCreateCardHost;
    const QString path = cardsModulePath();
    // A file cut short, a FIFO or a folder is refused before the loader maps
    // it (and dies of SIGBUS or waits for ever).
    QString unusable;
    if (!ModuleFileCheck::isLoadable(path, unusable)) {
        qCCritical(lcCards).noquote() << "Cannot load the cards module " + path + " (" + unusable
                        + "), replies carry no cards";
        return nullptr;
    }
    QLibrary module(path);
    module.setLoadHints(QLibrary::PreventUnloadHint);
    if (!module.load()) {
        qCCritical(lcCards).noquote() << "Cannot load the cards module " + path + " (" + module.errorString()
                        + "), replies carry no cards";
        return nullptr;
    }
    const auto factory = reinterpret_cast<CardHostFactory>(module.resolve(CONTROL_CENTER_CARD_HOST_FACTORY));
    if (!factory)
        qCCritical(lcCards).noquote() << "The cards module " + path + " has no entry point "
                        + QLatin1String(CONTROL_CENTER_CARD_HOST_FACTORY) + ", replies carry no cards";
    return factory;
}

} // namespace

// One card asked for from another thread than the GUI thread. The GUI thread
// sets `started` when it picks the job up and `done` (after `started`) when
// the frame is made; the asking thread waits for each in turn. When it gives
// up it sets `abandoned`, and a job that runs (or finishes) after that keeps
// nothing.
struct CardJob
{
    QString actionType;
    QString actionPageMapId;
    std::mutex mutex;
    std::condition_variable finished;
    bool started = false;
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

QWidget *CardHostProxy::cardHost() const
{
    return builtHost.get();
}

QWidget *CardHostProxy::lastFrame() const
{
    QWidget *frame = nullptr;
    if (builtHost)
        QMetaObject::invokeMethod(builtHost.get(), "lastFrame", Qt::DirectConnection, Q_RETURN_ARG(QWidget *, frame));
    return frame;
}

void CardHostProxy::buildWith(QWidget *cards, const QString &actionType,
                              const QString &actionPageMapId, Reply *reply)
{
    if (!cards)
        return;
    // The card host's code is in the cards module: it is reached through its
    // meta-object, which needs no symbol of the module here.
    QMetaObject::invokeMethod(cards, "actionSignalType", Qt::DirectConnection, Q_ARG(QString, actionType),
                              Q_ARG(QString, actionPageMapId), Q_ARG(Reply *, reply));
}

void CardHostProxy::abandonCardHost()
{
    builtHost.release();
}

QWidget *CardHostProxy::host()
{
    if (!builtHost) {
        static const CardHostFactory factory = loadCardsModule();
        if (factory)
            builtHost.reset(factory(&CCSetIntent::showControlCenterModulePage));
        // Said once for the process, not once per card.
        static std::atomic<bool> told{false};
        if (factory && !builtHost && !told.exchange(true))
            qCCritical(lcCards).noquote() << "The cards module " + cardsModulePath() + " made no card host ("
                            + QLatin1String(CONTROL_CENTER_CARD_HOST_FACTORY) + " returned null), replies carry "
                            "no cards";
    }
    return builtHost.get();
}

void CardHostProxy::actionSignalType(QString actionType, QString actionPageMapId, Reply *reply)
{
    // Without a reply there is no one to hand the frame to.
    if (!reply)
        return;

    if (QThread::currentThread() == thread()) {
        buildWith(host(), actionType, actionPageMapId, reply);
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

    // First for the GUI thread to begin the card, then for it to finish.
    std::unique_lock<std::mutex> lock(job->mutex);
    const auto waitFor = [&job, &lock](int timeoutMs, const bool &reached) {
        return job->finished.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&reached] { return reached; });
    };
    QString givenUp;
    if (!waitFor(cardBuildTimeoutMs, job->started))
        givenUp = QStringLiteral("The GUI thread did not build the card within %1 ms, the reply stays a text reply")
                          .arg(cardBuildTimeoutMs);
    else if (!waitFor(cardFinishTimeoutMs, job->done))
        givenUp = QStringLiteral("The GUI thread did not finish the card within %1 ms of beginning it, the reply "
                                 "stays a text reply")
                          .arg(cardFinishTimeoutMs);
    if (!givenUp.isEmpty()) {
        job->abandoned = true;
        lock.unlock();
        qCCritical(lcCards).noquote() << givenUp;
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
            job->started = true;
            job->finished.notify_all();
            actionType = job->actionType;
            actionPageMapId = job->actionPageMapId;
        }
        // Without the cards module the job ends with no frame: the reply
        // stays a text reply at once.
        Reply built;
        buildWith(host(), actionType, actionPageMapId, &built);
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
