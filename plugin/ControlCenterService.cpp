// SPDX-License-Identifier: MIT
#include "ControlCenterService.h"

#include "ControlCenterLog.h"
#include "ControlCenterSignal.h"
#include "IIntentFactory.h"
#include "IReplyableIntent.h"
#include "LogExcerpt.h"
#include "ReplyCodes.h"
#include "SemanticParser.h"

#include <QDebug>
#include <QMutex>
#include <QMutexLocker>

#include <memory>

namespace {
const int textMessage = 3;
const int cardMessage = 11;
const QString unsupportedIntentText = QStringLiteral("对不起，暂不支持该功能。");
const QString unsupportedPhrasingText = QStringLiteral("对不起，暂不支持该说法。");

// The card relay's two fields are shared by every service of the process,
// and services may run on different host threads. A handler writes them at
// the end of its action and the service takes them right after; this lock
// keeps that write-and-take of one request apart from every other's.
QMutex &relayLock()
{
    static QMutex lock;
    return lock;
}
}

ControlCenterService::ControlCenterService(const QString &serviceName, IIntentFactory *intentFactory,
                                           ServicePriority servicePriority)
    : IService(nullptr)
    , name(serviceName)
    , factory(intentFactory)
    , priority(servicePriority)
{
}

QString ControlCenterService::serviceName()
{
    return name;
}

ServicePriority ControlCenterService::servicePriority()
{
    return priority;
}

bool ControlCenterService::canHandle(const QString &serviceName)
{
    return serviceName == name;
}

int ControlCenterService::service(const QString &request)
{
    // The card of the previous reply belongs to the host now and may already
    // be gone: never hand the same pointer out again.
    reply.widget = nullptr;
    if (reply.messageType == cardMessage)
        reply.messageType = textMessage;
    // Each request gets the card of its own handler or none at all.
    pendingCardType.clear();
    pendingPageMapId.clear();

    if (!factory) {
        qCCritical(lcPlugin).noquote() << "This service cannot do anything.";
        return ReplyCode::NoFactory;
    }

    SemanticParser parser;
    if (!parser.parse(SemanticParser::extractSemantic(request))) {
        // A request may be megabytes long: the log gets its beginning.
        qCDebug(lcPlugin).noquote() << "Parse the semantic json error:" + logExcerpt(request);
        return ReplyCode::Unparsable;
    }

    int result;
    if (parser.intents.isEmpty()) {
        reply.update(ReplyCode::UnsupportedIntent, unsupportedIntentText, textMessage);
        result = ReplyCode::UnsupportedIntent;
    } else {
        QMutexLocker locker(&relayLock());
        ControlCenterSignal *relay = ControlCenterSignal::getInstance();
        relay->actionType.clear();
        relay->actionPageMapId.clear();
        result = handleIntent(parser.intents.first());
        pendingCardType = relay->actionType;
        pendingPageMapId = relay->actionPageMapId;
        relay->actionType.clear();
        relay->actionPageMapId.clear();
    }
    if (result != 0)
        qCCritical(lcPlugin).noquote() << "Handle specify intent failed: " + QString::number(result);
    return result;
}

int ControlCenterService::handleIntent(const CloudIntent &intent)
{
    std::unique_ptr<IBusinessIntent> handler(factory->createIntent(intent.intent));
    if (!handler) {
        qCCritical(lcPlugin).noquote() << "Unsupport this intent: " + logExcerpt(intent.intent);
        reply.update(ReplyCode::UnsupportedIntent, unsupportedIntentText, textMessage);
        return ReplyCode::UnsupportedIntent;
    }

    const int status = handler->action(intent);
    if (status == ReplyCode::UnsupportedPhrasing) {
        reply.update(ReplyCode::UnsupportedPhrasing, unsupportedPhrasingText, textMessage);
        return ReplyCode::UnsupportedPhrasing;
    }
    if (auto *replyable = dynamic_cast<IReplyableIntent *>(handler.get()))
        reply = *replyable->getReply();
    return 0;
}

Reply *ControlCenterService::getServiceReply()
{
    // One card per request: asking again for the same reply hands out the
    // same frame instead of building another one.
    if (!pendingCardType.isEmpty()) {
        const QString actionType = pendingCardType;
        const QString actionPageMapId = pendingPageMapId;
        pendingCardType.clear();
        pendingPageMapId.clear();
        emit ControlCenterSignal::getInstance()->actionSignalType(actionType, actionPageMapId, &reply);
    }
    return &reply;
}
