// SPDX-License-Identifier: MIT
#include "CCSetIntent.h"

#include "ControlCenterLog.h"
#include "ControlCenterPages.h"
#include "ControlCenterSignal.h"
#include "LogExcerpt.h"
#include "ReplyCodes.h"
#include "ScopedAbility.h"

#include <QDebug>
#include <QHash>
#include <QThread>
#include <QtMath>

#include <limits>

// Shared by every CCSetIntent, since it is static. action() sleeps this long after the reply is
// settled and before the card fields reach the signal relay. A value of 0 skips the sleep
// entirely.
unsigned long CCSetIntent::settleDelayMicroseconds = 200000;

namespace {
using Pages = ControlCenterPages;
// Aliases of the slot names held by ControlCenterPages, so the handlers here and the page lookups
// there read the same slots.
const QString &objectSlot = Pages::objectSlot;
const QString &deviceSlot = Pages::deviceSlot;

// Message type passed with every reply.update() call in this file.
const int textMessage = 3;


// Change applied by increase or decrease when no ratio slot is given. Levels here are fractions of
// one, so with percentFactor 100 this step is 5 %: 0.50 goes to 0.55.
const double defaultStep = 0.05;


// Slot names and the normalised words the handlers recognise.
const QString insTypeSlot = QStringLiteral("insType");
// Optional slot giving a percentage. calculate() scales it by ratioFactor, so "30" becomes 0.3.
const QString ratioSlot = QStringLiteral("ratio");
// Optional slot naming a preset level for the switch insType: max, min or middle.
const QString limitSlot = QStringLiteral("limit");
// Key inside each slot's values map that holds the slot's name. handleSet() collects these to
// count and identify the slots.
const QString nameKey = QStringLiteral("name");

// Targets as Pages::normalized() returns them for the object or device slot. QString comparison is
// case-sensitive, so the normalised value must match these exactly, including "WIFI" and "ECO
// PRO".
const QString microphoneWord = QStringLiteral("microphone");
const QString speakerWord = QStringLiteral("speaker");
const QString inputVolumeWord = QStringLiteral("inputvolume");
const QString volumeWord = QStringLiteral("volume");
const QString brightnessWord = QStringLiteral("brightness");
const QString wifiWord = QStringLiteral("WIFI");
const QString bluetoothWord = QStringLiteral("bluetooth");
const QString powerSaverWord = QStringLiteral("ECO PRO");
const QString capsLockerWord = QStringLiteral("capsLocker");
const QString naturalRollingWord = QStringLiteral("naturalRolling");
const QString hotspotWord = QStringLiteral("hotspot");

// insType values: increase, decrease and switch adjust a level, while on and off switch a setting
// or the mute state.
const QString increaseWord = QStringLiteral("increase");
const QString decreaseWord = QStringLiteral("decrease");
const QString switchWord = QStringLiteral("switch");
const QString onWord = QStringLiteral("on");
const QString offWord = QStringLiteral("off");
// limit values that calculate() understands and limitWords() puts into words.
const QString maxWord = QStringLiteral("max");
const QString minWord = QStringLiteral("min");
const QString middleWord = QStringLiteral("middle");

// Log texts.
const QString wifiProbeLog = QStringLiteral("connect to com.vestra.daemon.Network to get wifi switch state failed!!!");
const QString bluetoothProbeLog = QStringLiteral("getBluetoothEnabled state failed!!! func:handset");
const QString powerSaverProbeLog = QStringLiteral("getPowerSaverEnable state failed!!! func:handset");
// Prefixes that are completed with a slot name or an excerpt of the rejected value before logging.
const QString missingSlotLog = QStringLiteral("intent must contain slot: ");
const QString limitLog = QStringLiteral("Limit only support: ");
const QString switchSlotLog = QStringLiteral("Switch require slot:");
const QString unsupportedInsTypeLog = QStringLiteral("Unsupport InsType: ");
const QString monitorNamesLog = QStringLiteral("Cannot get monitor Names");
const QString monitorMissingLog = QStringLiteral("Cannot find monitor in system: ");
const QString onOffOnlyLog = QStringLiteral("Ins type only support on or off");
const QString wifiPageLog = QStringLiteral("Cannot swith to wifi page");
const QString bluetoothPageLog = QStringLiteral("Cannot swith to bluetooth page");
const QString ratioLog = QStringLiteral("Ratio must be a decimal number of percent: ");

// Reply texts.
const QString openedText = QStringLiteral("好的，已为您打开%1%2设置。");
// Reply templates. Each %N is filled in order by QString::arg(). The handlers below pass the
// spoken device first and the spoken object second unless a comment here says otherwise.
const QString unsupportedSettingText = QStringLiteral("抱歉，暂不支持%1%2设置。");
const QString settingNotFoundText = QStringLiteral("抱歉，没有找到%1%2设置。");
const QString manualModeText = QStringLiteral("操作可能影响其他模块，已为您打开%1%2设置页面，需要您手工操作。");
// Filled with device, object, the range action word, and then either the limit word or the ratio
// as spoken.
const QString rangeDoneText = QStringLiteral("好的，已为您把%1%2%3%4。");
const QString alreadyAtText = QStringLiteral("%1%2已经是%3了。");
const QString noAdjusterText = QStringLiteral("没有找到您的%1%2调节项。");
const QString severalDevicesText = QStringLiteral("检测到了多个设备，已为您打开%1%2设置页面，需要您手动操作。");
// Filled with device, object, and the lower and upper bounds in whole percent, taken from
// minPercent and maxPercent.
const QString rangeLimitsText = QStringLiteral("%1%2只支持%3至%4的调节。");
// The action word comes first here, before device and object.
const QString switchedText = QStringLiteral("好的，已为您%1%2%3");
// Filled with device, object, and the on or off wording as the state already reached.
const QString alreadyInStateText = QStringLiteral("%1%2已经是%3状态了。");

// handleDeviceRangeReply() swaps tiao for tiaoSpoken in the speech text only. The displayed text
// stays plain, while the speech text carries a reading hint for that character.
const QString tiao = QStringLiteral("调");
const QString tiaoSpoken = QStringLiteral("调[=tiao2]");

// A percentage as the "ratio" slot gives it: a decimal number (digits with
// an optional sign and decimal point), optionally followed by "%". Anything
// else (no digits, NaN, infinity, exponents, hexadecimal, a number too large
// for a double) is no ratio, so that no level is ever set from such text.
bool ratioNumber(const QString &text, double &number)
{
    // Scan examples: " 30% " yields 30, and "+.5" passes the scan. Only one trailing "%" is
    // removed. ".", "%", "30%%", "1e3" and "0x1A" are rejected because a character is left over or
    // no digit is seen.
    QString digits = text.trimmed();
    if (digits.endsWith(QLatin1Char('%')))
        digits.chop(1);
    int i = 0;
    if (i < digits.size() && (digits.at(i) == QLatin1Char('+') || digits.at(i) == QLatin1Char('-')))
        ++i;
    int integerDigits = 0;
    for (; i < digits.size() && digits.at(i) >= QLatin1Char('0') && digits.at(i) <= QLatin1Char('9'); ++i)
        ++integerDigits;
    int fractionDigits = 0;
    if (i < digits.size() && digits.at(i) == QLatin1Char('.')) {
        for (++i; i < digits.size() && digits.at(i) >= QLatin1Char('0') && digits.at(i) <= QLatin1Char('9'); ++i)
            ++fractionDigits;
    }
    if (i != digits.size() || integerDigits + fractionDigits == 0)
        return false;
    bool ok = false;
    const double value = digits.toDouble(&ok);
    if (!ok || !qIsFinite(value))
        return false;
    number = value;
    return true;
}

// Reads the "ratio" slot when the calculation of insType would use it; false
// (logged) when it is there, is used and is no number.
bool readRatio(const CloudIntent &intent, const QString &insType, bool &hasRatio, double &ratio)
{
    // hasRatio reports only whether the slot is present. ratio is written only when the slot is
    // both used and parses.
    QString text;
    hasRatio = intent.getSlotValueByName(ratioSlot, text);
    QString limit;
    // The ratio is used by increase and decrease, and by switch only when no limit slot is given.
    // With a limit, a malformed ratio is ignored: switch with limit max and ratio "abc" still
    // returns true.
    const bool used = hasRatio
        && (insType == increaseWord || insType == decreaseWord
            || (insType == switchWord && !intent.getSlotValueByName(limitSlot, limit)));
    if (!used)
        return true;
    if (ratioNumber(text, ratio))
        return true;
    qCCritical(lcIntents).noquote() << ratioLog + logExcerpt(text);
    return false;
}

// A level as whole percent, truncated toward zero.
int truncatedPercent(double level, double factor)
{
    // Saturating at the int range keeps the conversion defined for huge levels. NaN maps to 0, and
    // 0.999 * 100 gives 99, not 100.
    const double percent = level * factor;
    if (qIsNaN(percent))
        return 0;
    if (percent >= double(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (percent <= double(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return int(percent);
}

// How a reply says a normalised slot value.
using Wording = QHash<QString, QString>;

// Function-local statics, built once on first call. Keys are normalised slot values; values are
// the reply's phrase for them.
const Wording &switchWords()
{
    static const Wording words{{onWord, QStringLiteral("打开")}, {offWord, QStringLiteral("关闭")}};
    return words;
}

const Wording &rangeWords()
{
    // on and off appear here as well, because volume requests with those words are also put into
    // words by handleDeviceRangeReply(), through handleDevicePropertyReply().
    static const Wording words{{increaseWord, QStringLiteral("调高")},
                               {decreaseWord, QStringLiteral("调低")},
                               {switchWord, QStringLiteral("调到")},
                               {onWord, QStringLiteral("打开")},
                               {offWord, QStringLiteral("关闭")}};
    return words;
}

const Wording &limitWords()
{
    static const Wording words{
        {maxWord, QStringLiteral("最高")}, {middleWord, QStringLiteral("中等")}, {minWord, QStringLiteral("最低")}};
    return words;
}

// The reply's word for a slot: from the table by its normalised value,
// else the value as spoken.
QString wordFor(const CloudIntent &intent, const QString &slot, const Wording &words)
{
    // A value with no table entry, such as a limit outside max, min and middle, is echoed as the
    // user said it.
    const auto it = words.constFind(Pages::normalized(intent, slot));
    return it != words.constEnd() ? *it : Pages::spoken(intent, slot);
}

// Codes after which action() keeps the card type. For every other code, including failures,
// several devices and not-found, the relay gets an empty card type.
bool publishesCard(int code)
{
    switch (code) {
    case ReplyCode::Ok:
    case ReplyCode::AlreadyAtTarget:
    case ReplyCode::AlreadyOn:
    case ReplyCode::AlreadyOff:
    case ReplyCode::AboveUpperBound:
    case ReplyCode::BelowLowerBound:
        return true;
    default:
        return false;
    }
}
} // namespace

CCSetIntent::CCSetIntent() = default;

// Order matters. handleSet() fills the card type and page key and writes the reply. handleReply()
// then makes sure a reply exists. Only after the pause are the results handed to the relay.
int CCSetIntent::action(const CloudIntent &intent)
{
    QString cardType;
    QString pageKey;
    int code = handleSet(intent, cardType, pageKey);
    code = handleReply(code, intent);

    // Even a pause of 0 costs a sleeping system call (some 50 us of timer slack).
    if (settleDelayMicroseconds > 0)
        QThread::usleep(settleDelayMicroseconds);

    // One shared relay: each call overwrites both fields. The page key is passed even when the
    // card type is cleared, and it stays empty when handleSet() returned before building it.
    ControlCenterSignal *relay = ControlCenterSignal::getInstance();
    relay->actionType = publishesCard(code) ? cardType : QString();
    relay->actionPageMapId = pageKey;
    return code;
}

// Dispatches by slot count and target. No slots opens the main page. A bare target shows its card
// or its page. A target with further slots goes to the handler for that setting. Each path returns
// whatever its reply helper returns.
int CCSetIntent::handleSet(const CloudIntent &intent, QString &actionType, QString &actionPageMapId)
{
    QStringList slotNames;
    // Slot names come from each slot's "name" value. A slot without one adds an empty string and
    // still counts.
    for (const CloudSlot &slot : intent.slots)
        slotNames.append(slot.values.value(nameKey).toString());
    const int slotCount = slotNames.size();

    // With no slots at all there is no target to look up, so the control centre's main page opens
    // instead.
    if (slotCount == 0)
        return handleShowControlCenterReply(showControlCenter(intent), intent);

    const QString object = Pages::normalized(intent, objectSlot);
    const QString device = Pages::normalized(intent, deviceSlot);
    if (object.isEmpty() && device.isEmpty()) {
        qCCritical(lcIntents).noquote() << Pages::noTargetLog;
        return ReplyCode::BadSlots;
    }

    // Targets that have a card. Device wins over object for the card type, so device "speaker"
    // with object "volume" shows the speaker card.
    const bool hasCard = device == microphoneWord || object == inputVolumeWord || device == speakerWord
        || object == volumeWord || object == brightnessWord || object == wifiWord || object == bluetoothWord
        || object == powerSaverWord;
    if (hasCard) {
        actionType = device.isEmpty() ? object : device;
        // A bare switch target shows a switch card; it is only worth showing
        // when the current state can be read.
        if (slotCount == 1) {
            // The probed state itself is discarded; only the status decides whether the card
            // stays.
            bool enabled = true;
            if (object == wifiWord) {
                if (createAbility()->getWIFIEnabled(enabled) != 0) {
                    actionType.clear();
                    qCCritical(lcIntents).noquote() << wifiProbeLog;
                }
            } else if (object == bluetoothWord) {
                if (createAbility()->getBluetoothEnabled(enabled) != 0) {
                    actionType.clear();
                    qCCritical(lcIntents).noquote() << bluetoothProbeLog;
                }
            } else if (object == powerSaverWord) {
                // Power saver alone has a no-device status that ends the request here. It gets the
                // not-found reply, and it returns before the page key is set.
                const int status = createAbility()->getPowerSaverEnable(enabled);
                if (status != 0) {
                    actionType.clear();
                    qCCritical(lcIntents).noquote() << powerSaverProbeLog;
                }
                if (status == ReplyCode::NoDevice)
                    return handleShowControlCenterReply(ReplyCode::NotFound, intent);
            }
        }
    }

    // Mapping key of the target, also handed to the relay as the page to show.
    actionPageMapId = Pages::mappingPrefix + bindDeviceObject(device, object);

    // One slot, or exactly the object and device slots, counts as a bare target. For example,
    // {object: brightness} gives an Ok reply with the brightness card and opens no page. A target
    // without a card, or whose probe failed, opens its mapped page instead.
    const bool singleTarget = slotCount == 1
        || (slotCount == 2 && slotNames.contains(objectSlot) && slotNames.contains(deviceSlot));
    if (singleTarget) {
        if (!actionType.isEmpty())
            return handleShowControlCenterReply(ReplyCode::Ok, intent);
        return handleShowControlCenterReply(showControlCenterModulePage(intent), intent);
    }

    // Checks run in this order. Brightness is taken before any device test, and device
    // "microphone" with object "volume" goes to the microphone.
    if (object == brightnessWord)
        return handleDeviceRangeReply(handleScreen(intent), intent);
    if (device == microphoneWord || object == inputVolumeWord)
        return handleDevicePropertyReply(handleMicrophone(intent), intent);
    if (object == volumeWord || device == speakerWord)
        return handleDevicePropertyReply(handleSpeakerVolume(intent), intent);
    // Each on/off handler runs first, and its code is then put into words. A bad insType comes
    // back as BadSlots.
    if (object == powerSaverWord)
        return handleOnOffReply(handlPowerSaver(intent), intent);
    if (object == bluetoothWord || object == wifiWord) {
        // handleWIFI() or handleBluetooth() sets switchedWithoutPage during this call, before the
        // card decision below.
        const int code = handleOnOffReply(object == wifiWord ? handleWIFI(intent) : handleBluetooth(intent), intent);
        // The switch held, but its page did not open: the card would lead
        // to a page that is not there.
        if (switchedWithoutPage)
            actionType.clear();
        return code;
    }
    if (object == capsLockerWord)
        return handleOnOffReply(handleCapsLocker(intent), intent);
    if (object == naturalRollingWord)
        return handleOnOffReply(handleNaturalRolling(intent), intent);
    // Hotspot is only opened, never switched; the reply asks the user to finish by hand.
    if (object == hotspotWord)
        return handleManualModeReply(showControlCenterModulePage(intent), intent);
    // Any other target with extra slots just opens its mapped page. An unmapped target gives
    // NotSupported.
    return handleShowControlCenterReply(showControlCenterModulePage(intent), intent);
}

// Virtual forwarders to ControlCenterPages; the key format is whatever Pages produces.
QString CCSetIntent::bindDeviceObject(const QString &device, const QString &object)
{
    return Pages::bindDeviceObject(device, object);
}

QStringList CCSetIntent::splitDeviceObject(const QString &key)
{
    return Pages::splitDeviceObject(key);
}

QStringList CCSetIntent::splitModulePage(const QString &value)
{
    return Pages::splitModulePage(value);
}

// Opens the main page whatever the intent holds.
int CCSetIntent::showControlCenter(const CloudIntent &intent)
{
    Q_UNUSED(intent);
    return Pages::showMain();
}

// Builds the same mapping key as handleSet() and opens the page it maps to. At least one of object
// and device must be present.
int CCSetIntent::showControlCenterModulePage(const CloudIntent &intent)
{
    const QString object = Pages::normalized(intent, objectSlot);
    const QString device = Pages::normalized(intent, deviceSlot);
    if (object.isEmpty() && device.isEmpty()) {
        qCCritical(lcIntents).noquote() << Pages::noDeviceOrObjectLog;
        return ReplyCode::BadSlots;
    }
    return showControlCenterModulePage(Pages::mappingPrefix + bindDeviceObject(device, object));
}

int CCSetIntent::showControlCenterModulePage(QString key)
{
    QString value;
    // An unmapped key gives NotSupported without opening anything. Otherwise value holds the
    // mapped module and page.
    if (!Pages::lookUp(key, key, value))
        return ReplyCode::NotSupported;
    // Split here rather than through splitModulePage(): this form has no intent.
    return Pages::openModulePage(Pages::splitModulePage(value));
}

int CCSetIntent::handleShowControlCenterReply(int code, const CloudIntent &intent)
{
    // Failures get the generic failure text. Ok, NotSupported and NotFound get their template with
    // the spoken device and object. Any other code returns with the reply unchanged, so
    // handleReply() later falls back to the failure text if nothing else wrote one.
    if (Pages::isFailure(code)) {
        reply.update(code, Pages::failureText, textMessage);
        return code;
    }

    const QString object = Pages::spoken(intent, objectSlot);
    const QString device = Pages::spoken(intent, deviceSlot);
    QString text;
    switch (code) {
    case ReplyCode::Ok:
        text = openedText;
        break;
    case ReplyCode::NotSupported:
        text = unsupportedSettingText;
        break;
    case ReplyCode::NotFound:
        text = settingNotFoundText;
        break;
    default:
        return code;
    }
    reply.update(code, text.arg(device, object), textMessage);
    return code;
}

// Absolute and strict tolerance: with epsilon 1e-5, 0.500009 equals 0.5, but 0.50002 does not.
bool CCSetIntent::isEqual(double a, double b)
{
    return qAbs(a - b) < epsilon;
}

// Computes the new level into value from insType, ratio and limit, and returns Ok only after
// writing it; every other code leaves value untouched. Worked from value 0.5: increase with ratio
// "10" gives 0.5 + 10 * 0.01 = 0.6, increase without a ratio gives 0.55, and switch with ratio
// "30" gives 0.3.
int CCSetIntent::calculate(const CloudIntent &intent, double &value, double max, double min)
{
    QString insType;
    if (!intent.getSlotValueByName(insTypeSlot, insType)) {
        qCCritical(lcIntents).noquote() << missingSlotLog + insTypeSlot;
        return ReplyCode::BadSlots;
    }

    bool hasRatio = false;
    double ratio = 0.0;
    if (!readRatio(intent, insType, hasRatio, ratio))
        return ReplyCode::BadSlots;

    double candidate = value;
    // Any insType other than increase, decrease or switch keeps candidate at value, so the call
    // returns Ok with no change.
    if (insType == increaseWord || insType == decreaseWord) {
        const double sign = insType == increaseWord ? 1.0 : -1.0;
        candidate = value + sign * (hasRatio ? ratio * ratioFactor : defaultStep);
    } else if (insType == switchWord) {
        QString limit;
        if (intent.getSlotValueByName(limitSlot, limit)) {
            double target;
            if (limit == maxWord) {
                target = max;
            } else if (limit == minWord) {
                target = min;
            } else if (limit == middleWord) {
                // Half the span: with max 1.0 and min 0.0 the target is 0.5; with max 1.5 and min
                // 0.0 it is 0.75.
                target = (max - min) * 0.5;
            } else {
                qCCritical(lcIntents).noquote() << limitLog + maxWord + QStringLiteral(" or ") + minWord
                        + QStringLiteral(" or ") + middleWord;
                return ReplyCode::BadSlots;
            }
            // Only a limit can give AlreadyAtTarget; a ratio equal to the current level still
            // returns Ok.
            if (isEqual(value, target))
                return ReplyCode::AlreadyAtTarget;
            candidate = target;
        } else if (hasRatio) {
            candidate = ratio * ratioFactor;
        } else {
            qCCritical(lcIntents).noquote() << switchSlotLog + limitSlot + QStringLiteral(" or ") + ratioSlot;
            return ReplyCode::BadSlots;
        }
    }

    // Steps add up with rounding errors (ten steps of 0.05 from 0.5 give
    // 1.0000000000000004, going down gives 6.9e-17 instead of 0): a candidate
    // within the tolerance of a bound is that bound, and only a request that
    // really goes past a bound is refused.
    if (isEqual(candidate, max))
        candidate = max;
    else if (isEqual(candidate, min))
        candidate = min;
    // A level another program put beyond a bound (the speaker at 130 %
    // without amplification) may always be brought back towards the range:
    // only a request that goes further out than the level is refused.
    if (candidate > max && candidate > value)
        return ReplyCode::AboveUpperBound;
    // Worked cases with max 1.0 and min 0.0. From 0.98, an increase by the default step gives
    // 1.03, which is above both max and value, so AboveUpperBound. From 1.3, a decrease to 1.25 is
    // accepted though still above max. From 0.02, a decrease gives -0.03, which is refused as
    // BelowLowerBound.
    if (candidate < min && candidate < value)
        return ReplyCode::BelowLowerBound;
    // value is written only here, on success.
    value = candidate;
    return ReplyCode::Ok;
}

// Adjusts the brightness of the only monitor. The lambda lets every early status pass through
// openPageForSeveralDevices(), which opens the page when several monitors are found.
int CCSetIntent::handleScreen(const CloudIntent &intent)
{
    ScopedAbility ability = createAbility();
    const auto adjust = [&]() -> int {
        QStringList names;
        int status = ability->getMonitorNames(names);
        if (status != 0) {
            qCCritical(lcIntents).noquote() << monitorNamesLog;
            return status;
        }
        // Levels are keyed by monitor name. The name list and the level map come from separate
        // calls, so the name may be missing from the map.
        QMap<QString, double> levels;
        status = ability->getBrightness(levels);
        if (status != 0) {
            qCCritical(lcIntents).noquote() << monitorNamesLog;
            return status;
        }
        // Counting happens only after both reads succeed. No monitor gives NoDevice; two or more
        // give SeveralDevices.
        if (names.isEmpty())
            return ReplyCode::NoDevice;
        if (names.size() > 1)
            return ReplyCode::SeveralDevices;

        // Bounds in whole percent are stored before the level is computed, so that an above- or
        // below-bound reply can quote them. For example, max 1.0 and min 0.1 give 100 and 10.
        const double max = ability->getMaxBrightness();
        const double min = ability->getMinBrightness();
        maxPercent = truncatedPercent(max, percentFactor);
        minPercent = truncatedPercent(min, percentFactor);

        const QString name = names.first();
        if (!levels.contains(name)) {
            qCCritical(lcIntents).noquote() << monitorMissingLog + logExcerpt(name);
            return ReplyCode::MonitorMissing;
        }
        double value = levels.value(name);
        status = calculate(intent, value, max, min);
        // Only an Ok result is written to the monitor. AlreadyAtTarget and the bound codes leave
        // the brightness as it was.
        if (status == 0)
            status = ability->setBrightness(name, value);
        return status;
    };
    return openPageForSeveralDevices(adjust(), intent);
}

int CCSetIntent::handleMicrophone(const CloudIntent &intent)
{
    // Built once. adjustVolume() calls each ability operation through these member pointers, so
    // the microphone and the speaker share one code path.
    static const VolumeDevice microphone = {
        &ControlCenterAbility::getMicMaxVolume, &ControlCenterAbility::getMicMinVolume,
        &ControlCenterAbility::getMicVolume,    &ControlCenterAbility::setMicVolume,
        &ControlCenterAbility::getMicMute,      &ControlCenterAbility::setMicMute,
    };
    return adjustVolume(intent, microphone);
}

int CCSetIntent::handleSpeakerVolume(const CloudIntent &intent)
{
    static const VolumeDevice speaker = {
        &ControlCenterAbility::getSpkMaxVolume, &ControlCenterAbility::getSpkMinVolume,
        &ControlCenterAbility::getSpkVolume,    &ControlCenterAbility::setSpkVolume,
        &ControlCenterAbility::getSpkMute,      &ControlCenterAbility::setSpkMute,
    };
    return adjustVolume(intent, speaker);
}

int CCSetIntent::handlPowerSaver(const CloudIntent &intent)
{
    // A missing insType, or one that is not on or off, ends with BadSlots before the ability is
    // created.
    bool enable = false;
    if (!readSwitchState(intent, enable))
        return ReplyCode::BadSlots;
    return createAbility()->switchPowerSaver(enable);
}

int CCSetIntent::handleBluetooth(const CloudIntent &intent)
{
    bool enable = false;
    if (!readSwitchState(intent, enable))
        return ReplyCode::BadSlots;

    ScopedAbility ability = createAbility();
    // After a successful switch the page is opened. If that fails, the code stays Ok and
    // switchedWithoutPage tells handleSet() to drop the card.
    int status = ability->switchBluetooth(enable);
    if (status == 0) {
        // The switch is what was asked for; the page only follows it.
        if (showControlCenterModulePage(intent) != 0) {
            qCCritical(lcIntents).noquote() << bluetoothPageLog;
            switchedWithoutPage = true;
        }
    } else if (status == ReplyCode::SeveralDevices) {
        const int page = showControlCenterModulePage(intent);
        if (page != 0) {
            qCCritical(lcIntents).noquote() << bluetoothPageLog;
            status = page;
        }
    }
    return status;
}

int CCSetIntent::handleWIFI(const CloudIntent &intent)
{
    bool enable = false;
    if (!readSwitchState(intent, enable))
        return ReplyCode::BadSlots;

    ScopedAbility ability = createAbility();
    // Same flow as handleBluetooth(), except that switchedWithoutPage is assigned on every
    // successful switch, to true or to false.
    int status = ability->switchWIFI(enable);
    if (status == 0) {
        // The switch is what was asked for; the page only follows it.
        switchedWithoutPage = showControlCenterModulePage(intent) != 0;
    } else if (status == ReplyCode::SeveralDevices) {
        const int page = showControlCenterModulePage(intent);
        if (page != 0) {
            qCCritical(lcIntents).noquote() << wifiPageLog;
            status = page;
        }
    }
    return status;
}

int CCSetIntent::handleCapsLocker(const CloudIntent &intent)
{
    bool enable = false;
    if (!readSwitchState(intent, enable))
        return ReplyCode::BadSlots;
    // The status of the switch call is returned as is.
    return createAbility()->switchCapsLocker(enable);
}

int CCSetIntent::handleNaturalRolling(const CloudIntent &intent)
{
    bool enable = false;
    if (!readSwitchState(intent, enable))
        return ReplyCode::BadSlots;
    return createAbility()->switchNaturalRolling(enable);
}

// Puts the code of an on/off change into words. Unlisted codes return with the reply unchanged.
int CCSetIntent::handleOnOffReply(int code, const CloudIntent &intent)
{
    if (Pages::isFailure(code)) {
        reply.update(code, Pages::failureText, textMessage);
        return code;
    }

    const QString device = Pages::spoken(intent, deviceSlot);
    const QString object = Pages::spoken(intent, objectSlot);
    // The action is on or off as switchWords() puts it. For AlreadyOn and AlreadyOff it names the
    // state the setting is already in.
    const QString action = wordFor(intent, insTypeSlot, switchWords());

    QString text;
    switch (code) {
    case ReplyCode::Ok:
        text = switchedText.arg(action, device, object);
        break;
    case ReplyCode::AlreadyOn:
    case ReplyCode::AlreadyOff:
        text = alreadyInStateText.arg(device, object, action);
        break;
    case ReplyCode::NoDevice:
        text = noAdjusterText.arg(device, object);
        break;
    case ReplyCode::SeveralDevices:
        text = severalDevicesText.arg(device, object);
        break;
    case ReplyCode::NotSupported:
        text = unsupportedSettingText.arg(device, object);
        break;
    case ReplyCode::NotFound:
        text = settingNotFoundText.arg(device, object);
        break;
    default:
        return code;
    }
    reply.update(code, text, textMessage);
    return code;
}

// Puts the code of a level change into words, with a separate speech text. Unlisted codes,
// AlreadyOn and AlreadyOff among them, return with the reply unchanged.
int CCSetIntent::handleDeviceRangeReply(int code, const CloudIntent &intent)
{
    if (Pages::isFailure(code)) {
        reply.update(code, Pages::failureText, textMessage);
        return code;
    }

    const QString device = Pages::spoken(intent, deviceSlot);
    const QString object = Pages::spoken(intent, objectSlot);

    const QString action = wordFor(intent, insTypeSlot, rangeWords());
    // The Ok reply quotes this limit word, and falls back to the ratio as spoken when the limit
    // word is empty.
    const QString limit = wordFor(intent, limitSlot, limitWords());

    const QString ratio = Pages::spoken(intent, ratioSlot);

    QString text;
    switch (code) {
    case ReplyCode::Ok:
        text = rangeDoneText.arg(device, object, action, limit.isEmpty() ? ratio : limit);
        break;
    case ReplyCode::AlreadyAtTarget:
        text = alreadyAtText.arg(device, object, limit);
        break;
    case ReplyCode::NoDevice:
    case ReplyCode::MonitorMissing:
        // The one monitor there is has no level to adjust.
        text = noAdjusterText.arg(device, object);
        break;
    case ReplyCode::SeveralDevices:
        text = severalDevicesText.arg(device, object);
        break;
    case ReplyCode::NotSupported:
        text = unsupportedSettingText.arg(device, object);
        break;
    case ReplyCode::NotFound:
        text = settingNotFoundText.arg(device, object);
        break;
    case ReplyCode::AboveUpperBound:
    case ReplyCode::BelowLowerBound:
        // Bounds come from maxPercent and minPercent as last stored by handleScreen() or
        // adjustVolume().
        text = rangeLimitsText.arg(device, object, QString::number(minPercent), QString::number(maxPercent));
        break;
    default:
        return code;
    }
    QString speech = text;
    speech.replace(tiao, tiaoSpoken);
    // The display and speech texts differ only in the reading hints.
    reply.update(code, text, speech, textMessage);
    return code;
}

// Runs the on/off wording first and then the range wording on the same code, since
// handleOnOffReply() returns the code unchanged. Ok, NoDevice, SeveralDevices, NotSupported and
// NotFound end with the range text. AlreadyOn and AlreadyOff keep the on/off text. AlreadyAtTarget
// and the bound codes get only the range text.
int CCSetIntent::handleDevicePropertyReply(int code, const CloudIntent &intent)
{
    if (Pages::isFailure(code)) {
        reply.update(code, Pages::failureText, textMessage);
        return code;
    }
    return handleDeviceRangeReply(handleOnOffReply(code, intent), intent);
}

int CCSetIntent::handleManualModeReply(int code, const CloudIntent &intent)
{
    if (Pages::isFailure(code)) {
        reply.update(code, Pages::failureText, textMessage);
        return code;
    }
    // Writes the not-supported or not-found reply. For Ok, its opened text is replaced below by
    // the manual-mode text.
    handleShowControlCenterReply(code, intent);
    const QString object = Pages::spoken(intent, objectSlot);
    const QString device = Pages::spoken(intent, deviceSlot);
    if (code == ReplyCode::Ok)
        reply.update(ReplyCode::Ok, manualModeText.arg(device, object), textMessage);
    return code;
}

// Last step before the pause in action(). Failures, and any code no helper put into words, end
// with the generic failure text; both the display and speech texts are checked.
int CCSetIntent::handleReply(int code, const CloudIntent &intent)
{
    Q_UNUSED(intent);
    // A status no reply above has words for is a failure all the same: the
    // user is never left without an answer.
    if (Pages::isFailure(code) || reply.displayText.toString().isEmpty() || reply.ttsText.toString().isEmpty())
        reply.update(code, Pages::failureText, textMessage);
    return code;
}

// On false, enable is left as it was and the reason is logged.
bool CCSetIntent::readSwitchState(const CloudIntent &intent, bool &enable)
{
    QString insType;
    if (!intent.getSlotValueByName(insTypeSlot, insType)) {
        qCCritical(lcIntents).noquote() << missingSlotLog + insTypeSlot;
        return false;
    }
    if (insType != onWord && insType != offWord) {
        qCCritical(lcIntents).noquote() << onOffOnlyLog;
        return false;
    }
    enable = insType == onWord;
    return true;
}

int CCSetIntent::openPageForSeveralDevices(int status, const CloudIntent &intent)
{
    // The reply for several devices tells the user that the page is open, so
    // open it; if that fails, its status is what the user hears about.
    if (status != ReplyCode::SeveralDevices)
        return status;
    const int page = showControlCenterModulePage(intent);
    return page != 0 ? page : status;
}

// Reads the bounds, the current volume and the mute state before changing anything. It then
// raises, lowers or sets the level, or switches mute: on means unmuted and off means muted.
int CCSetIntent::adjustVolume(const CloudIntent &intent, const VolumeDevice &device)
{
    ScopedAbility ability = createAbility();
    ControlCenterAbility *const system = ability.get();
    const auto adjust = [&]() -> int {
        const double max = (system->*device.maxVolume)();
        const double min = (system->*device.minVolume)();
        // Stored before any other check, so that the bound replies can quote them.
        maxPercent = truncatedPercent(max, percentFactor);
        minPercent = truncatedPercent(min, percentFactor);

        QString insType;
        if (!intent.getSlotValueByName(insTypeSlot, insType)) {
            qCCritical(lcIntents).noquote() << missingSlotLog + insTypeSlot;
            return ReplyCode::BadSlots;
        }

        double volume = 0.0;
        int status = (system->*device.getVolume)(volume);
        if (status != 0)
            return status;
        bool mute = false;
        status = (system->*device.getMute)(mute);
        if (status != 0)
            return status;

        if (insType == increaseWord || insType == decreaseWord || insType == switchWord) {
            // A ratio that is no number changes nothing, not even the mute state.
            bool hasRatio = false;
            double ratio = 0.0;
            if (!readRatio(intent, insType, hasRatio, ratio))
                return ReplyCode::BadSlots;
            // A muted device is unmuted before the level is computed. A request that calculate()
            // then refuses, such as one above max, therefore leaves the device unmuted.
            if (mute) {
                status = (system->*device.setMute)(false);
                if (status != 0)
                    return status;
            }
            status = calculate(intent, volume, max, min);
            if (status == 0)
                status = (system->*device.setVolume)(volume);
            return status;
        }
        // on unmutes, and a device already unmuted gives AlreadyOn without a call. off mutes, and
        // one already muted gives AlreadyOff.
        if (insType == onWord)
            return mute ? (system->*device.setMute)(false) : ReplyCode::AlreadyOn;
        if (insType == offWord)
            return mute ? ReplyCode::AlreadyOff : (system->*device.setMute)(true);
        // Any other insType is rejected after the reads, with nothing changed.
        qCCritical(lcIntents).noquote() << unsupportedInsTypeLog + logExcerpt(insType);
        return ReplyCode::BadSlots;
    };
    return openPageForSeveralDevices(adjust(), intent);
}
