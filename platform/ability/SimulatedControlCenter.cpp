// SPDX-License-Identifier: MIT
#include "SimulatedControlCenter.h"

#include "AbilityLog.h"
#include "KeptStateReads.h"
#include "StateFileAccess.h"

#include <QDebug>

namespace {

// Names the state file; unset or empty leaves stateFile at its default, so the object works on the
// process state.
const char stateVariable[] = "VESTRA_ABILITY_STATE";

// The key readValues uses: {"brightness", "levels", "eDP-1"} becomes "brightness/levels/eDP-1",
// and an empty path becomes an empty key.
QString keyOf(const QStringList &path)
{
    return path.join(QLatin1Char('/'));
}

} // namespace

SimulatedControlCenter::SimulatedControlCenter()
{
    const QString given = QString::fromLocal8Bit(qgetenv(stateVariable));
    if (!given.isEmpty())
        stateFile = StateFileAccess::resolvedPath(given);
    // The object's view is taken once here and serves every read until holdForStep reads it again.
    state = SimulatedStateStore::current(stateFile);
}

SimulatedControlCenter::~SimulatedControlCenter() = default;

QJsonObject SimulatedControlCenter::defaultState()
{
    return SimulatedStateSchema::defaults();
}

QJsonObject SimulatedControlCenter::normalizedState(const QJsonObject &given)
{
    return SimulatedStateSchema::normalized(given);
}

QJsonObject SimulatedControlCenter::processState()
{
    return SimulatedStateStore::processState();
}

void SimulatedControlCenter::setProcessState(const QJsonObject &state)
{
    SimulatedStateStore::setProcessState(state);
}

void SimulatedControlCenter::resetProcessState()
{
    // Replaces the process state as a whole; objects already made keep the copy in their own
    // `state`.
    setProcessState(defaultState());
}

std::optional<int> SimulatedControlCenter::failure(const QString &operation) const
{
    // A missing "fail" object or a missing entry yields an undefined value, which is not a double.
    // A status of 3 passes the check and returns 3, while 2.5 differs from its int conversion and
    // is ignored.
    const QJsonValue status = state.value(QStringLiteral("fail")).toObject().value(operation);
    // Only whole numbers are statuses; anything else leaves the operation alone.
    if (!status.isDouble() || double(status.toInt()) != status.toDouble())
        return std::nullopt;
    return status.toInt();
}

QJsonValue SimulatedControlCenter::valueAt(const QStringList &path) const
{
    // Reads this object's own view, not the stored state, so changes stored by others since
    // construction are unseen until a hold rereads it.
    return SimulatedStateSchema::valueAt(state, path);
}

void SimulatedControlCenter::holdForStep()
{
    // Only the first level read of an object takes the hold, and later ones reuse it. Under
    // KeptStateReads nothing is held, so nothing is noted either.
    if (hold || KeptStateReads::active())
        return;
    // The hold is taken before the state is read again, so the value read cannot change until the
    // hold is released when the object and its unique_ptr are destroyed.
    hold = std::make_unique<SimulatedStateStore::Hold>(stateFile);
    state = SimulatedStateStore::current(stateFile);
}

void SimulatedControlCenter::noteRead(const QStringList &path, const QJsonValue &value)
{
    // Reads are noted only while a hold exists, so an object that never read a level makes its
    // changes with no expected value, and they are never refused for being stale.
    if (hold)
        readValues.insert(keyOf(path), value);
}

bool SimulatedControlCenter::store(const QStringList &path, const QJsonValue &value, const QString &operation,
                                   const QJsonArray &args)
{
    const QJsonObject call{{QStringLiteral("op"), operation}, {QStringLiteral("args"), args}};
    const auto read = readValues.constFind(keyOf(path));
    // An expected value exists only when this object noted a read of this same path; the show
    // calls, with an empty path, never compare.
    const std::optional<QJsonValue> expected =
        !path.isEmpty() && read != readValues.constEnd() ? std::optional<QJsonValue>(read.value()) : std::nullopt;
    if (!SimulatedStateStore::store(stateFile, path, value, call, expected)) {
        // On refusal nothing is applied to the local view and the call is not recorded here.
        qCWarning(lcSimulated).noquote() << "The ability state at " + keyOf(path) + " changed since it was read: " + operation
                        + " not made";
        return false;
    }
    // Mirrors the stored change into the local view, so this object's later reads see its own
    // change.
    SimulatedStateSchema::apply(state, path, value, call);
    // The noted value becomes the one just written, so a second step compares against it: reading
    // 0.5 and writing 0.6 makes the next write expect 0.6.
    if (expected)
        readValues.insert(keyOf(path), value);
    return true;
}

int SimulatedControlCenter::setValue(const QString &operation, const QStringList &path, const QJsonValue &value)
{
    // A status of 0 is still a status: the optional holds a value, so the operation returns 0 and
    // stores nothing.
    if (const std::optional<int> status = failure(operation))
        return *status;
    // A refused store becomes -1; setMicVolume(0.7) records {"op": "setMicVolume", "args": [0.7]}.
    return store(path, value, operation, QJsonArray{value}) ? 0 : -1;
}

int SimulatedControlCenter::getBool(const QString &operation, const QStringList &path, bool &out)
{
    if (const std::optional<int> status = failure(operation))
        return *status;
    const QJsonValue value = valueAt(path);
    noteRead(path, value);
    // toBool gives false for a missing or non-boolean value.
    out = value.toBool();
    return 0;
}

int SimulatedControlCenter::getNumber(const QString &operation, const QStringList &path, double &out, bool level)
{
    if (const std::optional<int> status = failure(operation))
        return *status;
    // Only level reads take the hold; mute and switch reads go through getBool and are noted only
    // if a level read already took one.
    if (level)
        holdForStep();
    const QJsonValue value = valueAt(path);
    noteRead(path, value);
    out = value.toDouble();
    return 0;
}

QString SimulatedControlCenter::infoText(const QString &key) const
{
    // A missing or non-string entry gives an empty string.
    return valueAt({QStringLiteral("info"), key}).toString();
}

int SimulatedControlCenter::show()
{
    if (const std::optional<int> status = failure(QStringLiteral("show")))
        return *status;
    // With the empty path nothing is set; only the call is appended to "calls".
    store({}, QJsonValue(), QStringLiteral("show"), QJsonArray());
    return 0;
}

int SimulatedControlCenter::showModule(const QString &module)
{
    if (const std::optional<int> status = failure(QStringLiteral("showModule")))
        return *status;
    store({}, QJsonValue(), QStringLiteral("showModule"), QJsonArray{module});
    return 0;
}

int SimulatedControlCenter::showModulePage(const QString &module, const QString &page)
{
    if (const std::optional<int> status = failure(QStringLiteral("showModulePage")))
        return *status;
    store({}, QJsonValue(), QStringLiteral("showModulePage"), QJsonArray{module, page});
    return 0;
}

QString SimulatedControlCenter::getCPU()
{
    return infoText(QStringLiteral("CPU"));
}

QString SimulatedControlCenter::getSystemVersion()
{
    return infoText(QStringLiteral("systemVersion"));
}

QString SimulatedControlCenter::getSystemType()
{
    return infoText(QStringLiteral("systemType"));
}

QString SimulatedControlCenter::getKernelVersion()
{
    return infoText(QStringLiteral("kernelVersion"));
}

QString SimulatedControlCenter::getGraphicsCard()
{
    const QString text = infoText(QStringLiteral("graphicsCard"));
    // The default state's "info" has no "graphicsCard" key, so without one in the state file this
    // fixed name is returned.
    return text.isEmpty() ? QStringLiteral("Vestra G2 集成显卡") : text;
}

QString SimulatedControlCenter::getNetworkCard()
{
    const QString text = infoText(QStringLiteral("networkCard"));
    return text.isEmpty() ? QStringLiteral("Vestra N1 千兆以太网卡") : text;
}

QString SimulatedControlCenter::getRAM()
{
    return infoText(QStringLiteral("RAM"));
}

QString SimulatedControlCenter::getDisk()
{
    return infoText(QStringLiteral("disk"));
}

double SimulatedControlCenter::getMaxBrightness()
{
    // Limits are read without a "fail" check or a hold.
    return valueAt({QStringLiteral("brightness"), QStringLiteral("max")}).toDouble();
}

double SimulatedControlCenter::getMinBrightness()
{
    return valueAt({QStringLiteral("brightness"), QStringLiteral("min")}).toDouble();
}

int SimulatedControlCenter::getMonitorNames(QStringList &names)
{
    if (const std::optional<int> status = failure(QStringLiteral("getMonitorNames")))
        return *status;
    const QJsonObject brightness = state.value(QStringLiteral("brightness")).toObject();
    const QJsonValue given = brightness.value(QStringLiteral("names"));
    // After normalization "names", when present, is an array of strings; without it the names are
    // the keys of "levels".
    if (given.isArray()) {
        names.clear();
        for (const QJsonValue &name : given.toArray())
            names.append(name.toString());
    } else {
        names = brightness.value(QStringLiteral("levels")).toObject().keys();
    }
    return 0;
}

int SimulatedControlCenter::getBrightness(QMap<QString, double> &levels)
{
    if (const std::optional<int> status = failure(QStringLiteral("getBrightness")))
        return *status;
    // The hold is taken before the levels are read, so they come from the freshly read stored
    // state.
    holdForStep();
    levels.clear();
    const QJsonObject given = valueAt({QStringLiteral("brightness"), QStringLiteral("levels")}).toObject();
    for (auto it = given.begin(); it != given.end(); ++it) {
        // Each monitor is noted on its own path, so setBrightness for one monitor is compared only
        // with that monitor's level as read.
        noteRead({QStringLiteral("brightness"), QStringLiteral("levels"), it.key()}, it.value());
        levels.insert(it.key(), it.value().toDouble());
    }
    return 0;
}

int SimulatedControlCenter::setBrightness(const QString &name, double level)
{
    if (const std::optional<int> status = failure(QStringLiteral("setBrightness")))
        return *status;
    // A name absent from "levels" is added by the store, with no expected value because it was
    // never read.
    return store({QStringLiteral("brightness"), QStringLiteral("levels"), name}, level,
                 QStringLiteral("setBrightness"), QJsonArray{name, level})
        ? 0
        : -1;
}

double SimulatedControlCenter::getMicMaxVolume()
{
    return valueAt({QStringLiteral("microphone"), QStringLiteral("max")}).toDouble();
}

double SimulatedControlCenter::getMicMinVolume()
{
    return valueAt({QStringLiteral("microphone"), QStringLiteral("min")}).toDouble();
}

int SimulatedControlCenter::getMicMute(bool &mute)
{
    return getBool(QStringLiteral("getMicMute"), {QStringLiteral("microphone"), QStringLiteral("mute")}, mute);
}

int SimulatedControlCenter::setMicMute(bool mute)
{
    return setValue(QStringLiteral("setMicMute"), {QStringLiteral("microphone"), QStringLiteral("mute")}, mute);
}

int SimulatedControlCenter::getMicVolume(double &volume)
{
    // true marks the volume as a level, so this read takes the hold.
    return getNumber(QStringLiteral("getMicVolume"), {QStringLiteral("microphone"), QStringLiteral("volume")}, volume,
                     true);
}

int SimulatedControlCenter::setMicVolume(double volume)
{
    return setValue(QStringLiteral("setMicVolume"), {QStringLiteral("microphone"), QStringLiteral("volume")}, volume);
}

double SimulatedControlCenter::getSpkMaxVolume()
{
    return valueAt({QStringLiteral("speaker"), QStringLiteral("max")}).toDouble();
}

double SimulatedControlCenter::getSpkMinVolume()
{
    return valueAt({QStringLiteral("speaker"), QStringLiteral("min")}).toDouble();
}

int SimulatedControlCenter::getSpkMute(bool &mute)
{
    return getBool(QStringLiteral("getSpkMute"), {QStringLiteral("speaker"), QStringLiteral("mute")}, mute);
}

int SimulatedControlCenter::setSpkMute(bool mute)
{
    return setValue(QStringLiteral("setSpkMute"), {QStringLiteral("speaker"), QStringLiteral("mute")}, mute);
}

int SimulatedControlCenter::getSpkVolume(double &volume)
{
    return getNumber(QStringLiteral("getSpkVolume"), {QStringLiteral("speaker"), QStringLiteral("volume")}, volume,
                     true);
}

int SimulatedControlCenter::setSpkVolume(double volume)
{
    return setValue(QStringLiteral("setSpkVolume"), {QStringLiteral("speaker"), QStringLiteral("volume")}, volume);
}

int SimulatedControlCenter::switchPowerSaver(bool enable)
{
    // The switches live at top-level keys of the state.
    return setValue(QStringLiteral("switchPowerSaver"), {QStringLiteral("powerSaver")}, enable);
}

int SimulatedControlCenter::getPowerSaverEnable(bool &enabled)
{
    return getBool(QStringLiteral("getPowerSaverEnable"), {QStringLiteral("powerSaver")}, enabled);
}

int SimulatedControlCenter::switchBluetooth(bool enable)
{
    return setValue(QStringLiteral("switchBluetooth"), {QStringLiteral("bluetooth")}, enable);
}

int SimulatedControlCenter::getBluetoothEnabled(bool &enabled)
{
    return getBool(QStringLiteral("getBluetoothEnabled"), {QStringLiteral("bluetooth")}, enabled);
}

int SimulatedControlCenter::switchWIFI(bool enable)
{
    return setValue(QStringLiteral("switchWIFI"), {QStringLiteral("wifi")}, enable);
}

int SimulatedControlCenter::getWIFIEnabled(bool &enabled)
{
    return getBool(QStringLiteral("getWIFIEnabled"), {QStringLiteral("wifi")}, enabled);
}

int SimulatedControlCenter::switchCapsLocker(bool enable)
{
    return setValue(QStringLiteral("switchCapsLocker"), {QStringLiteral("capsLock")}, enable);
}

int SimulatedControlCenter::switchNaturalRolling(bool enable)
{
    return setValue(QStringLiteral("switchNaturalRolling"), {QStringLiteral("naturalScrolling")}, enable);
}
