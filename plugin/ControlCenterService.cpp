#include "ControlCenterService.h"

#include "ControlCenterSignal.h"
#include "IIntentFactory.h"
#include "IReplyableIntent.h"
#include "SemanticParser.h"

#include <QDebug>

#include <memory>

namespace {
const int textMessage = 3;
const int cardMessage = 11;
const int noFactory = -20;
const int unsupportedIntent = -21;
const int unsupportedPhrasing = -24;
const int unparsable = -100;
const QString unsupportedIntentText = QStringLiteral("对不起，暂不支持该功能。");
const QString unsupportedPhrasingText = QStringLiteral("对不起，暂不支持该说法。");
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
    // A request that does not reach the set intent must not bring back the
    // card of an earlier one.
    ControlCenterSignal *relay = ControlCenterSignal::getInstance();
    relay->actionType.clear();
    relay->actionPageMapId.clear();

    if (!factory) {
        qCritical().noquote() << "This service cannot do anything.";
        return noFactory;
    }

    SemanticParser parser;
    if (!parser.parse(SemanticParser::extractSemantic(request))) {
        qDebug().noquote() << "Parse the semantic json error:" + request;
        return unparsable;
    }

    int result;
    if (parser.intents.isEmpty()) {
        reply.update(unsupportedIntent, unsupportedIntentText, textMessage);
        result = unsupportedIntent;
    } else {
        result = handleIntent(parser.intents.first());
    }
    if (result != 0)
        qCritical().noquote() << "Handle specify intent failed: " + QString::number(result);
    return result;
}

int ControlCenterService::handleIntent(const CloudIntent &intent)
{
    std::unique_ptr<IBusinessIntent> handler(factory->createIntent(intent.intent));
    if (!handler) {
        qCritical().noquote() << "Unsupport this intent: " + intent.intent;
        reply.update(unsupportedIntent, unsupportedIntentText, textMessage);
        return unsupportedIntent;
    }

    const int status = handler->action(intent);
    if (status == unsupportedPhrasing) {
        reply.update(unsupportedPhrasing, unsupportedPhrasingText, textMessage);
        return unsupportedPhrasing;
    }
    if (auto *replyable = dynamic_cast<IReplyableIntent *>(handler.get()))
        reply = *replyable->getReply();
    return 0;
}

Reply *ControlCenterService::getServiceReply()
{
    ControlCenterSignal *relay = ControlCenterSignal::getInstance();
    const QString actionType = relay->actionType;
    const QString actionPageMapId = relay->actionPageMapId;
    if (!actionType.isEmpty())
        emit relay->actionSignalType(actionType, actionPageMapId, &reply);
    return &reply;
}
