// SPDX-License-Identifier: MIT
#include "ConfigManager.h"
#include "RequestFuzzHarness.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

// Every request the configuration makes possible, on a simulated system whose
// operations fail with each status the system can give: every reply has a
// text to show and a text to speak, and a success never reports an empty
// value.
namespace {

// Configuration keys that start with this prefix name a target in the rest of the key.
const QString mappingPrefix = QStringLiteral("/controlCenter/ModulePageMapping/");

// The operations of the system that answer with a status, as the simulated
// system's "fail" table names them.
const QStringList operations{
    QStringLiteral("show"),           QStringLiteral("showModule"),          QStringLiteral("showModulePage"),
    QStringLiteral("getMonitorNames"), QStringLiteral("getBrightness"),      QStringLiteral("setBrightness"),
    QStringLiteral("getMicMute"),     QStringLiteral("setMicMute"),          QStringLiteral("getMicVolume"),
    QStringLiteral("setMicVolume"),   QStringLiteral("getSpkMute"),          QStringLiteral("setSpkMute"),
    QStringLiteral("getSpkVolume"),   QStringLiteral("setSpkVolume"),        QStringLiteral("switchPowerSaver"),
    QStringLiteral("getPowerSaverEnable"), QStringLiteral("switchBluetooth"), QStringLiteral("getBluetoothEnabled"),
    QStringLiteral("switchWIFI"),     QStringLiteral("getWIFIEnabled"),      QStringLiteral("switchCapsLocker"),
    QStringLiteral("switchNaturalRolling"),
};

// Targets the intents know without a page of their own.
const QStringList informationKeys{QStringLiteral("CPU"),           QStringLiteral("RAM"),
                                  QStringLiteral("disk"),          QStringLiteral("systemVersion"),
                                  QStringLiteral("systemType"),    QStringLiteral("kernelVersion")};
// Added to the configuration's targets in initTestCase, along with informationKeys, when they are
// not mapped already.
const QStringList switchTargets{QStringLiteral("capsLocker"), QStringLiteral("naturalRolling")};

// The same word serves as the spoken value and as normValue.
QJsonObject slot(const QString &name, const QString &value)
{
    return QJsonObject{{QStringLiteral("name"), name}, {QStringLiteral("value"), value},
                       {QStringLiteral("normValue"), value}};
}

// Builds {"intent":{"semantic":[{"intent":intentName,"slots":slotList}]}} as compact UTF-8 JSON.
QByteArray requestText(const QString &intentName, const QJsonArray &slotList)
{
    const QJsonObject item{{QStringLiteral("intent"), intentName}, {QStringLiteral("slots"), slotList}};
    return QJsonDocument(QJsonObject{{QStringLiteral("intent"),
                                      QJsonObject{{QStringLiteral("semantic"), QJsonArray{item}}}}})
        .toJson(QJsonDocument::Compact);
}

// The target slots of a mapping key: "object" or "device|object".
QJsonArray targetSlots(const QString &target)
{
    // "wallpaper" gives an object slot, and "kbd|capsLocker" gives a device and an object.
    // "printer|" gives only a device, since nothing follows the bar. "|x" gives only an object,
    // and "|" gives an empty list.
    const int bar = target.indexOf(QLatin1Char('|'));
    if (bar < 0)
        return QJsonArray{slot(QStringLiteral("object"), target)};
    QJsonArray slots;
    if (bar > 0)
        slots.append(slot(QStringLiteral("device"), target.left(bar)));
    if (bar + 1 < target.size())
        slots.append(slot(QStringLiteral("object"), target.mid(bar + 1)));
    return slots;
}

// What a SET may say about a target besides naming it.
QList<QJsonArray> setInstructions()
{
    const auto insType = [](const QString &word) { return slot(QStringLiteral("insType"), word); };
    // Ten slot lists: the target alone, increase, decrease, increase by a ratio, a switch to a
    // ratio or to each of three limits, on and off.
    return {
        {},
        {insType(QStringLiteral("increase"))},
        {insType(QStringLiteral("decrease"))},
        {insType(QStringLiteral("increase")), slot(QStringLiteral("ratio"), QStringLiteral("10"))},
        {insType(QStringLiteral("switch")), slot(QStringLiteral("ratio"), QStringLiteral("30"))},
        {insType(QStringLiteral("switch")), slot(QStringLiteral("limit"), QStringLiteral("max"))},
        {insType(QStringLiteral("switch")), slot(QStringLiteral("limit"), QStringLiteral("min"))},
        {insType(QStringLiteral("switch")), slot(QStringLiteral("limit"), QStringLiteral("middle"))},
        {insType(QStringLiteral("on"))},
        {insType(QStringLiteral("off"))},
    };
}

// first is taken by value, so the caller's array stays as it was.
QJsonArray joined(QJsonArray first, const QJsonArray &second)
{
    for (const QJsonValue &value : second)
        first.append(value);
    return first;
}

} // namespace

// Builds the full request list once in initTestCase and runs all of it on every data row. Each row
// gives the simulated system a different state.
class ReplyWordingTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void everyRequest_data();
    void everyRequest();
    void cleanupTestCase();

private:
    // The plug-in logs each failure; tens of thousands of lines say nothing here.
    static void keepFatalOnly(QtMsgType type, const QMessageLogContext &context, const QString &message);

    // Handler saved in initTestCase and put back by cleanupTestCase.
    QtMessageHandler m_previousHandler = nullptr;
    std::unique_ptr<RequestFuzzHarness> m_harness;
    // Every request text, SET, QUERY and ADD on every target.
    QList<QByteArray> m_requests;
};

// Drops every message except fatal ones, which are written to stderr. Nothing is passed on to the
// previous handler.
void ReplyWordingTest::keepFatalOnly(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    Q_UNUSED(context);
    if (type == QtFatalMsg)
        fprintf(stderr, "%s\n", qPrintable(message));
}

void ReplyWordingTest::initTestCase()
{
    // Installed before the harness is built, so the harness's own logging is dropped too.
    m_previousHandler = qInstallMessageHandler(keepFatalOnly);
    m_harness = std::make_unique<RequestFuzzHarness>(QStringLiteral(CC_XDG_CONFIG_HOME));

    QStringList targets;
    const QMap<QString, QString> &entries = ConfigManager::instance()->entries;
    for (auto it = entries.begin(); it != entries.end(); ++it) {
        if (it.key().startsWith(mappingPrefix))
            targets << it.key().mid(mappingPrefix.size());
    }
    // Fewer than ten mapped targets fails the case before any request is built.
    QVERIFY2(targets.size() >= 10, "the configuration maps too few pages");
    // An extra target is added only if the configuration does not already map it, so no target is
    // tested twice.
    for (const QString &target : switchTargets + informationKeys) {
        if (!targets.contains(target))
            targets << target;
    }

    // Each intent is also sent once with no slots.
    for (const QString &intentName : {QStringLiteral("SET"), QStringLiteral("QUERY"), QStringLiteral("ADD")})
        m_requests << requestText(intentName, QJsonArray());
    // Twelve requests per target: ten SETs, a QUERY and an ADD. For example, ten mapped targets
    // with none of the eight extra ones among them give 18 targets and 3 + 12 × 18 = 219 requests.
    for (const QString &target : qAsConst(targets)) {
        for (const QJsonArray &instruction : setInstructions())
            m_requests << requestText(QStringLiteral("SET"), joined(targetSlots(target), instruction));
        m_requests << requestText(QStringLiteral("QUERY"), targetSlots(target));
        m_requests << requestText(QStringLiteral("ADD"), targetSlots(target));
    }
}

// 22 operations and 8 statuses give 8 × (22 + 1) = 184 rows after the first two, 186 rows in all.
void ReplyWordingTest::everyRequest_data()
{
    QTest::addColumn<QJsonObject>("state");

    QTest::newRow("nothing fails") << QJsonObject();
    // Each information key maps to an empty string.
    QJsonObject noInformation;
    for (const QString &key : informationKeys)
        noInformation.insert(key, QString());
    QTest::newRow("no information texts") << QJsonObject{{QStringLiteral("info"), noInformation}};

    // One operation at a time, so that each is reached, and all of them at once.
    for (int status : {-1, -2, -10602, -10603, -10605, -10606, -10610, -10612}) {
        // all grows with each operation, so the row added after the inner loop holds every
        // operation with this status.
        QJsonObject all;
        for (const QString &operation : operations) {
            all.insert(operation, status);
            QTest::addRow("%s answers %d", qPrintable(operation), status)
                << QJsonObject{{QStringLiteral("fail"), QJsonObject{{operation, status}}}};
        }
        QTest::addRow("every operation answers %d", status) << QJsonObject{{QStringLiteral("fail"), all}};
    }
}

void ReplyWordingTest::everyRequest()
{
    QFETCH(QJsonObject, state);
    // Each request is sent with the marker and this row's state appended.
    const QByteArray stateText = RequestFuzzHarness::stateMarker() + QJsonDocument(state).toJson(QJsonDocument::Compact);

    // Every request runs before the verdict, so one broken reply does not hide the rest. Only the
    // first ten faults are printed.
    QStringList faults;
    for (const QByteArray &request : qAsConst(m_requests)) {
        // The harness checks the service's whole contract, this rule among it.
        const QString fault = m_harness->run(request + stateText);
        // The rule itself, checked here on its own.
        const Reply &reply = m_harness->lastReply();
        const QString shown = reply.displayText.toString();
        QString broken;
        // Only the first matching reason is kept, checked in this order: a nonzero result, a
        // missing text, a success whose shown text holds "：。" as an information reply with an
        // empty value would, and last the harness's own fault.
        if (m_harness->lastResult() != 0)
            broken = QStringLiteral("service() returned %1").arg(m_harness->lastResult());
        else if (shown.isEmpty() || reply.ttsText.toString().isEmpty())
            broken = QStringLiteral("no text to show or to speak, code %1").arg(reply.code.toString());
        else if (reply.code == QVariant(0) && shown.contains(QStringLiteral("：。")))
            broken = QStringLiteral("a success with an empty value: ") + shown;
        else if (!fault.isEmpty())
            broken = fault;
        if (!broken.isEmpty())
            faults << QString::fromUtf8(request) + QStringLiteral(" -> ") + broken;
    }
    QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("%1 of %2 requests:\n").arg(faults.size()).arg(m_requests.size())
                                          + faults.mid(0, 10).join(QLatin1Char('\n'))));
}

void ReplyWordingTest::cleanupTestCase()
{
    // The harness is destroyed while messages are still being dropped, and only then is the
    // handler restored.
    m_harness.reset();
    qInstallMessageHandler(m_previousHandler);
}

QTEST_MAIN(ReplyWordingTest)
#include "tst_replywording.moc"
