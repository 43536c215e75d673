// SPDX-License-Identifier: MIT
#include "IntentTables.h"
#include "ProgramRun.h"

#include <QJsonDocument>
#include <QTemporaryDir>
#include <QtTest>

// The set and query intents as the assistant meets them: the built plug-in
// loaded by plugin-host on the simulated system, with the page mapping found
// through XDG_CONFIG_HOME and the product's own pause after each SET.
namespace {
// Gives an empty object when the file cannot be opened or holds no JSON object, so a lost state
// file shows up as a state difference at the end of request() rather than as a crash.
QJsonObject readJsonFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QJsonObject();
    return QJsonDocument::fromJson(file.readAll()).object();
}
} // namespace

class HostIntentTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void request_data();
    void request();
};

void HostIntentTest::request_data()
{
    // start is laid over the base state before the run; code, shown and spoken are the expected
    // reply fields; cardPage is the only page a card may name, empty when none is allowed; calls
    // and changes describe what the simulated system must record.
    QTest::addColumn<QJsonObject>("start");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QJsonValue>("code");
    QTest::addColumn<QJsonValue>("shown");
    QTest::addColumn<QJsonValue>("spoken");
    QTest::addColumn<QString>("cardPage");
    QTest::addColumn<QJsonArray>("calls");
    QTest::addColumn<QJsonObject>("changes");

    // Serves both as an empty start and as empty changes.
    const QJsonObject none;
    const QJsonObject volume = S("object", "音量", "volume");
    const QJsonObject wifi = S("object", "无线网络", "WIFI");
    const QJsonObject increase = S("insType", "调大", "increase");
    const QJsonObject turnOn = S("insType", "开启", "on");
    const QString failureText = QStringLiteral("已尝试执行，但操作失败，请稍后重试。");

    // The spoken text differs from the shown one only by the mark [=tiao2] after 调, which is why
    // the two columns are kept apart.
    QTest::newRow("volume up by the default step")
        << none << IntentHarness::requestText("SET", {volume, increase}) << QJsonValue(0)
        << QJsonValue(QStringLiteral("好的，已为您把音量调高。")) << QJsonValue(QStringLiteral("好的，已为您把音量调[=tiao2]高。"))
        << P("volume") << QJsonArray{C("setSpkVolume", {0.55})}
        << QJsonObject{{"speaker", QJsonObject{{"volume", 0.55}}}};
    QTest::newRow("turning on a speaker that is not muted")
        << none << IntentHarness::requestText("SET", {S("device", "扬声器", "speaker"), volume, turnOn}) << QJsonValue(-10605)
        << QJsonValue(QStringLiteral("扬声器音量已经是打开状态了。")) << QJsonValue(QStringLiteral("扬声器音量已经是打开状态了。"))
        << P("speaker|volume") << QJsonArray() << none;
    QTest::newRow("Wi-Fi on opens the page named in the configuration")
        << none << IntentHarness::requestText("SET", {wifi, turnOn}) << QJsonValue(0)
        << QJsonValue(QStringLiteral("好的，已为您打开无线网络")) << QJsonValue(QStringLiteral("好的，已为您打开无线网络"))
        << P("WIFI") << QJsonArray{C("switchWIFI", {true}), C("showModulePage", {"network", "wifi"})}
        << QJsonObject{{"wifi", true}};
    // cardPage is empty, so any non-null card in the reply fails the request even though the
    // switch itself succeeds.
    QTest::newRow("Wi-Fi on without a mapped page is done, without a card")
        << none << IntentHarness::requestText("SET", {S("device", "手机", "phone"), wifi, turnOn}) << QJsonValue(0)
        << QJsonValue(QStringLiteral("好的，已为您打开手机无线网络"))
        << QJsonValue(QStringLiteral("好的，已为您打开手机无线网络"))
        << QString() << QJsonArray{C("switchWIFI", {true})} << QJsonObject{{"wifi", true}};
    // The start state gives two names under brightness; the page is opened through a call, but
    // cardPage stays empty, so no card may come back with it.
    QTest::newRow("two monitors open the brightness page")
        << QJsonObject{{"brightness", QJsonObject{{"names", QJsonArray{"eDP-1", "HDMI-1"}}}}}
        << IntentHarness::requestText("SET", {S("object", "亮度", "brightness"), increase}) << QJsonValue(-10603)
        << QJsonValue(QStringLiteral("检测到了多个设备，已为您打开亮度设置页面，需要您手动操作。"))
        << QJsonValue(QStringLiteral("检测到了多个设备，已为您打开亮度设置页面，需要您手动操作。")) << QString()
        << QJsonArray{C("showModulePage", {"display", "brightness"})} << none;
    QTest::newRow("a power saver that does not exist")
        << QJsonObject{{"fail", QJsonObject{{"getPowerSaverEnable", -10602}}}}
        << IntentHarness::requestText("SET", {S("object", "节能模式", "ECO PRO")}) << QJsonValue(-10612)
        << QJsonValue(QStringLiteral("抱歉，没有找到节能模式设置。")) << QJsonValue(QStringLiteral("抱歉，没有找到节能模式设置。"))
        << QString() << QJsonArray() << none;
    // The code put under fail for setSpkVolume comes back unchanged as the reply code, and no call
    // is recorded.
    QTest::newRow("a failing volume write")
        << QJsonObject{{"fail", QJsonObject{{"setSpkVolume", -9999}}}} << IntentHarness::requestText("SET", {volume, increase})
        << QJsonValue(-9999) << QJsonValue(failureText) << QJsonValue(failureText) << QString() << QJsonArray()
        << none;
    // Shown and spoken texts differ in wording here, not just by a pronunciation mark.
    QTest::newRow("memory is shown but not spoken")
        << none << IntentHarness::requestText("QUERY", {S("object", "内存", "RAM")}) << QJsonValue(0)
        << QJsonValue(QStringLiteral("您的内存为：8GB。")) << QJsonValue(QStringLiteral("已为您获取内存信息，请查看。"))
        << QString() << QJsonArray() << none;
}

void HostIntentTest::request()
{
    QFETCH(QJsonObject, start);
    QFETCH(QString, text);
    QFETCH(QJsonValue, code);
    QFETCH(QJsonValue, shown);
    QFETCH(QJsonValue, spoken);
    QFETCH(QString, cardPage);
    QFETCH(QJsonArray, calls);
    QFETCH(QJsonObject, changes);

    // A directory per row keeps each run's state file apart; it is removed when the row ends.
    QTemporaryDir directory;
    QVERIFY(directory.isValid());
    const QString stateFile = directory.filePath(QStringLiteral("state.json"));
    // startState is kept to build the expected final state once the host has written its own.
    const QJsonObject startState = IntentHarness::overlay(IntentHarness::baseState(), start);
    {
        // The enclosing block closes the file, so the whole start state is on disk before
        // plugin-host reads it.
        QFile file(stateFile);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QJsonDocument(startState).toJson());
    }

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), IntentHarness::configHome());
    // Points the system configuration directories at a path that is never created, so the mapping
    // under configHome is the one plugin-host can find.
    environment.insert(QStringLiteral("XDG_CONFIG_DIRS"), directory.filePath(QStringLiteral("no-system-config")));
    ProgramRun host;
    host.environment(environment).guardMs(30000);
    host.run({QStringLiteral("--backend"), QStringLiteral("simulated"), QStringLiteral("--state"), stateFile, text});
    QVERIFY(host.finished());
    QCOMPARE(host.exitStatus(), QProcess::NormalExit);
    QCOMPARE(host.exitCode(), 0);

    // split always yields at least one element, so only the first line is examined and any later
    // lines are ignored.
    const QList<QByteArray> lines = host.standardOutput().split('\n');
    QVERIFY(lines.size() >= 1);
    QJsonParseError error;
    const QJsonObject line = QJsonDocument::fromJson(lines.first(), &error).object();
    // An empty or malformed first line fails here instead of being compared field by field against
    // missing values.
    QCOMPARE(error.error, QJsonParseError::NoError);

    // result is 0 in every row, even where code is not, so the outcomes are told apart by code
    // alone.
    QCOMPARE(line.value(QStringLiteral("result")), QJsonValue(0));
    QCOMPARE(line.value(QStringLiteral("code")), code);
    QCOMPARE(line.value(QStringLiteral("displayText")), shown);
    QCOMPARE(line.value(QStringLiteral("ttsText")), spoken);

    // A card may only come with a request that asked for one, and it opens
    // the page of that request. Before the cards exist the reply stays text.
    const QJsonValue card = line.value(QStringLiteral("card"));
    // A card that is JSON null takes the text branch and needs message type 3; any other card
    // value needs a non-empty cardPage in the row, type 11 and a pageMapId equal to cardPage.
    if (card.isNull()) {
        QCOMPARE(line.value(QStringLiteral("messageType")), QJsonValue(3));
    } else {
        QVERIFY2(!cardPage.isEmpty(), "a card came with a request that asked for none");
        QCOMPARE(line.value(QStringLiteral("messageType")), QJsonValue(11));
        QCOMPARE(card.toObject().value(QStringLiteral("pageMapId")), QJsonValue(cardPage));
    }

    QJsonObject state = readJsonFile(stateFile);
    // take() removes calls from the read state, so the calls and the rest of the state are
    // compared separately and each mismatch is reported with its own prefix.
    const QString callDifference = IntentHarness::difference(calls, state.take(QStringLiteral("calls")));
    QVERIFY2(callDifference.isEmpty(), qPrintable(QStringLiteral("calls") + callDifference));
    // The expected state is the start with the row's changes laid over it, minus calls, since
    // those were checked just above.
    QJsonObject expectedState = IntentHarness::overlay(startState, changes);
    expectedState.remove(QStringLiteral("calls"));
    const QString stateDifference = IntentHarness::difference(expectedState, state);
    QVERIFY2(stateDifference.isEmpty(), qPrintable(QStringLiteral("state") + stateDifference));
}

QTEST_GUILESS_MAIN(HostIntentTest)
#include "tst_hostintents.moc"
