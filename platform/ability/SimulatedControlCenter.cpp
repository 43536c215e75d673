// SPDX-License-Identifier: MIT
#include "SimulatedControlCenter.h"

#include "SettingsWatchHub.h"
#include "SimulatedStateFile.h"
#include "StateFileAccess.h"
#include "StateFileLock.h"

#include <QByteArray>
#include <QDebug>
#include <QFile>
#include <QHash>
#include <QJsonDocument>
#include <QMutex>
#include <QMutexLocker>
#include <QSaveFile>
#include <QSet>

namespace {

const char stateVariable[] = "VESTRA_ABILITY_STATE";
// How long a change waits for another process that holds the state file.
const int stateLockTimeoutMs = 5000;
// A lock older than this was left by a process that died holding it.
const int staleStateLockMs = 30000;

QMutex &stateMutex()
{
    static QMutex mutex;
    return mutex;
}

// Only touched with stateMutex() held.
QJsonObject &sharedState()
{
    static QJsonObject state = SimulatedControlCenter::defaultState();
    return state;
}

QJsonObject deviceDefaults()
{
    return {{QStringLiteral("volume"), 0.5},
            {QStringLiteral("mute"), false},
            {QStringLiteral("min"), 0.0},
            {QStringLiteral("max"), 1.0}};
}

QJsonObject buildDefaultState();

QJsonObject infoDefaults()
{
    return {{QStringLiteral("CPU"), QStringLiteral("Vestra Q8 八核处理器 @ 2.60GHz")},
            {QStringLiteral("RAM"), QStringLiteral("16GB")},
            {QStringLiteral("disk"), QStringLiteral("512GB")},
            {QStringLiteral("systemVersion"), QStringLiteral("Vestra 桌面版 23")},
            {QStringLiteral("systemType"), QStringLiteral("64位")},
            {QStringLiteral("kernelVersion"), QStringLiteral("6.1.0-vestra-amd64")}};
}

// Takes every key of `defaults` from `given` when it has the same JSON type
// there, else the default; keys of `given` that `defaults` does not know stay.
QJsonObject mergeTyped(const QJsonObject &defaults, const QJsonObject &given)
{
    QJsonObject merged = given;
    for (auto it = defaults.begin(); it != defaults.end(); ++it) {
        const QJsonValue value = given.value(it.key());
        if (value.type() != it.value().type())
            merged.insert(it.key(), it.value());
    }
    return merged;
}

QJsonObject normalizedBrightness(const QJsonValue &given)
{
    const QJsonObject defaults = SimulatedControlCenter::defaultState()
                                         .value(QStringLiteral("brightness")).toObject();
    if (!given.isObject())
        return defaults;

    QJsonObject brightness = given.toObject();
    for (const QString &key : {QStringLiteral("min"), QStringLiteral("max")}) {
        if (!brightness.value(key).isDouble())
            brightness.insert(key, defaults.value(key));
    }

    const QJsonValue levels = brightness.value(QStringLiteral("levels"));
    if (levels.isObject()) {
        QJsonObject kept;
        const QJsonObject given = levels.toObject();
        for (auto it = given.begin(); it != given.end(); ++it) {
            if (it.value().isDouble())
                kept.insert(it.key(), it.value());
        }
        brightness.insert(QStringLiteral("levels"), kept);
    } else {
        brightness.insert(QStringLiteral("levels"), defaults.value(QStringLiteral("levels")));
    }

    // "names" is optional: without it the monitors are the keys of "levels".
    const QJsonValue names = brightness.value(QStringLiteral("names"));
    if (!names.isUndefined()) {
        bool valid = names.isArray();
        for (const QJsonValue &name : names.toArray())
            valid = valid && name.isString();
        if (!valid)
            brightness.remove(QStringLiteral("names"));
    }
    return brightness;
}

// Files this process found it cannot use (by resolved path): their state is
// kept in memory to the end of the process. Only touched with stateMutex()
// held.
QSet<QString> &unusableFiles()
{
    static QSet<QString> files;
    return files;
}

// Gives up on a state file for the rest of the process, with one warning:
// from now on every object works on the process state, which carries on from
// `latest`.
void keepInMemory(const QString &path, const QString &reason, const QJsonObject &latest)
{
    if (unusableFiles().contains(path))
        return;
    unusableFiles().insert(path);
    qWarning().noquote() << "The ability state file " + path + " cannot be used (" + reason
                    + "): keeping the state in memory for the rest of the process, the file untouched";
    sharedState() = latest;
}

// Replaces the file with the state. Never through a path that is no regular
// file (a device would be replaced by the saved file).
bool writeStateFile(const QString &path, const QJsonObject &state, QString &reason)
{
    if (!StateFileAccess::mayReplace(path, reason))
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)
        || file.write(QJsonDocument(state).toJson(QJsonDocument::Compact)) < 0
        || !file.commit()) {
        reason = file.errorString();
        return false;
    }
    return true;
}

void setPath(QJsonObject &object, const QStringList &path, int index, const QJsonValue &value)
{
    const QString &key = path.at(index);
    if (index == path.size() - 1) {
        object.insert(key, value);
        return;
    }
    QJsonObject child = object.value(key).toObject();
    setPath(child, path, index + 1, value);
    object.insert(key, child);
}

// The watchers' name of the setting a change of `path` touches, or 0.
int settingAt(const QStringList &path)
{
    static const QHash<QString, int> settings{
        {QStringLiteral("speaker"), SettingsWatcher::Speaker},
        {QStringLiteral("microphone"), SettingsWatcher::Microphone},
        {QStringLiteral("brightness"), SettingsWatcher::Brightness},
        {QStringLiteral("wifi"), SettingsWatcher::Wifi},
        {QStringLiteral("bluetooth"), SettingsWatcher::Bluetooth},
        {QStringLiteral("powerSaver"), SettingsWatcher::PowerSaver},
    };
    return path.isEmpty() ? 0 : settings.value(path.first(), 0);
}

// Tells the process's watchers of a change when it goes out of scope, after
// the state's lock declared after it has been let go.
class ChangeNotice
{
public:
    explicit ChangeNotice(int settings)
        : m_settings(settings)
    {
    }
    ~ChangeNotice()
    {
        if (m_settings != 0)
            SettingsWatchHub::instance().notify(AbilityBackend::Kind::Simulated, m_settings);
    }
    ChangeNotice(const ChangeNotice &) = delete;
    ChangeNotice &operator=(const ChangeNotice &) = delete;

private:
    int m_settings;
};

void applyChange(QJsonObject &state, const QStringList &path, const QJsonValue &value, const QJsonObject &call)
{
    if (!path.isEmpty())
        setPath(state, path, 0, value);
    // Taken out of the state first, so that the array is not shared while
    // it changes.
    QJsonArray calls = state.take(QStringLiteral("calls")).toArray();
    calls.append(call);
    while (calls.size() > SimulatedControlCenter::keptCalls)
        calls.removeFirst();
    state.insert(QStringLiteral("calls"), calls);
}

} // namespace

SimulatedControlCenter::SimulatedControlCenter()
{
    const QString given = QString::fromLocal8Bit(qgetenv(stateVariable));
    if (!given.isEmpty())
        stateFile = StateFileAccess::resolvedPath(given);
    QMutexLocker locker(&stateMutex());
    // The file is replaced whole when written, so it is read without its lock.
    // Caught empty or half written by someone rewriting it in place, it gives
    // the last good state.
    QString reason;
    if (!stateFile.isEmpty() && !unusableFiles().contains(stateFile)) {
        if (SimulatedStateFile::read(stateFile, state, reason) != SimulatedStateFile::Outcome::Unusable)
            return;
        keepInMemory(stateFile, reason, SimulatedStateFile::lastGood(stateFile));
    }
    state = sharedState();
}

SimulatedControlCenter::~SimulatedControlCenter() = default;

QJsonObject SimulatedControlCenter::defaultState()
{
    // Built once: every object, read and normalization starts from it, and a
    // copy only shares it until it is changed.
    static const QJsonObject defaults = buildDefaultState();
    return defaults;
}

namespace {
QJsonObject buildDefaultState()
{
    return {{QStringLiteral("speaker"), deviceDefaults()},
            {QStringLiteral("microphone"), deviceDefaults()},
            {QStringLiteral("brightness"),
             QJsonObject{{QStringLiteral("min"), 0.1},
                         {QStringLiteral("max"), 1.0},
                         {QStringLiteral("levels"), QJsonObject{{QStringLiteral("eDP-1"), 0.8}}},
                         {QStringLiteral("names"), QJsonArray{QStringLiteral("eDP-1")}}}},
            {QStringLiteral("wifi"), true},
            {QStringLiteral("bluetooth"), true},
            {QStringLiteral("powerSaver"), false},
            {QStringLiteral("capsLock"), false},
            {QStringLiteral("naturalScrolling"), false},
            {QStringLiteral("info"), infoDefaults()},
            {QStringLiteral("fail"), QJsonObject()},
            {QStringLiteral("calls"), QJsonArray()}};
}
} // namespace

QJsonObject SimulatedControlCenter::normalizedState(const QJsonObject &given)
{
    const QJsonObject defaults = defaultState();
    QJsonObject state = mergeTyped(defaults, given);
    for (const QString &key : {QStringLiteral("speaker"), QStringLiteral("microphone"), QStringLiteral("info")}) {
        state.insert(key, mergeTyped(defaults.value(key).toObject(), state.value(key).toObject()));
    }
    state.insert(QStringLiteral("brightness"), normalizedBrightness(given.value(QStringLiteral("brightness"))));
    return state;
}

QJsonObject SimulatedControlCenter::processState()
{
    QMutexLocker locker(&stateMutex());
    return sharedState();
}

void SimulatedControlCenter::setProcessState(const QJsonObject &state)
{
    const QJsonObject normalized = normalizedState(state);
    const ChangeNotice notice(SettingsWatcher::AllSettings);
    QMutexLocker locker(&stateMutex());
    sharedState() = normalized;
}

void SimulatedControlCenter::resetProcessState()
{
    setProcessState(defaultState());
}

std::optional<int> SimulatedControlCenter::failure(const QString &operation) const
{
    const QJsonValue status = state.value(QStringLiteral("fail")).toObject().value(operation);
    // Only whole numbers are statuses; anything else leaves the operation alone.
    if (!status.isDouble() || double(status.toInt()) != status.toDouble())
        return std::nullopt;
    return status.toInt();
}

QJsonValue SimulatedControlCenter::valueAt(const QStringList &path) const
{
    QJsonValue value = state;
    for (const QString &key : path)
        value = value.toObject().value(key);
    return value;
}

void SimulatedControlCenter::store(const QStringList &path, const QJsonValue &value, const QString &operation,
                                   const QJsonArray &args)
{
    const QJsonObject call{{QStringLiteral("op"), operation}, {QStringLiteral("args"), args}};
    applyChange(state, path, value, call);

    const ChangeNotice notice(settingAt(path));
    QMutexLocker locker(&stateMutex());
    if (!stateFile.isEmpty() && !unusableFiles().contains(stateFile)) {
        // A file that cannot be locked or written is given up on here, once:
        // the change and every later one stay in the process state, so no
        // later object reads the file and misses them.
        const StateFileLock lock(stateFile, stateLockTimeoutMs, staleStateLockMs);
        // Without the lock, what the file holds now all the same: our
        // backend only ever replaces it whole.
        QJsonObject stored;
        QString reason;
        const SimulatedStateFile::Outcome outcome = SimulatedStateFile::read(stateFile, stored, reason);
        if (outcome == SimulatedStateFile::Outcome::Unusable) {
            keepInMemory(stateFile, reason, state);
            return;
        }
        applyChange(stored, path, value, call);
        if (!lock.isLocked()) {
            keepInMemory(stateFile, "cannot be locked: " + lock.failure(), stored);
            return;
        }
        if (outcome == SimulatedStateFile::Outcome::Unparsable) {
            // Left as it is: it may be something a person wants back, or be
            // on its way in place. The change goes on from the last good
            // state, in memory, until the file holds a state again.
            SimulatedStateFile::remember(stateFile, stored);
            return;
        }
        if (writeStateFile(stateFile, stored, reason)) {
            SimulatedStateFile::remember(stateFile, stored);
            return;
        }
        keepInMemory(stateFile, "cannot be written: " + reason, stored);
        return;
    }
    applyChange(sharedState(), path, value, call);
}

int SimulatedControlCenter::setValue(const QString &operation, const QStringList &path, const QJsonValue &value)
{
    if (const std::optional<int> status = failure(operation))
        return *status;
    store(path, value, operation, QJsonArray{value});
    return 0;
}

int SimulatedControlCenter::getBool(const QString &operation, const QStringList &path, bool &out) const
{
    if (const std::optional<int> status = failure(operation))
        return *status;
    out = valueAt(path).toBool();
    return 0;
}

int SimulatedControlCenter::getNumber(const QString &operation, const QStringList &path, double &out) const
{
    if (const std::optional<int> status = failure(operation))
        return *status;
    out = valueAt(path).toDouble();
    return 0;
}

QString SimulatedControlCenter::infoText(const QString &key) const
{
    return valueAt({QStringLiteral("info"), key}).toString();
}

int SimulatedControlCenter::show()
{
    if (const std::optional<int> status = failure(QStringLiteral("show")))
        return *status;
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
    levels.clear();
    const QJsonObject given = valueAt({QStringLiteral("brightness"), QStringLiteral("levels")}).toObject();
    for (auto it = given.begin(); it != given.end(); ++it)
        levels.insert(it.key(), it.value().toDouble());
    return 0;
}

int SimulatedControlCenter::setBrightness(const QString &name, double level)
{
    if (const std::optional<int> status = failure(QStringLiteral("setBrightness")))
        return *status;
    store({QStringLiteral("brightness"), QStringLiteral("levels"), name}, level, QStringLiteral("setBrightness"),
          QJsonArray{name, level});
    return 0;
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
    return getNumber(QStringLiteral("getMicVolume"), {QStringLiteral("microphone"), QStringLiteral("volume")}, volume);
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
    return getNumber(QStringLiteral("getSpkVolume"), {QStringLiteral("speaker"), QStringLiteral("volume")}, volume);
}

int SimulatedControlCenter::setSpkVolume(double volume)
{
    return setValue(QStringLiteral("setSpkVolume"), {QStringLiteral("speaker"), QStringLiteral("volume")}, volume);
}

int SimulatedControlCenter::switchPowerSaver(bool enable)
{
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
