// SPDX-License-Identifier: MIT
#include "CCSetIntent.h"
#include "IntentTables.h"

#include <QtTest>

// Every system operation the intents call, made to answer with each class of
// status: what the user is told, which page opens and that nothing changes.
namespace {
// The one text that holds no %1 or %2, so fill() in failure_data hands it back untouched instead
// of calling arg() on it, which would make Qt warn of a missing argument.
const QString failureText = QStringLiteral("已尝试执行，但操作失败，请稍后重试。");
// %1 takes the operation's device and %2 its object. Only Range and Switch answer -10603 with it,
// and then the page opens as well.
const QString severalDevicesText = QStringLiteral("检测到了多个设备，已为您打开%1%2设置页面，需要您手动操作。");

// How the intent words the outcome of the operation.
enum class Wording {
    // A page opened by a SET request: only -10612 has words of its own here.
    SetPage,
    // The same page requests sent as QUERY; for -10612 the text differs from SetPage's by its
    // final word.
    QueryPage,
    // Brightness and volume requests, including every get/set operation they call on the way; for
    // -10602 the spoken text carries a bracketed marker that the shown text lacks.
    Range,
    Switch,
    // The get operations that read a switch state before a SET: whatever they answer, the reply is
    // code 0 and the page opens.
    Probe,
    // Like Probe, except that -10602 becomes -10612, without a page key and without opening the
    // page.
    PowerSaverProbe,
};

// Built positionally in expected() as {code, shown, spoken, opensPage, withoutPageKey}. shown and
// spoken may still hold %1 and %2, which failure_data fills.
struct Expected
{
    // Not always the status the operation answered: a Probe turns every status into 0, and
    // PowerSaverProbe turns -10602 into -10612.
    int code;
    QString shown;
    QString spoken;
    // The target's page is opened after the operation answered.
    bool opensPage = false;
    // The request ends before the page key is known.
    bool withoutPageKey = false;
};

// Each of the 25 operations is run with each of these 7 statuses, giving 175 rows. A status that
// expected() does not name falls through to the plain failure, keeping the status as its code.
const QList<int> statuses = {-5, -9999, -10000, -10602, -10603, -10612, 7};

// A status without words of its own is answered as a failure: never is a
// reply left without texts.
Expected expected(Wording wording, int status)
{
    // The fallback keeps the status itself as the reply code, so 7 or -9999 comes back unchanged
    // beside the generic failure text.
    const Expected failed{status, failureText, failureText};
    switch (wording) {
    case Wording::SetPage:
    case Wording::QueryPage:
        // -10612 is the only status with its own wording for page requests. SET and QUERY differ
        // only in whether the text ends with the word for page.
        if (status == -10612) {
            const QString text = wording == Wording::SetPage ? QStringLiteral("抱歉，没有找到%1%2设置。")
                                                             : QStringLiteral("抱歉，没有找到%1%2设置页面。");
            return {-10612, text, text};
        }
        return failed;
    case Wording::Range:
    case Wording::Switch:
        if (status == -10612) {
            const QString text = QStringLiteral("抱歉，没有找到%1%2设置。");
            return {-10612, text, text};
        }
        // The shown text has no marker. For Range, and only for Range, the spoken text adds the
        // bracketed one.
        if (status == -10602) {
            return {-10602, QStringLiteral("没有找到您的%1%2调节项。"),
                    wording == Wording::Range ? QStringLiteral("没有找到您的%1%2调[=tiao2]节项。")
                                              : QStringLiteral("没有找到您的%1%2调节项。")};
        }
        // The fourth field, opensPage, is set, so failure_data expects the operation's pageCall to
        // be recorded.
        if (status == -10603)
            return {-10603, severalDevicesText, severalDevicesText, true};
        return failed;
    case Wording::Probe:
    case Wording::PowerSaverProbe:
        // Both probe kinds arrive here. Only PowerSaverProbe has an exception, and it sets
        // withoutPageKey so that failure_data expects an empty page key.
        if (wording == Wording::PowerSaverProbe && status == -10602)
            return {-10612, QStringLiteral("抱歉，没有找到%1%2设置。"), QStringLiteral("抱歉，没有找到%1%2设置。"), false, true};
        return {0, QStringLiteral("好的，已为您打开%1%2设置。"), QStringLiteral("好的，已为您打开%1%2设置。"), true};
    }
    // Reached only by a Wording value outside the enum, since each case above returns.
    return failed;
}

// name is the simulated operation made to fail. intentName and slotList make the request. device
// and object fill %1 and %2, pageKey is the key expected in the relay, and pageCall is the call
// expected when the page opens.
struct Operation
{
    QString name;
    QString intentName;
    QJsonArray slotList;
    QString device;
    QString object;
    Wording wording;
    QString pageKey;
    QJsonObject pageCall;
};

QList<Operation> operations()
{
    const QString set = QStringLiteral("SET");
    const QString query = QStringLiteral("QUERY");
    const QJsonObject volume = S("object", "音量", "volume");
    const QJsonObject microphone = S("device", "麦克风", "microphone");
    const QJsonObject brightness = S("object", "亮度", "brightness");
    const QJsonObject wifi = S("object", "无线网络", "WIFI");
    const QJsonObject bluetooth = S("object", "蓝牙", "bluetooth");
    const QJsonObject powerSaver = S("object", "节能模式", "ECO PRO");
    const QJsonObject keyboard = S("object", "键盘", "keyboard");
    const QJsonObject wallpaper = S("object", "壁纸", "wallpaper");
    const QJsonObject increase = S("insType", "调大", "increase");
    const QJsonObject turnOn = S("insType", "打开", "on");
    const QJsonObject turnOff = S("insType", "关闭", "off");

    // Bluetooth's page is opened with a single-argument showModule call. The others go through
    // showModulePage with a module and a page.
    const QJsonObject speakerPage = C("showModulePage", {"sound", "output"});
    const QJsonObject microphonePage = C("showModulePage", {"sound", "input"});
    const QJsonObject brightnessPage = C("showModulePage", {"display", "brightness"});
    const QJsonObject wifiPage = C("showModulePage", {"network", "wifi"});
    const QJsonObject bluetoothPage = C("showModule", {"bluetooth"});
    const QJsonObject powerSaverPage = C("showModulePage", {"power", "saver"});
    // An empty pageCall: failure_data then expects no call even when the outcome opens the page,
    // as with switchPowerSaver answering -10603.
    const QJsonObject noPage;

    // The rows with no slots have no device, object or page key. All QUERY rows expect an empty
    // page key, even the ones with a slot.
    return {
        {"show", set, {}, "", "", Wording::SetPage, "", noPage},
        {"showModule", set, {keyboard}, "", "键盘", Wording::SetPage, P("keyboard"), noPage},
        {"showModulePage", set, {wallpaper}, "", "壁纸", Wording::SetPage, P("wallpaper"), noPage},
        {"getWIFIEnabled", set, {wifi}, "", "无线网络", Wording::Probe, P("WIFI"), wifiPage},
        {"getBluetoothEnabled", set, {bluetooth}, "", "蓝牙", Wording::Probe, P("bluetooth"), bluetoothPage},
        {"getPowerSaverEnable", set, {powerSaver}, "", "节能模式", Wording::PowerSaverProbe, P("ECO PRO"),
         powerSaverPage},
        {"getMonitorNames", set, {brightness, increase}, "", "亮度", Wording::Range, P("brightness"), brightnessPage},
        {"getBrightness", set, {brightness, increase}, "", "亮度", Wording::Range, P("brightness"), brightnessPage},
        {"setBrightness", set, {brightness, increase}, "", "亮度", Wording::Range, P("brightness"), brightnessPage},
        {"getSpkVolume", set, {volume, increase}, "", "音量", Wording::Range, P("volume"), speakerPage},
        {"getSpkMute", set, {volume, increase}, "", "音量", Wording::Range, P("volume"), speakerPage},
        {"setSpkVolume", set, {volume, increase}, "", "音量", Wording::Range, P("volume"), speakerPage},
        {"setSpkMute", set, {volume, turnOff}, "", "音量", Wording::Range, P("volume"), speakerPage},
        {"getMicVolume", set, {microphone, volume, increase}, "麦克风", "音量", Wording::Range,
         P("microphone|volume"), microphonePage},
        {"getMicMute", set, {microphone, volume, increase}, "麦克风", "音量", Wording::Range,
         P("microphone|volume"), microphonePage},
        {"setMicVolume", set, {microphone, volume, increase}, "麦克风", "音量", Wording::Range,
         P("microphone|volume"), microphonePage},
        {"setMicMute", set, {microphone, volume, turnOff}, "麦克风", "音量", Wording::Range,
         P("microphone|volume"), microphonePage},
        {"switchWIFI", set, {wifi, turnOn}, "", "无线网络", Wording::Switch, P("WIFI"), wifiPage},
        {"switchBluetooth", set, {bluetooth, turnOn}, "", "蓝牙", Wording::Switch, P("bluetooth"), bluetoothPage},
        {"switchPowerSaver", set, {powerSaver, turnOn}, "", "节能模式", Wording::Switch, P("ECO PRO"), noPage},
        {"switchCapsLocker", set, {S("object", "大写锁定", "capsLocker"), turnOn}, "", "大写锁定", Wording::Switch,
         P("capsLocker"), noPage},
        {"switchNaturalRolling", set, {S("object", "自然滚动", "naturalRolling"), turnOn}, "", "自然滚动",
         Wording::Switch, P("naturalRolling"), noPage},
        {"show", query, {}, "", "", Wording::QueryPage, "", noPage},
        {"showModule", query, {keyboard}, "", "键盘", Wording::QueryPage, "", noPage},
        {"showModulePage", query, {wallpaper}, "", "壁纸", Wording::QueryPage, "", noPage},
    };
}
} // namespace

class AbilityFailureTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void failure_data();
    void failure();

private:
    // Shared by every row. Each run starts from baseState() overlaid with that row's start, so
    // rows do not depend on the order they run in.
    std::unique_ptr<IntentHarness> harness;
};

void AbilityFailureTest::initTestCase()
{
    // start() gives null when the state file or configuration could not be set up. Failing here
    // stops every row before it runs.
    harness = IntentHarness::start();
    QVERIFY(harness);
}

void AbilityFailureTest::failure_data()
{
    QTest::addColumn<QString>("intentName");
    QTest::addColumn<QJsonObject>("start");
    QTest::addColumn<QJsonArray>("slotList");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("spoken");
    QTest::addColumn<QString>("pageKey");
    QTest::addColumn<QJsonArray>("calls");

    for (const Operation &operation : operations()) {
        for (int status : statuses) {
            const Expected outcome = expected(operation.wording, status);
            // The only difference from the base state is a "fail" entry making operation.name
            // answer this status.
            const QJsonObject start = IntentHarness::failing(operation.name, status);
            QJsonArray calls;
            // At most one call is ever expected, and only when the outcome opens the page and the
            // operation has a page call to open.
            if (outcome.opensPage && !operation.pageCall.isEmpty())
                calls.append(operation.pageCall);
            // The first arg() fills %1 with the device, which may be empty, and the second fills
            // %2 with the object. For example, getMicVolume answering -10602 gives 没有找到您的麦克风音量调节项。
            const auto fill = [&](const QString &text) {
                return text == failureText ? text : text.arg(operation.device).arg(operation.object);
            };
            // The row is named like "SET getWIFIEnabled answers -5". The page key is blanked when
            // the request ends before it is known.
            QTest::addRow("%s %s answers %d", qPrintable(operation.intentName), qPrintable(operation.name), status)
                << operation.intentName << start << operation.slotList << outcome.code << fill(outcome.shown)
                << fill(outcome.spoken) << (outcome.withoutPageKey ? QString() : operation.pageKey) << calls;
        }
    }
}

void AbilityFailureTest::failure()
{
    QFETCH(QString, intentName);
    QFETCH(QJsonObject, start);
    QFETCH(QJsonArray, slotList);
    QFETCH(int, code);
    QFETCH(QString, shown);
    QFETCH(QString, spoken);
    QFETCH(QString, pageKey);
    QFETCH(QJsonArray, calls);

    const IntentOutcome outcome = harness->run(intentName, slotList, start);

    // The service call itself succeeds for every failure class. The failure travels only in code
    // and the texts.
    QCOMPARE(outcome.result, 0);
    QCOMPARE(outcome.code, QVariant(code));
    QCOMPARE(outcome.displayText.toString(), shown);
    QCOMPARE(outcome.ttsText.toString(), spoken);
    // No failure class publishes a card.
    QVERIFY(outcome.cardType.isEmpty());
    QCOMPARE(outcome.pageKey, pageKey);

    // The recorded calls must agree with the expected list, which holds the page call or nothing.
    const QString callDifference = IntentHarness::difference(calls, outcome.calls);
    QVERIFY2(callDifference.isEmpty(), qPrintable(QStringLiteral("calls") + callDifference));
    // The state must end exactly as it began. "calls" is dropped here because the recorded calls
    // are checked just above.
    QJsonObject expectedState = IntentHarness::overlay(IntentHarness::baseState(), start);
    expectedState.remove(QStringLiteral("calls"));
    const QString stateDifference = IntentHarness::difference(expectedState, outcome.state);
    QVERIFY2(stateDifference.isEmpty(), qPrintable(QStringLiteral("state") + stateDifference));

    // Every ability object made for the request must be gone again, whatever the operation
    // answered.
    QCOMPARE(outcome.liveAfter, outcome.liveBefore);
}

// No GUI application is needed, since no request here shows anything.
QTEST_GUILESS_MAIN(AbilityFailureTest)
#include "tst_abilityfailures.moc"
