// SPDX-License-Identifier: MIT
#include "RequestFuzzHarness.h"

#include "CCSetIntent.h"
#include "ControlCenterAbility.h"
#include "ControlCenterPlugin.h"
#include "IService.h"
#include "JsonReader.h"
#include "SemanticParser.h"
#include "SimulatedControlCenter.h"

#include <QJsonObject>
#include <QWidget>

namespace {
const int cardMessage = 11;
const QString unsupportedIntentText = QStringLiteral("对不起，暂不支持该功能。");
const QString unsupportedPhrasingText = QStringLiteral("对不起，暂不支持该说法。");
// More than the longest reply text has of its own (its words and the
// simulated system's default information texts), without what it quotes.
const int ownTextAllowance = 128;
const QString tiaoSpoken = QStringLiteral("调[=tiao2]");
const int tiaoMarkLength = QStringLiteral("[=tiao2]").size();

QString describe(const Reply &reply)
{
    return QStringLiteral("code %1, text \"%2\", messageType %3, widget %4")
        .arg(reply.code.toString(), reply.displayText.toString())
        .arg(reply.messageType)
        .arg(reply.widget ? QStringLiteral("set") : QStringLiteral("null"));
}

// A reported value ("…为：VALUE。") that is empty or only spaces.
bool hasEmptyValue(const QString &text)
{
    const QChar colon(0xFF1A); // "："
    for (int at = text.indexOf(colon); at >= 0; at = text.indexOf(colon, at + 1)) {
        int end = at + 1;
        while (end < text.size() && text.at(end).isSpace())
            ++end;
        if (end == text.size() || text.at(end) == QChar(0x3002)) // "。"
            return true;
    }
    return false;
}

// What must hold for the texts of the reply to any request that parsed: it
// has a text to show and a text to speak, whatever the system answered. No
// text holds more than the reply's own words and what the request and the
// system's state gave it (each spoken value is put in once; the speech text
// may add a pronunciation mark after each "调"). A code-0 reply names the
// spoken device and object, quotes them as they were spoken, and any value it
// reports (after "：") is there.
QString checkTexts(const Reply &reply, const QString &request, const QByteArray &state)
{
    const QString shown = reply.displayText.toString();
    const QString speech = reply.ttsText.toString();
    if (shown.isEmpty() || speech.isEmpty())
        return QStringLiteral("a reply without a text to show or to speak: ") + describe(reply);
    const int inputs = request.size() + QString::fromUtf8(state).size();
    if (shown.size() > ownTextAllowance + inputs)
        return QStringLiteral("a reply text of %1 characters from %2 characters of input").arg(shown.size()).arg(inputs);
    if (speech.size() - tiaoMarkLength * speech.count(tiaoSpoken) > ownTextAllowance + inputs)
        return QStringLiteral("a speech text of %1 characters from %2 characters of input").arg(speech.size()).arg(inputs);
    if (reply.code != QVariant(0))
        return QString();
    if (hasEmptyValue(shown))
        return QStringLiteral("a code-0 reply with an empty value: ") + shown.left(200);

    SemanticParser parser;
    if (!parser.parse(SemanticParser::extractSemantic(request)) || parser.intents.isEmpty())
        return QStringLiteral("a reply with code 0 to a request that does not parse");
    const CloudIntent &intent = parser.intents.first();
    QString device;
    QString object;
    intent.getValueOnlyByName(QStringLiteral("device"), device);
    intent.getValueOnlyByName(QStringLiteral("object"), object);
    QString named = device + object;
    // The query intent says "CPU" where "cpu" was spoken.
    QString queryNamed = device + QString(object).replace(QStringLiteral("cpu"), QStringLiteral("CPU"));
    const bool isQuery = intent.intent == QLatin1String("QUERY") || intent.intent == QLatin1String("ADD");
    if (!shown.contains(named) && !(isQuery && shown.contains(queryNamed)))
        return QStringLiteral("a code-0 reply that does not quote the spoken device and object: ")
            + shown.left(200);
    return QString();
}

}

RequestFuzzHarness::RequestFuzzHarness(const QString &xdgConfigHome)
{
    CCSetIntent::settleDelayMicroseconds = 0;
    qputenv("VESTRA_ABILITY_BACKEND", "simulated");
    qunsetenv("VESTRA_ABILITY_STATE");
    qputenv("XDG_CONFIG_HOME", xdgConfigHome.toLocal8Bit());
    plugin = std::make_unique<ControlCenterPlugin>();
    plugin->init();
    service = plugin->createService(QStringLiteral("controlCenter"));
}

RequestFuzzHarness::~RequestFuzzHarness()
{
    plugin->releaseService(service);
    plugin->uninit();
}

QByteArray RequestFuzzHarness::stateMarker()
{
    return QByteArrayLiteral("\n--state--\n");
}

QString RequestFuzzHarness::run(const QByteArray &input)
{
    if (!service)
        return QStringLiteral("the plug-in created no service");

    QByteArray request = input;
    QJsonObject state;
    const int marker = input.indexOf(stateMarker());
    if (marker >= 0) {
        request = input.left(marker);
        state = JsonReader::read(input.mid(marker + stateMarker().size())).object();
    }
    // Brought into the schema there.
    SimulatedControlCenter::setProcessState(state);

    const int liveBefore = ControlCenterAbility::liveObjects();
    result = service->service(QString::fromUtf8(request));
    if (ControlCenterAbility::liveObjects() != liveBefore)
        return QStringLiteral("service() left %1 ability objects alive")
            .arg(ControlCenterAbility::liveObjects() - liveBefore);
    switch (result) {
    case 0:
    case -21:
    case -24:
    case -100:
        break;
    default:
        return QStringLiteral("service() returned %1").arg(result);
    }

    Reply *reply = service->getServiceReply();
    // The host deletes the card once it is done with it.
    std::unique_ptr<QWidget> card(reply ? reply->widget : nullptr);
    if (!reply)
        return QStringLiteral("getServiceReply() returned null");
    if (replyAddress && reply != replyAddress)
        return QStringLiteral("the reply moved between requests");
    replyAddress = reply;
    if (ControlCenterAbility::liveObjects() != liveBefore)
        return QStringLiteral("getServiceReply() left ability objects alive");
    if ((reply->messageType == cardMessage) != (reply->widget != nullptr))
        return QStringLiteral("card and message type disagree: ") + describe(*reply);

    QString fault;
    switch (result) {
    case -100:
        if (reply->code != previous.code || reply->displayText != previous.displayText
            || reply->ttsText != previous.ttsText || reply->widget)
            fault = QStringLiteral("an unparsable request changed the reply: ") + describe(*reply);
        break;
    case -21:
        if (reply->code != QVariant(-21) || reply->displayText != QVariant(unsupportedIntentText)
            || reply->ttsText != QVariant(unsupportedIntentText))
            fault = QStringLiteral("wrong reply for an unsupported intent: ") + describe(*reply);
        break;
    case -24:
        if (reply->code != QVariant(-24) || reply->displayText != QVariant(unsupportedPhrasingText))
            fault = QStringLiteral("wrong reply for an unsupported phrasing: ") + describe(*reply);
        break;
    default:
        if (!reply->code.canConvert<int>())
            fault = QStringLiteral("the handler left no code: ") + describe(*reply);
        break;
    }

    // An unparsable request leaves the reply of the one before, checked then.
    if (fault.isEmpty() && result != -100)
        fault = checkTexts(*reply, QString::fromUtf8(request), input.mid(request.size()));

    previous = *reply;
    previous.widget = nullptr;
    card.reset();
    if (fault.isEmpty() && ControlCenterAbility::liveObjects() != liveBefore)
        fault = QStringLiteral("deleting the card left ability objects alive");
    return fault;
}
