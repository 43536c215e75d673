// SPDX-License-Identifier: MIT
#include "CCSetIntent.h"
#include "IntentTables.h"

#include <QtTest>

namespace {
// The expected speech text is the shown text.
const QString sameAsShown = QStringLiteral("<shown>");
// The reply carries no text at all.

const QString failureText = QStringLiteral("已尝试执行，但操作失败，请稍后重试。");

// Spoken and normalised words as a speech front end sends them.
const QJsonObject volume = S(QStringLiteral("object"), QStringLiteral("音量"), QStringLiteral("volume"));
const QJsonObject inputVolume = S(QStringLiteral("object"), QStringLiteral("输入音量"), QStringLiteral("inputvolume"));
const QJsonObject brightness = S(QStringLiteral("object"), QStringLiteral("亮度"), QStringLiteral("brightness"));
const QJsonObject wifi = S(QStringLiteral("object"), QStringLiteral("无线网络"), QStringLiteral("WIFI"));
const QJsonObject bluetooth = S(QStringLiteral("object"), QStringLiteral("蓝牙"), QStringLiteral("bluetooth"));
const QJsonObject powerSaver = S(QStringLiteral("object"), QStringLiteral("节能模式"), QStringLiteral("ECO PRO"));
const QJsonObject capsLock = S(QStringLiteral("object"), QStringLiteral("大写锁定"), QStringLiteral("capsLocker"));
const QJsonObject naturalScrolling = S(QStringLiteral("object"), QStringLiteral("自然滚动"), QStringLiteral("naturalRolling"));
const QJsonObject hotspot = S(QStringLiteral("object"), QStringLiteral("热点"), QStringLiteral("hotspot"));
const QJsonObject speaker = S(QStringLiteral("device"), QStringLiteral("扬声器"), QStringLiteral("speaker"));
const QJsonObject microphone = S(QStringLiteral("device"), QStringLiteral("麦克风"), QStringLiteral("microphone"));
const QJsonObject phone = S(QStringLiteral("device"), QStringLiteral("手机"), QStringLiteral("phone"));
const QJsonObject increase = S(QStringLiteral("insType"), QStringLiteral("调大"), QStringLiteral("increase"));
const QJsonObject decrease = S(QStringLiteral("insType"), QStringLiteral("调小"), QStringLiteral("decrease"));
const QJsonObject switchTo = S(QStringLiteral("insType"), QStringLiteral("设成"), QStringLiteral("switch"));
const QJsonObject turnOn = S(QStringLiteral("insType"), QStringLiteral("开启"), QStringLiteral("on"));
const QJsonObject turnOff = S(QStringLiteral("insType"), QStringLiteral("关掉"), QStringLiteral("off"));
const QJsonObject toMax = S(QStringLiteral("limit"), QStringLiteral("最大"), QStringLiteral("max"));
const QJsonObject toMin = S(QStringLiteral("limit"), QStringLiteral("最小"), QStringLiteral("min"));
const QJsonObject toMiddle = S(QStringLiteral("limit"), QStringLiteral("一半"), QStringLiteral("middle"));
const QJsonObject tenPercent = S(QStringLiteral("ratio"), QStringLiteral("百分之十"), QStringLiteral("10"));
const QJsonObject fiftyPercent = S(QStringLiteral("ratio"), QStringLiteral("百分之五十"), QStringLiteral("50"));

QJsonObject speakerState(const QJsonObject &values)
{
    return {{QStringLiteral("speaker"), values}};
}

} // namespace

class SetIntentTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void request_data();
    void request();
    void stepsReachTheBoundsExactly_data();
    void stepsReachTheBoundsExactly();

private:
    void addColumns();
    std::unique_ptr<IntentHarness> harness;
};

// QtTest runs this once before any test function, so every row of both data-driven tests shares
// the one harness started here.
void SetIntentTest::initTestCase()
{
    // A failed check in initTestCase makes QtTest skip all remaining test functions, so a harness
    // that fails to start stops the run here instead of letting every row dereference a null
    // pointer.
    harness = IntentHarness::start();
    QVERIFY(harness);
}

// Each row gives a starting state and a list of slots, then everything the SET request must
// produce: status code, texts, card, page key, recorded calls, state changes and the critical log
// lines it must emit.
void SetIntentTest::request_data()
{
    QTest::addColumn<QJsonObject>("start");
    QTest::addColumn<QJsonArray>("slotList");
    // Zero means the request succeeded; the negative values are the service's own statuses and are
    // compared exactly.
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("shown");
    // Either the exact speech text or the sameAsShown marker. Spoken texts differ from shown ones
    // only where a reading mark follows 调.
    QTest::addColumn<QString>("spoken");
    // Empty where the reply is expected to carry no card, for example when a page is opened
    // instead.
    QTest::addColumn<QString>("cardType");
    // Empty only when the request has no target to look up; otherwise it is the lookup key, device
    // and object joined by a bar.
    QTest::addColumn<QString>("pageKey");
    QTest::addColumn<QJsonArray>("calls");
    // Only the keys this row changes, laid over the base state and the row's start to give the
    // expected final state.
    QTest::addColumn<QJsonObject>("changes");
    // Every line listed must be emitted at critical level, or QtTest fails the row.
    QTest::addColumn<QStringList>("logs");

    // Used both as "no start overrides" and as "no expected changes".
    const QJsonObject none;

    // Target resolution, bare targets and pages.
    QTest::newRow("no slots opens the main window")
        << none << QJsonArray() << 0 << QStringLiteral("好的，已为您打开设置。") << sameAsShown
        << QString() << QString() << QJsonArray{C("show")} << none << QStringList();
    // With no object or device there is nothing to look up, so the page key stays empty and the
    // log names the missing slot.
    QTest::newRow("an instruction without target is refused")
        << none << QJsonArray{increase} << -102 << failureText << sameAsShown
        << QString() << QString() << QJsonArray() << none
        << QStringList{QStringLiteral("Cannot find object or device in slots.")};
    // A target with no instruction only shows its card; no call reaches the system.
    QTest::newRow("a bare volume shows its card and changes nothing")
        << none << QJsonArray{volume} << 0 << QStringLiteral("好的，已为您打开音量设置。") << sameAsShown
        << QStringLiteral("volume") << P("volume") << QJsonArray() << none << QStringList();
    // The device and object join as "speaker|volume" into one key, and the card takes the device's
    // type.
    QTest::newRow("device and object alone are a single target")
        << none << QJsonArray{speaker, volume} << 0 << QStringLiteral("好的，已为您打开扬声器音量设置。") << sameAsShown
        << QStringLiteral("speaker") << P("speaker|volume") << QJsonArray() << none << QStringList();
    QTest::newRow("a bare Wi-Fi with a readable state shows its card")
        << none << QJsonArray{wifi} << 0 << QStringLiteral("好的，已为您打开无线网络设置。") << sameAsShown
        << QStringLiteral("WIFI") << P("WIFI") << QJsonArray() << none << QStringList();
    // When the Wi-Fi state cannot be read, the card gives way to opening the mapped page: network,
    // then wifi.
    QTest::newRow("a bare Wi-Fi with an unreadable state opens its page")
        << IntentHarness::failing(QStringLiteral("getWIFIEnabled"), -1) << QJsonArray{wifi} << 0
        << QStringLiteral("好的，已为您打开无线网络设置。") << sameAsShown << QString() << P("WIFI")
        << QJsonArray{C("showModulePage", {"network", "wifi"})} << none
        << QStringList{QStringLiteral("connect to com.vestra.daemon.Network to get wifi switch state failed!!!")};
    // Unlike Wi-Fi, Bluetooth falls back to showModule with one name rather than to a module and
    // page.
    QTest::newRow("a bare Bluetooth with an unreadable state opens its module")
        << IntentHarness::failing(QStringLiteral("getBluetoothEnabled"), -10000) << QJsonArray{bluetooth} << 0
        << QStringLiteral("好的，已为您打开蓝牙设置。") << sameAsShown << QString() << P("bluetooth")
        << QJsonArray{C("showModule", {"bluetooth"})} << none
        << QStringList{QStringLiteral("getBluetoothEnabled state failed!!! func:handset")};
    // A read failing with -10602 turns into -10612 and a "not found" reply, with no page key. The
    // next row shows that another failure code, 5, opens the page instead.
    QTest::newRow("a bare power saver that does not exist")
        << IntentHarness::failing(QStringLiteral("getPowerSaverEnable"), -10602) << QJsonArray{powerSaver} << -10612
        << QStringLiteral("抱歉，没有找到节能模式设置。") << sameAsShown << QString() << QString()
        << QJsonArray() << none
        << QStringList{QStringLiteral("getPowerSaverEnable state failed!!! func:handset")};
    QTest::newRow("a bare power saver with an unreadable state opens its page")
        << IntentHarness::failing(QStringLiteral("getPowerSaverEnable"), 5) << QJsonArray{powerSaver} << 0
        << QStringLiteral("好的，已为您打开节能模式设置。") << sameAsShown << QString() << P("ECO PRO")
        << QJsonArray{C("showModulePage", {"power", "saver"})} << none
        << QStringList{QStringLiteral("getPowerSaverEnable state failed!!! func:handset")};
    QTest::newRow("a bare hotspot opens its page")
        << none << QJsonArray{hotspot} << 0 << QStringLiteral("好的，已为您打开热点设置。") << sameAsShown
        << QString() << P("hotspot") << QJsonArray{C("showModulePage", {"network", "hotspot"})} << none
        << QStringList();
    // The reply succeeds with code 0, yet no call touches the hotspot itself; only its page opens.
    QTest::newRow("a hotspot instruction leaves the work to the user")
        << none << QJsonArray{hotspot, turnOn} << 0
        << QStringLiteral("操作可能影响其他模块，已为您打开热点设置页面，需要您手工操作。") << sameAsShown
        << QString() << P("hotspot") << QJsonArray{C("showModulePage", {"network", "hotspot"})} << none
        << QStringList();
    // The phone qualifier makes the key "phone|hotspot", which has no mapping, so the request ends
    // with -10610 and no page opens.
    QTest::newRow("a hotspot instruction without a mapped page")
        << none << QJsonArray{phone, hotspot, turnOn} << -10610 << QStringLiteral("抱歉，暂不支持手机热点设置。")
        << sameAsShown << QString() << P("phone|hotspot") << QJsonArray() << none
        << QStringList{QStringLiteral("Can not find mod or page in config: ") + P("phone|hotspot")};
    // A ratio alone is not an instruction; Wi-Fi needs an insType slot before anything else is
    // judged.
    QTest::newRow("Wi-Fi with a ratio but no instruction is refused")
        << none << QJsonArray{wifi, tenPercent} << -102 << failureText << sameAsShown
        << QString() << P("WIFI") << QJsonArray() << none
        << QStringList{QStringLiteral("intent must contain slot: insType")};
    QTest::newRow("another object opens its mapped page")
        << none << QJsonArray{S("object", "壁纸", "wallpaper")} << 0 << QStringLiteral("好的，已为您打开壁纸设置。")
        << sameAsShown << QString() << P("wallpaper")
        << QJsonArray{C("showModulePage", {"personalization", "wallpaper"})} << none << QStringList();
    // The lookup uses only the joined key "display|resolution"; the object's own name is not tried
    // on its own afterwards.
    QTest::newRow("a device-qualified target does not fall back to the object")
        << none << QJsonArray{S("device", "显示器", "display"), S("object", "分辨率", "resolution")} << -10610
        << QStringLiteral("抱歉，暂不支持显示器分辨率设置。") << sameAsShown << QString() << P("display|resolution")
        << QJsonArray() << none
        << QStringList{QStringLiteral("Can not find mod or page in config: ") + P("display|resolution")};
    // A device without an object still gets the bar, so the key looked up is "printer|".
    QTest::newRow("a device alone is looked up with a bar after it")
        << none << QJsonArray{S("device", "打印机", "printer")} << 0 << QStringLiteral("好的，已为您打开打印机设置。")
        << sameAsShown << QString() << P("printer|") << QJsonArray{C("showModulePage", {"devices", "printer"})}
        << none << QStringList();
    // A mapping with more than a module and a page is rejected with -3 and the generic failure
    // text.
    QTest::newRow("a mapping of three levels is refused")
        << none << QJsonArray{S("object", "深层", "deep")} << -3 << failureText << sameAsShown
        << QString() << P("deep") << QJsonArray() << none
        << QStringList{QStringLiteral("Control center only has two level page, NEVER REACH HERE.")};
    // An empty mapping still opens something: showModule with an empty name.
    QTest::newRow("an empty mapping opens an unnamed module")
        << none << QJsonArray{S("object", "空白", "blank")} << 0 << QStringLiteral("好的，已为您打开空白设置。")
        << sameAsShown << QString() << P("blank") << QJsonArray{C("showModule", {""})} << none << QStringList();
    // A mapping ending in a bar splits into module "sound" and an empty page name.
    QTest::newRow("a mapping ending in a bar opens an unnamed page")
        << none << QJsonArray{S("object", "声音", "sound")} << 0 << QStringLiteral("好的，已为您打开声音设置。")
        << sameAsShown << QString() << P("sound") << QJsonArray{C("showModulePage", {"sound", ""})} << none
        << QStringList();

    // Range adjustment.
    QTest::newRow("volume up by the default step")
        << none << QJsonArray{volume, increase} << 0 << QStringLiteral("好的，已为您把音量调高。")
        << QStringLiteral("好的，已为您把音量调[=tiao2]高。") << QStringLiteral("volume") << P("volume")
        << QJsonArray{C("setSpkVolume", {0.55})} << speakerState({{"volume", 0.55}}) << QStringList();
    // From 0.98, one default step of 0.05 gives 1.03, which is beyond the maximum of 1.0 and its
    // tolerance. The request is refused with -10607, but the volume card is still returned.
    QTest::newRow("volume up past the maximum is refused and keeps its card")
        << speakerState({{"volume", 0.98}}) << QJsonArray{volume, increase} << -10607
        << QStringLiteral("音量只支持0至100的调节。") << QStringLiteral("音量只支持0至100的调[=tiao2]节。")
        << QStringLiteral("volume") << P("volume") << QJsonArray() << none << QStringList();
    // A spoken ratio replaces the default step: 0.3 − 10 % = 0.2.
    QTest::newRow("volume down by a spoken ratio")
        << speakerState({{"volume", 0.3}}) << QJsonArray{volume, decrease, tenPercent} << 0
        << QStringLiteral("好的，已为您把音量调低百分之十。") << QStringLiteral("好的，已为您把音量调[=tiao2]低百分之十。")
        << QStringLiteral("volume") << P("volume") << QJsonArray{C("setSpkVolume", {0.2})}
        << speakerState({{"volume", 0.2}}) << QStringList();
    // With switch, the ratio is the target level itself, so 0.2 becomes 0.5, not 0.2 + 0.5.
    QTest::newRow("switching to a ratio sets the level outright")
        << speakerState({{"volume", 0.2}}) << QJsonArray{volume, switchTo, fiftyPercent} << 0
        << QStringLiteral("好的，已为您把音量调到百分之五十。") << QStringLiteral("好的，已为您把音量调[=tiao2]到百分之五十。")
        << QStringLiteral("volume") << P("volume") << QJsonArray{C("setSpkVolume", {0.5})}
        << speakerState({{"volume", 0.5}}) << QStringList();
    // 0.999995 is 5e-6 short of 1.0, inside the tolerance, so it counts as already at the maximum
    // (-10604) and no call is made.
    QTest::newRow("a level within the tolerance of the maximum is already there")
        << speakerState({{"volume", 0.999995}}) << QJsonArray{volume, switchTo, toMax} << -10604
        << QStringLiteral("音量已经是最高了。") << sameAsShown << QStringLiteral("volume") << P("volume")
        << QJsonArray() << none << QStringList();
    // 0.9999 is 1e-4 short, outside the tolerance, so the level is set to exactly 1.0.
    QTest::newRow("a level just outside the tolerance goes to the maximum")
        << speakerState({{"volume", 0.9999}}) << QJsonArray{volume, switchTo, toMax} << 0
        << QStringLiteral("好的，已为您把音量调到最高。") << QStringLiteral("好的，已为您把音量调[=tiao2]到最高。")
        << QStringLiteral("volume") << P("volume") << QJsonArray{C("setSpkVolume", {1.0})}
        << speakerState({{"volume", 1.0}}) << QStringList();
    // With min 0.1 and the maximum at 1.0, middle is (1.0 − 0.1) / 2 = 0.45. The midpoint would
    // have been 0.55.
    QTest::newRow("the middle is half the span, not the midpoint")
        << QJsonObject{{"microphone", QJsonObject{{"min", 0.1}, {"volume", 0.8}}}}
        << QJsonArray{microphone, volume, switchTo, toMiddle} << 0
        << QStringLiteral("好的，已为您把麦克风音量调到中等。") << QStringLiteral("好的，已为您把麦克风音量调[=tiao2]到中等。")
        << QStringLiteral("microphone") << P("microphone|volume") << QJsonArray{C("setMicVolume", {0.45})}
        << QJsonObject{{"microphone", QJsonObject{{"volume", 0.45}}}} << QStringList();
    // Raising a muted speaker first records setSpkMute(false), then the new volume, in that order.
    QTest::newRow("a muted speaker is unmuted before it is raised")
        << speakerState({{"mute", true}}) << QJsonArray{volume, increase} << 0
        << QStringLiteral("好的，已为您把音量调高。") << QStringLiteral("好的，已为您把音量调[=tiao2]高。")
        << QStringLiteral("volume") << P("volume")
        << QJsonArray{C("setSpkMute", {false}), C("setSpkVolume", {0.55})}
        << speakerState({{"mute", false}, {"volume", 0.55}}) << QStringList();
    // The unmute happens before the range check: 0.98 + 0.05 is refused, yet the mute call has
    // already been made and stays in the state.
    QTest::newRow("a refused raise still leaves the speaker unmuted")
        << speakerState({{"mute", true}, {"volume", 0.98}}) << QJsonArray{volume, increase} << -10607
        << QStringLiteral("音量只支持0至100的调节。") << QStringLiteral("音量只支持0至100的调[=tiao2]节。")
        << QStringLiteral("volume") << P("volume") << QJsonArray{C("setSpkMute", {false})}
        << speakerState({{"mute", false}}) << QStringList();
    // For a volume target, on and off act on mute. Turning on a speaker that is not muted reports
    // -10605 and calls nothing.
    QTest::newRow("turning on a speaker that is not muted")
        << none << QJsonArray{speaker, volume, turnOn} << -10605 << QStringLiteral("扬声器音量已经是打开状态了。")
        << sameAsShown << QStringLiteral("speaker") << P("speaker|volume") << QJsonArray() << none << QStringList();
    // Likewise, turning off a speaker that is already muted reports -10606.
    QTest::newRow("turning off a muted speaker")
        << speakerState({{"mute", true}}) << QJsonArray{speaker, volume, turnOff} << -10606
        << QStringLiteral("扬声器音量已经是关闭状态了。") << sameAsShown << QStringLiteral("speaker")
        << P("speaker|volume") << QJsonArray() << none << QStringList();
    // Turning off only mutes; the volume level is left where it was.
    QTest::newRow("turning off a speaker mutes it")
        << none << QJsonArray{speaker, volume, turnOff} << 0 << QStringLiteral("好的，已为您把扬声器音量关闭。")
        << sameAsShown << QStringLiteral("speaker") << P("speaker|volume") << QJsonArray{C("setSpkMute", {true})}
        << speakerState({{"mute", true}}) << QStringList();
    // Only the instructions seen in these rows are accepted for volume; any other value, such as
    // "toggle", is refused with -102 and logged.
    QTest::newRow("an unknown volume instruction is refused")
        << none << QJsonArray{volume, S("insType", "切换", "toggle")} << -102 << failureText << sameAsShown
        << QString() << P("volume") << QJsonArray() << none
        << QStringList{QStringLiteral("Unsupport InsType: toggle")};
    // A switch needs a target value: either a limit or a ratio slot.
    QTest::newRow("switching without limit or ratio is refused")
        << none << QJsonArray{volume, switchTo} << -102 << failureText << sameAsShown
        << QString() << P("volume") << QJsonArray() << none
        << QStringList{QStringLiteral("Switch require slot:limit or ratio")};
    // Limit values outside max, min and middle are refused before any level is computed.
    QTest::newRow("an unknown limit is refused")
        << none << QJsonArray{volume, switchTo, S("limit", "一点点", "little")} << -102 << failureText
        << sameAsShown << QString() << P("volume") << QJsonArray() << none
        << QStringList{QStringLiteral("Limit only support: max or min or middle")};
    // The ratio must parse as a decimal number even for increase, and the refusal comes before any
    // call.
    QTest::newRow("a ratio that is not a number is refused and moves nothing")
        << none << QJsonArray{volume, increase, S("ratio", "很多", "nan")} << -102 << failureText << sameAsShown
        << QString() << P("volume") << QJsonArray() << none
        << QStringList{QStringLiteral("Ratio must be a decimal number of percent: nan")};
    // Unlike the refused raise above, a ratio that does not parse fails before the unmute step, so
    // the speaker stays muted. "30 percent" fails to parse because of its suffix.
    QTest::newRow("a muted speaker stays muted when the ratio is no number")
        << speakerState({{"mute", true}}) << QJsonArray{volume, switchTo, S("ratio", "三十", "30 percent")} << -102
        << failureText << sameAsShown << QString() << P("volume") << QJsonArray() << none
        << QStringList{QStringLiteral("Ratio must be a decimal number of percent: 30 percent")};
    // 0.9500000000000004 + 0.05 lands a hair above 1.0, well within the tolerance, so the maximum
    // 1.0 is set rather than refused.
    QTest::newRow("a step that rounds to just over the maximum sets the maximum")
        << speakerState({{"volume", 0.9500000000000004}}) << QJsonArray{volume, increase} << 0
        << QStringLiteral("好的，已为您把音量调高。") << QStringLiteral("好的，已为您把音量调[=tiao2]高。")
        << QStringLiteral("volume") << P("volume") << QJsonArray{C("setSpkVolume", {1.0})}
        << speakerState({{"volume", 1.0}}) << QStringList();
    // 100.0009 % is 1.000009, 9e-6 over the maximum, so it is clamped to 1.0. Together with the
    // rows around it, this places the tolerance between 9e-6 and 2e-5.
    QTest::newRow("a ratio within the tolerance over the maximum sets the maximum")
        << none << QJsonArray{volume, switchTo, S("ratio", "一百", "100.0009")} << 0
        << QStringLiteral("好的，已为您把音量调到一百。") << QStringLiteral("好的，已为您把音量调[=tiao2]到一百。")
        << QStringLiteral("volume") << P("volume") << QJsonArray{C("setSpkVolume", {1.0})}
        << speakerState({{"volume", 1.0}}) << QStringList();
    // 100.002 % is 1.00002, 2e-5 over the maximum, which is past the tolerance, so it is refused
    // with -10607.
    QTest::newRow("a ratio just past the tolerance over the maximum is refused")
        << none << QJsonArray{volume, switchTo, S("ratio", "一百", "100.002")} << -10607
        << QStringLiteral("音量只支持0至100的调节。") << QStringLiteral("音量只支持0至100的调[=tiao2]节。")
        << QStringLiteral("volume") << P("volume") << QJsonArray() << none << QStringList();
    // 0.050005 − 0.05 ends 5e-6 above the minimum 0, so the level snaps to exactly 0.0.
    QTest::newRow("a step ending within the tolerance above the minimum sets the minimum")
        << speakerState({{"volume", 0.050005}}) << QJsonArray{volume, decrease} << 0
        << QStringLiteral("好的，已为您把音量调低。") << QStringLiteral("好的，已为您把音量调[=tiao2]低。")
        << QStringLiteral("volume") << P("volume") << QJsonArray{C("setSpkVolume", {0.0})}
        << speakerState({{"volume", 0.0}}) << QStringList();
    // 0.04998 − 0.05 ends 2e-5 below 0, outside the tolerance, so it is refused with -10608.
    QTest::newRow("a step ending past the tolerance below the minimum is refused")
        << speakerState({{"volume", 0.04998}}) << QJsonArray{volume, decrease} << -10608
        << QStringLiteral("音量只支持0至100的调节。") << QStringLiteral("音量只支持0至100的调[=tiao2]节。")
        << QStringLiteral("volume") << P("volume") << QJsonArray() << none << QStringList();
    // In doubles, 0.15 − 0.05 comes out just under 0.1, the brightness minimum. The tolerance must
    // absorb that, and the call must carry exactly 0.1.
    QTest::newRow("a step down to the brightness minimum is not refused for rounding")
        << QJsonObject{{"brightness", QJsonObject{{"levels", QJsonObject{{"eDP-1", 0.15}}}}}}
        << QJsonArray{brightness, decrease} << 0 << QStringLiteral("好的，已为您把亮度调低。")
        << QStringLiteral("好的，已为您把亮度调[=tiao2]低。") << QStringLiteral("brightness") << P("brightness")
        << QJsonArray{C("setBrightness", {"eDP-1", 0.1})}
        << QJsonObject{{"brightness", QJsonObject{{"levels", QJsonObject{{"eDP-1", 0.1}}}}}} << QStringList();
    // The range follows the device's own max: 1.48 + 0.05 = 1.53 exceeds 1.5, and the reply states
    // 0 to 150.
    QTest::newRow("a boosted maximum reads as more than 100 percent")
        << speakerState({{"max", 1.5}, {"volume", 1.48}}) << QJsonArray{volume, increase} << -10607
        << QStringLiteral("音量只支持0至150的调节。") << QStringLiteral("音量只支持0至150的调[=tiao2]节。")
        << QStringLiteral("volume") << P("volume") << QJsonArray() << none << QStringList();
    // A level already above the maximum is not itself refused; a step down from 1.3 to 1.25 goes
    // through.
    QTest::newRow("a speaker another program put above the maximum may go down")
        << speakerState({{"volume", 1.3}}) << QJsonArray{volume, decrease} << 0
        << QStringLiteral("好的，已为您把音量调低。") << QStringLiteral("好的，已为您把音量调[=tiao2]低。")
        << QStringLiteral("volume") << P("volume") << QJsonArray{C("setSpkVolume", {1.25})}
        << speakerState({{"volume", 1.25}}) << QStringList();
    // Upward, 1.3 + 0.05 is out of range, and the reply shows the default 0 to 100.
    QTest::newRow("a speaker another program put above the maximum may not go up")
        << speakerState({{"volume", 1.3}}) << QJsonArray{volume, increase} << -10607
        << QStringLiteral("音量只支持0至100的调节。") << QStringLiteral("音量只支持0至100的调[=tiao2]节。")
        << QStringLiteral("volume") << P("volume") << QJsonArray() << none << QStringList();
    // The 0.299999 minimum shows as 29 because 29.9999 is truncated, not rounded. Meanwhile 0.3 −
    // 0.05 = 0.25 falls below the minimum, so the request is refused with -10608.
    QTest::newRow("percentages are truncated toward zero")
        << speakerState({{"min", 0.299999}, {"volume", 0.3}}) << QJsonArray{volume, decrease} << -10608
        << QStringLiteral("音量只支持29至100的调节。") << QStringLiteral("音量只支持29至100的调[=tiao2]节。")
        << QStringLiteral("volume") << P("volume") << QJsonArray() << none << QStringList();
    // Input volume is handled as the microphone: it calls setMicVolume and changes the microphone
    // entry of the state.
    QTest::newRow("input volume down by the default step")
        << none << QJsonArray{inputVolume, decrease} << 0 << QStringLiteral("好的，已为您把输入音量调低。")
        << QStringLiteral("好的，已为您把输入音量调[=tiao2]低。") << QStringLiteral("inputvolume") << P("inputvolume")
        << QJsonArray{C("setMicVolume", {0.45})} << QJsonObject{{"microphone", QJsonObject{{"volume", 0.45}}}}
        << QStringList();
    // With a single monitor, the step is applied to it by name: 0.8 + 0.05 = 0.85.
    QTest::newRow("brightness up on the one monitor")
        << none << QJsonArray{brightness, increase} << 0 << QStringLiteral("好的，已为您把亮度调高。")
        << QStringLiteral("好的，已为您把亮度调[=tiao2]高。") << QStringLiteral("brightness") << P("brightness")
        << QJsonArray{C("setBrightness", {"eDP-1", 0.85})}
        << QJsonObject{{"brightness", QJsonObject{{"levels", QJsonObject{{"eDP-1", 0.85}}}}}} << QStringList();
    // At the brightness minimum of 0.1, min is already reached, so the request reports -10604 and
    // calls nothing.
    QTest::newRow("brightness already at its minimum")
        << QJsonObject{{"brightness", QJsonObject{{"levels", QJsonObject{{"eDP-1", 0.1}}}}}}
        << QJsonArray{brightness, switchTo, toMin} << -10604 << QStringLiteral("亮度已经是最低了。") << sameAsShown
        << QStringLiteral("brightness") << P("brightness") << QJsonArray() << none << QStringList();
    // More than one monitor name gives -10603 and opens the brightness page, with no card and no
    // brightness call.
    QTest::newRow("two monitors open the brightness page")
        << QJsonObject{{"brightness", QJsonObject{{"names", QJsonArray{"eDP-1", "HDMI-1"}},
                                                  {"levels", QJsonObject{{"eDP-1", 0.8}, {"HDMI-1", 0.6}}}}}}
        << QJsonArray{brightness, increase} << -10603
        << QStringLiteral("检测到了多个设备，已为您打开亮度设置页面，需要您手动操作。") << sameAsShown
        << QString() << P("brightness") << QJsonArray{C("showModulePage", {"display", "brightness"})} << none
        << QStringList();
    // The same case under a device qualifier finds no page for "monitor|brightness", so it ends
    // with -10610.
    QTest::newRow("two monitors without a mapped page")
        << QJsonObject{{"brightness", QJsonObject{{"names", QJsonArray{"eDP-1", "HDMI-1"}}}}}
        << QJsonArray{S("device", "显示器", "monitor"), brightness, increase} << -10610
        << QStringLiteral("抱歉，暂不支持显示器亮度设置。") << sameAsShown << QString() << P("monitor|brightness") << QJsonArray() << none
        << QStringList{QStringLiteral("Can not find mod or page in config: ") + P("monitor|brightness")};
    // An empty name list gives -10602 and no call at all.
    QTest::newRow("no monitor")
        << QJsonObject{{"brightness", QJsonObject{{"names", QJsonArray()}, {"levels", QJsonObject()}}}}
        << QJsonArray{brightness, increase} << -10602 << QStringLiteral("没有找到您的亮度调节项。")
        << QStringLiteral("没有找到您的亮度调[=tiao2]节项。") << QString() << P("brightness") << QJsonArray()
        << none << QStringList();
    // A monitor without a level has nothing to adjust, whether the table
    // holds other monitors or none.
    QTest::newRow("the monitor is missing from the brightness table")
        << QJsonObject{{"brightness", QJsonObject{{"names", QJsonArray{"HDMI-1"}}}}}
        << QJsonArray{brightness, increase} << -10601 << QStringLiteral("没有找到您的亮度调节项。")
        << QStringLiteral("没有找到您的亮度调[=tiao2]节项。") << QString() << P("brightness")
        << QJsonArray() << none << QStringList{QStringLiteral("Cannot find monitor in system: HDMI-1")};
    // A level that is not a number counts as absent, so the monitor is reported missing with
    // -10601.
    QTest::newRow("the brightness table is empty (a level that is no number is none)")
        << QJsonObject{{"brightness", QJsonObject{{"names", QJsonArray{"eDP-1"}},
                                                  {"levels", QJsonObject{{"eDP-1", "none"}}}}}}
        << QJsonArray{brightness, increase} << -10601 << QStringLiteral("没有找到您的亮度调节项。")
        << QStringLiteral("没有找到您的亮度调[=tiao2]节项。") << QString() << P("brightness")
        << QJsonArray() << none << QStringList{QStringLiteral("Cannot find monitor in system: eDP-1")};
    // The microphone only qualifies the key and the card; the call still goes to brightness.
    QTest::newRow("brightness wins over a named microphone")
        << none << QJsonArray{microphone, brightness, increase} << 0 << QStringLiteral("好的，已为您把麦克风亮度调高。")
        << QStringLiteral("好的，已为您把麦克风亮度调[=tiao2]高。") << QStringLiteral("microphone")
        << P("microphone|brightness") << QJsonArray{C("setBrightness", {"eDP-1", 0.85})}
        << QJsonObject{{"brightness", QJsonObject{{"levels", QJsonObject{{"eDP-1", 0.85}}}}}} << QStringList();
    // Turning brightness on re-sends the current level of 0.8, so the state is left unchanged.
    QTest::newRow("turning brightness on sets the level it has")
        << none << QJsonArray{brightness, turnOn} << 0 << QStringLiteral("好的，已为您把亮度打开。") << sameAsShown
        << QStringLiteral("brightness") << P("brightness") << QJsonArray{C("setBrightness", {"eDP-1", 0.8})}
        << none << QStringList();

    // On/off switches. The system records each call when it is made: the
    // switch, then the page, opened on an object of its own while the
    // switch's object is still held.
    QTest::newRow("Wi-Fi on opens the Wi-Fi page")
        << none << QJsonArray{wifi, turnOn} << 0 << QStringLiteral("好的，已为您打开无线网络") << sameAsShown
        << QStringLiteral("WIFI") << P("WIFI")
        << QJsonArray{C("switchWIFI", {true}), C("showModulePage", {"network", "wifi"})}
        << QJsonObject{{"wifi", true}} << QStringList();
    // A status from the switch call is passed straight through as the reply code and text. The
    // failed call leaves no recorded call, but the card is kept.
    QTest::newRow("Wi-Fi reported already off keeps its card")
        << IntentHarness::failing(QStringLiteral("switchWIFI"), -10606) << QJsonArray{wifi, turnOff} << -10606
        << QStringLiteral("无线网络已经是关闭状态了。") << sameAsShown << QStringLiteral("WIFI") << P("WIFI")
        << QJsonArray() << none << QStringList();
    // Bluetooth accepts only on and off; switch is refused with -102 before anything is called.
    QTest::newRow("Bluetooth takes only on or off")
        << none << QJsonArray{bluetooth, switchTo} << -102 << failureText << sameAsShown << QString()
        << P("bluetooth") << QJsonArray() << none << QStringList{QStringLiteral("Ins type only support on or off")};
    // Bluetooth follows its switch with showModule, not showModulePage.
    QTest::newRow("Bluetooth off opens its module")
        << none << QJsonArray{bluetooth, turnOff} << 0 << QStringLiteral("好的，已为您关闭蓝牙") << sameAsShown
        << QStringLiteral("bluetooth") << P("bluetooth")
        << QJsonArray{C("switchBluetooth", {false}), C("showModule", {"bluetooth"})}
        << QJsonObject{{"bluetooth", false}} << QStringList();
    // A switch that held is carried out whatever becomes of the page that
    // follows it: the page missing from the configuration, refused by the
    // settings application or unknown to it only costs the card.
    const QString noMapping = QStringLiteral("Can not find mod or page in config: ");
    const QString bluetoothPageLog = QStringLiteral("Cannot swith to bluetooth page");
    const QJsonObject headset = S(QStringLiteral("device"), QStringLiteral("耳机"), QStringLiteral("headset"));
    // The switch holds, so the request succeeds with code 0 even though "phone|WIFI" has no
    // mapping; only the card is lost.
    QTest::newRow("Wi-Fi on without a mapped page is done, without a card")
        << none << QJsonArray{phone, wifi, turnOn} << 0 << QStringLiteral("好的，已为您打开手机无线网络")
        << sameAsShown << QString() << P("phone|WIFI") << QJsonArray{C("switchWIFI", {true})}
        << QJsonObject{{"wifi", true}} << QStringList{noMapping + P("phone|WIFI")};
    QTest::newRow("Wi-Fi off without a mapped page is done, without a card")
        << QJsonObject{{"wifi", true}} << QJsonArray{phone, wifi, turnOff} << 0
        << QStringLiteral("好的，已为您关闭手机无线网络") << sameAsShown << QString() << P("phone|WIFI")
        << QJsonArray{C("switchWIFI", {false})} << QJsonObject{{"wifi", false}}
        << QStringList{noMapping + P("phone|WIFI")};
    // A page call failing with -10610 neither changes the reply code nor adds a log line; the
    // switch still stands.
    QTest::newRow("Wi-Fi on with a page the settings application lacks is done, without a card")
        << IntentHarness::failing(QStringLiteral("showModulePage"), -10610) << QJsonArray{wifi, turnOn} << 0
        << QStringLiteral("好的，已为您打开无线网络") << sameAsShown << QString() << P("WIFI")
        << QJsonArray{C("switchWIFI", {true})} << QJsonObject{{"wifi", true}} << QStringList();
    QTest::newRow("Wi-Fi on with a page that fails to open is done, without a card")
        << IntentHarness::failing(QStringLiteral("showModulePage"), -1) << QJsonArray{wifi, turnOn} << 0
        << QStringLiteral("好的，已为您打开无线网络") << sameAsShown << QString() << P("WIFI")
        << QJsonArray{C("switchWIFI", {true})} << QJsonObject{{"wifi", true}} << QStringList();
    // For Bluetooth, a missing mapping logs two lines: the missing key, then the failed page
    // switch.
    QTest::newRow("Bluetooth on without a mapped page is done, without a card")
        << none << QJsonArray{headset, bluetooth, turnOn} << 0 << QStringLiteral("好的，已为您打开耳机蓝牙")
        << sameAsShown << QString() << P("headset|bluetooth") << QJsonArray{C("switchBluetooth", {true})} << none
        << QStringList{noMapping + P("headset|bluetooth"), bluetoothPageLog};
    // A failing showModule adds only the page log, since the mapping itself was found.
    QTest::newRow("Bluetooth off with a module the settings application lacks is done, without a card")
        << IntentHarness::failing(QStringLiteral("showModule"), -10610) << QJsonArray{bluetooth, turnOff} << 0
        << QStringLiteral("好的，已为您关闭蓝牙") << sameAsShown << QString() << P("bluetooth")
        << QJsonArray{C("switchBluetooth", {false})} << QJsonObject{{"bluetooth", false}}
        << QStringList{bluetoothPageLog};
    // When the switch itself fails, its code of -1 becomes the reply code, with the generic
    // failure text.
    QTest::newRow("Wi-Fi that did not switch says so, page or not")
        << IntentHarness::failing(QStringLiteral("switchWIFI"), -1) << QJsonArray{phone, wifi, turnOn} << -1 << failureText
        << sameAsShown << QString() << P("phone|WIFI") << QJsonArray() << none << QStringList();
    // -10603 from the switch leads to a page for the user to choose on. With no mapping for that
    // page, the request ends with -10610 and both log lines.
    QTest::newRow("several Wi-Fi devices and no page to choose on")
        << IntentHarness::failing(QStringLiteral("switchWIFI"), -10603) << QJsonArray{phone, wifi, turnOn} << -10610
        << QStringLiteral("抱歉，暂不支持手机无线网络设置。") << sameAsShown << QString() << P("phone|WIFI")
        << QJsonArray() << none
        << QStringList{noMapping + P("phone|WIFI"), QStringLiteral("Cannot swith to wifi page")};
    // The phone-qualified power saver still returns the phone card, and no missing-page line is
    // logged.
    QTest::newRow("the power saver of a named device has no page to miss")
        << none << QJsonArray{phone, powerSaver, turnOn} << 0 << QStringLiteral("好的，已为您打开手机节能模式")
        << sameAsShown << QStringLiteral("phone") << P("phone|ECO PRO") << QJsonArray{C("switchPowerSaver", {true})}
        << QJsonObject{{"powerSaver", true}} << QStringList();
    // Caps lock changes only its switch: no page call and no card.
    QTest::newRow("caps lock on has no page and no card")
        << none << QJsonArray{capsLock, turnOn} << 0 << QStringLiteral("好的，已为您打开大写锁定") << sameAsShown
        << QString() << P("capsLocker") << QJsonArray{C("switchCapsLocker", {true})}
        << QJsonObject{{"capsLock", true}} << QStringList();
    QTest::newRow("natural scrolling off")
        << none << QJsonArray{naturalScrolling, turnOff} << 0 << QStringLiteral("好的，已为您关闭自然滚动")
        << sameAsShown << QString() << P("naturalRolling") << QJsonArray{C("switchNaturalRolling", {false})}
        << QJsonObject{{"naturalScrolling", false}} << QStringList();
    // Unlike Wi-Fi and Bluetooth, the power saver switch opens no page afterwards and returns its
    // card instead.
    QTest::newRow("power saver on shows its card")
        << none << QJsonArray{powerSaver, turnOn} << 0 << QStringLiteral("好的，已为您打开节能模式") << sameAsShown
        << QStringLiteral("ECO PRO") << P("ECO PRO") << QJsonArray{C("switchPowerSaver", {true})}
        << QJsonObject{{"powerSaver", true}} << QStringList();
}

// Runs one SET request for each row and checks the reply fields, the recorded calls and the
// resulting state against the row's expectations.
void SetIntentTest::request()
{
    QFETCH(QJsonObject, start);
    QFETCH(QJsonArray, slotList);
    QFETCH(int, code);
    QFETCH(QString, shown);
    QFETCH(QString, spoken);
    QFETCH(QString, cardType);
    QFETCH(QString, pageKey);
    QFETCH(QJsonArray, calls);
    QFETCH(QJsonObject, changes);
    QFETCH(QStringList, logs);

    // Registering each expected critical line makes a missing one fail the row, and keeps the
    // expected output out of the log.
    for (const QString &line : qAsConst(logs))
        QTest::ignoreMessage(QtCriticalMsg, qPrintable(line));

    const IntentOutcome outcome = harness->run(QStringLiteral("SET"), slotList, start);

    // Even refused requests must report result 0; the outcome of the request lives in code.
    QCOMPARE(outcome.result, 0);
    QCOMPARE(outcome.code, QVariant(code));
    QCOMPARE(outcome.displayText.toString(), shown);
    // The sameAsShown marker means the speech text must equal the display text.
    QCOMPARE(outcome.ttsText.toString(), spoken == sameAsShown ? shown : spoken);
    QCOMPARE(outcome.messageType, 3);
    QCOMPARE(outcome.cardType, cardType);
    QCOMPARE(outcome.pageKey, pageKey);

    // An empty difference means the calls matched; otherwise the difference text is appended to
    // the failure message.
    const QString callDifference = IntentHarness::difference(calls, outcome.calls);
    QVERIFY2(callDifference.isEmpty(), qPrintable(QStringLiteral("calls") + callDifference));
    // The base state, then the row's start, then its changes are laid over one another in that
    // order. The unmute rows rely on this: their start has mute true and their changes mute false.
    QJsonObject expectedState = IntentHarness::overlay(IntentHarness::baseState(), start);
    expectedState = IntentHarness::overlay(expectedState, changes);
    // Calls are checked above on their own, so the key is dropped before the states are compared.
    expectedState.remove(QStringLiteral("calls"));
    const QString stateDifference = IntentHarness::difference(expectedState, outcome.state);
    QVERIFY2(stateDifference.isEmpty(), qPrintable(QStringLiteral("state") + stateDifference));

    QCOMPARE(outcome.liveAfter, outcome.liveBefore);
}

// Each row gives a starting level, the number of default steps that must all succeed, the exact
// level they must reach and the status the step after them must get.
void SetIntentTest::stepsReachTheBoundsExactly_data()
{
    QTest::addColumn<QString>("device");   // the key of the device in the state
    QTest::addColumn<QJsonObject>("target");
    QTest::addColumn<QString>("insType");
    QTest::addColumn<double>("from");
    QTest::addColumn<int>("steps");        // steps that are carried out
    QTest::addColumn<double>("bound");     // where they end, exactly
    QTest::addColumn<int>("refusal");      // the status of one step more

    // 0.5 + 10 × 0.05 must land on exactly 1.0; an eleventh step is refused with -10607.
    QTest::newRow("speaker from 50 % up") << "speaker" << volume << "increase" << 0.5 << 10 << 1.0 << -10607;
    // Twenty steps of 0.05 take 1.0 down to exactly 0.0, each step starting from the previous
    // result.
    QTest::newRow("speaker from 100 % down") << "speaker" << volume << "decrease" << 1.0 << 20 << 0.0 << -10608;
    QTest::newRow("speaker from 95 % up") << "speaker" << volume << "increase" << 0.95 << 1 << 1.0 << -10607;
    QTest::newRow("speaker from 5 % down") << "speaker" << volume << "decrease" << 0.05 << 1 << 0.0 << -10608;
    // Six steps take the microphone from 0.3 to 0.0, checked through the input volume object.
    QTest::newRow("microphone from 30 % down") << "microphone" << inputVolume << "decrease" << 0.3 << 6 << 0.0
                                              << -10608;
}

// Step after step through the service, each starting from the level the one
// before left: the last step lands exactly on the bound, and only the step
// after it is refused.
void SetIntentTest::stepsReachTheBoundsExactly()
{
    // Holds the state key for the target's device, used both to seed the volume and to read it
    // back.
    QFETCH(QString, device);
    QFETCH(QJsonObject, target);
    QFETCH(QString, insType);
    QFETCH(double, from);
    QFETCH(int, steps);
    QFETCH(double, bound);
    QFETCH(int, refusal);

    // The spoken word is the same for both directions; only the normalised insType differs from
    // row to row.
    const QJsonArray slotList{target, S("insType", "调", insType)};
    double level = from;
    // The loop runs one step more than the row's count so that the refusal just past the bound is
    // exercised too.
    for (int step = 1; step <= steps + 1; ++step) {
        // Each run starts from a state holding only the level left by the step before, so any
        // drift would build up over the steps.
        const IntentOutcome outcome =
            harness->run(QStringLiteral("SET"), slotList, {{device, QJsonObject{{"volume", level}}}});
        const double next = outcome.state.value(device).toObject().value(QStringLiteral("volume")).toDouble();
        if (step <= steps) {
            // The level is printed with 17 significant digits so that drift too small for the
            // default format still shows.
            QVERIFY2(outcome.code == QVariant(0), qPrintable(QStringLiteral("step %1 from %2 refused with %3")
                                                                 .arg(step)
                                                                 .arg(level, 0, 'g', 17)
                                                                 .arg(outcome.code.toInt())));
            level = next;
        } else {
            // The extra step must be refused with the row's status and leave the level exactly as
            // the last step left it.
            QCOMPARE(outcome.code, QVariant(refusal));
            QCOMPARE(next, level);
        }
    }
    // Exactly, not within a tolerance.
    QVERIFY2(level == bound, qPrintable(QString::number(level, 'g', 17)));
}

// Builds main on a QCoreApplication, without a GUI, and runs every test function in SetIntentTest.
QTEST_GUILESS_MAIN(SetIntentTest)
#include "tst_setintent.moc"
