// SPDX-License-Identifier: MIT
#include "IntentHarness.h"

#include "CCSetIntent.h"
#include "ConfigManager.h"
#include "ControlCenterAbility.h"
#include "ControlCenterIntentFactory.h"
#include "ControlCenterSignal.h"

#include <QFile>
#include <QJsonDocument>
#include <QtMath>

namespace {
// Returns an empty object when the file cannot be opened or does not hold a JSON object.
QJsonObject readJsonFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QJsonObject();
    return QJsonDocument::fromJson(file.readAll()).object();
}

bool writeJsonFile(const QString &path, const QJsonObject &object)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    // Any write of at least one byte counts as success.
    return file.write(QJsonDocument(object).toJson()) > 0;
}
} // namespace

// Copies the relay's action type and page key right after the base class handles the intent, so
// runText can return them with this request's outcome.
int RelayWatchingService::handleIntent(const CloudIntent &intent)
{
    const int result = ControlCenterService::handleIntent(intent);
    const ControlCenterSignal *relay = ControlCenterSignal::getInstance();
    cardType = relay->actionType;
    pageKey = relay->actionPageMapId;
    return result;
}

IntentHarness::IntentHarness()
    : service(QStringLiteral("controlCenter"), ControlCenterIntentFactory::instance(), ServicePriorityNormal)
{
    // Without a temporary directory, ready stays false and start returns null.
    if (!directory.isValid())
        return;
    stateFile = directory.filePath(QStringLiteral("state.json"));
    // The state file path goes into the environment before the config is read and before any
    // request runs.
    qputenv("VESTRA_ABILITY_STATE", QFile::encodeName(stateFile));

    ConfigManager *config = ConfigManager::instance();
    // ConfigManager is a shared instance, so entries left from an earlier harness are cleared
    // before the test config is read.
    config->entries.clear();
    ready = config->init(configHome() + QStringLiteral("/vestra-aiassistant-plugins/control-center-plugin.json"));
}

bool IntentHarness::isReady() const
{
    return ready;
}

IntentOutcome IntentHarness::run(const QString &intentName, const QJsonArray &slotList,
                                 const QJsonObject &startChanges)
{
    return runText(requestText(intentName, slotList), startChanges);
}

QString IntentHarness::requestText(const QString &intentName, const QJsonArray &slotList)
{
    const QJsonObject item{{QStringLiteral("intent"), intentName}, {QStringLiteral("slots"), slotList}};
    const QJsonObject request{
        {QStringLiteral("intent"), QJsonObject{{QStringLiteral("semantic"), QJsonArray{item}}}}};
    return QString::fromUtf8(QJsonDocument(request).toJson(QJsonDocument::Compact));
}

IntentOutcome IntentHarness::runText(const QString &request, const QJsonObject &startChanges)
{
    IntentOutcome outcome;
    // Rewrites the whole state file on each run from baseState plus this run's changes, so runs do
    // not leak into each other. If the write fails, the outcome keeps its default values.
    if (!writeJsonFile(stateFile, overlay(baseState(), startChanges)))
        return outcome;

    // liveBefore and liveAfter bracket the request, so a test can check that objects made for it
    // were freed.
    outcome.liveBefore = ControlCenterAbility::liveObjects();
    // Cleared so that a request which never reaches handleIntent reports empty values, not those
    // of the previous run.
    service.cardType.clear();
    service.pageKey.clear();
    outcome.result = service.service(request);
    outcome.cardType = service.cardType;
    outcome.pageKey = service.pageKey;
    const Reply *reply = service.getServiceReply();
    outcome.liveAfter = ControlCenterAbility::liveObjects();

    outcome.code = reply->code;
    outcome.displayText = reply->displayText;
    outcome.ttsText = reply->ttsText;
    outcome.messageType = reply->messageType;
    outcome.state = readJsonFile(stateFile);
    // take removes "calls" from state, so a test can compare the state and the list of operations
    // separately.
    outcome.calls = outcome.state.take(QStringLiteral("calls")).toArray();
    return outcome;
}

QJsonObject IntentHarness::baseState()
{
    // Speaker and microphone start with the same settings: volume 0.5 on a 0 to 1 range, not
    // muted.
    const QJsonObject device{{QStringLiteral("volume"), 0.5},
                             {QStringLiteral("mute"), false},
                             {QStringLiteral("min"), 0.0},
                             {QStringLiteral("max"), 1.0}};
    return {{QStringLiteral("speaker"), device},
            {QStringLiteral("microphone"), device},
            {QStringLiteral("brightness"),
             QJsonObject{{QStringLiteral("min"), 0.1},
                         {QStringLiteral("max"), 1.0},
                         {QStringLiteral("levels"), QJsonObject{{QStringLiteral("eDP-1"), 0.8}}},
                         {QStringLiteral("names"), QJsonArray{QStringLiteral("eDP-1")}}}},
            {QStringLiteral("wifi"), false},
            {QStringLiteral("bluetooth"), true},
            {QStringLiteral("powerSaver"), false},
            {QStringLiteral("capsLock"), false},
            {QStringLiteral("naturalScrolling"), true},
            {QStringLiteral("info"),
             QJsonObject{{QStringLiteral("CPU"), QStringLiteral("测试处理器 T4")},
                         {QStringLiteral("RAM"), QStringLiteral("8GB")},
                         {QStringLiteral("disk"), QStringLiteral("256GB")},
                         {QStringLiteral("systemVersion"), QStringLiteral("测试版 1.2")},
                         {QStringLiteral("systemType"), QStringLiteral("32位")},
                         {QStringLiteral("kernelVersion"), QStringLiteral("5.10.0-test")}}},
            {QStringLiteral("fail"), QJsonObject()},
            {QStringLiteral("calls"), QJsonArray()}};
}

// Merges recursively: where both sides hold an object the merge goes key by key, and any other
// value replaces. Example: a base speaker of {volume 0.5, mute false, ...} with changes {speaker:
// {mute: true}} keeps volume 0.5 and sets mute to true.
QJsonObject IntentHarness::overlay(const QJsonObject &object, const QJsonObject &changes)
{
    QJsonObject result = object;
    for (auto it = changes.begin(); it != changes.end(); ++it) {
        const QJsonValue current = result.value(it.key());
        if (current.isObject() && it.value().isObject())
            result.insert(it.key(), overlay(current.toObject(), it.value().toObject()));
        else
            result.insert(it.key(), it.value());
    }
    return result;
}

// Returns a message for the first mismatch with its path, or an empty string when the values
// agree. Numbers match within 1e-9, objects need the same set of keys, and arrays need the same
// length and are compared by index. Example: "/speaker/volume: 0.5 expected, 0.7 found".
QString IntentHarness::difference(const QJsonValue &expected, const QJsonValue &actual, const QString &path)
{
    const QString where = path.isEmpty() ? QStringLiteral("/") : path;
    if (expected.type() != actual.type())
        return where + QStringLiteral(": different kinds of value");
    if (expected.isDouble()) {
        return qAbs(expected.toDouble() - actual.toDouble()) < 1e-9
                ? QString()
                : where + QStringLiteral(": %1 expected, %2 found").arg(expected.toDouble()).arg(actual.toDouble());
    }
    if (expected.isObject()) {
        const QJsonObject wanted = expected.toObject();
        const QJsonObject found = actual.toObject();
        if (wanted.keys() != found.keys())
            return where + QStringLiteral(": keys ") + wanted.keys().join(QLatin1Char(','))
                    + QStringLiteral(" expected, ") + found.keys().join(QLatin1Char(',')) + QStringLiteral(" found");
        for (auto it = wanted.begin(); it != wanted.end(); ++it) {
            const QString inner = difference(it.value(), found.value(it.key()), path + QLatin1Char('/') + it.key());
            if (!inner.isEmpty())
                return inner;
        }
        return QString();
    }
    if (expected.isArray()) {
        const QJsonArray wanted = expected.toArray();
        const QJsonArray found = actual.toArray();
        if (wanted.size() != found.size())
            return where + QStringLiteral(": %1 items expected, %2 found").arg(wanted.size()).arg(found.size());
        for (int i = 0; i < wanted.size(); ++i) {
            const QString inner = difference(wanted.at(i), found.at(i), path + QLatin1Char('/') + QString::number(i));
            if (!inner.isEmpty())
                return inner;
        }
        return QString();
    }
    // Other values must be exactly equal. Each is printed by wrapping it in a one-item array,
    // because QJsonDocument holds only an object or an array.
    return expected == actual ? QString()
                              : where + QStringLiteral(": ") + QString::fromUtf8(QJsonDocument(QJsonArray{expected}).toJson(QJsonDocument::Compact))
                    + QStringLiteral(" expected, ") + QString::fromUtf8(QJsonDocument(QJsonArray{actual}).toJson(QJsonDocument::Compact))
                    + QStringLiteral(" found");
}

QJsonObject IntentHarness::slot(const QString &name, const QString &spoken, const QString &normalized)
{
    return {{QStringLiteral("name"), name}, {QStringLiteral("value"), spoken}, {QStringLiteral("normValue"), normalized}};
}

QJsonObject IntentHarness::call(const QString &operation, const QJsonArray &args)
{
    return {{QStringLiteral("op"), operation}, {QStringLiteral("args"), args}};
}

QJsonObject IntentHarness::failing(const QString &operation, int status)
{
    // Meant for startChanges: overlay merges the map into the state's "fail" object, adding this
    // operation with the given status.
    return {{QStringLiteral("fail"), QJsonObject{{operation, status}}}};
}

QString IntentHarness::pageKey(const QString &target)
{
    return QStringLiteral("/controlCenter/ModulePageMapping/") + target;
}

QString IntentHarness::configHome()
{
    return QStringLiteral(INTENTS_TEST_CONFIG_HOME);
}

std::unique_ptr<IntentHarness> IntentHarness::start()
{
    // Zeroed before the harness is built, so every test made through start runs with no settle
    // delay.
    CCSetIntent::settleDelayMicroseconds = 0;
    auto harness = std::make_unique<IntentHarness>();
    if (!harness->isReady())
        return nullptr;
    return harness;
}
