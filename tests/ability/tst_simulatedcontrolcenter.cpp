// SPDX-License-Identifier: MIT
#include "ControlCenterAbility.h"
#include "SimulatedControlCenter.h"
#include "VestraAbilityManager.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

// Calls one operation. `out` comes in as the value the out parameter is preset
// to and goes back as what the operation left there (or its plain result).
using Call = std::function<int(ControlCenterAbility &, QVariant &)>;
// Registers the call type so it can be a QTest column.
Q_DECLARE_METATYPE(Call)

// Puts something at a path in the folder given and returns the path to name
// as the state file (empty when it cannot be made here).
using MakeStateFile = std::function<QString(const QDir &)>;
// Registers the maker type for the unusableStateFile rows.
Q_DECLARE_METATYPE(MakeStateFile)

namespace {

// The out value is preset from the variant, where an invalid one gives false. It is written back
// even when the call fails, so a test can check that a failing call left the preset alone.
Call outBool(int (ControlCenterAbility::*operation)(bool &))
{
    return [operation](ControlCenterAbility &ability, QVariant &out) {
        bool value = out.toBool();
        const int status = (ability.*operation)(value);
        out = value;
        return status;
    };
}

// Same as outBool for doubles; an invalid variant presets 0.0.
Call outDouble(int (ControlCenterAbility::*operation)(double &))
{
    return [operation](ControlCenterAbility &ability, QVariant &out) {
        double value = out.toDouble();
        const int status = (ability.*operation)(value);
        out = value;
        return status;
    };
}

// The preset list goes in as it is, so a test can see whether the operation replaced it or added
// to it.
Call outNames()
{
    return [](ControlCenterAbility &ability, QVariant &out) {
        QStringList names = out.toStringList();
        const int status = ability.getMonitorNames(names);
        out = names;
        return status;
    };
}

// Converts the variant map to the operation's map and back. A preset key such as "unchanged" stays
// visible when the operation leaves the map alone.
Call outLevels()
{
    return [](ControlCenterAbility &ability, QVariant &out) {
        QMap<QString, double> levels;
        const QVariantMap preset = out.toMap();
        for (auto it = preset.begin(); it != preset.end(); ++it)
            levels.insert(it.key(), it.value().toDouble());
        const int status = ability.getBrightness(levels);
        QVariantMap result;
        for (auto it = levels.begin(); it != levels.end(); ++it)
            result.insert(it.key(), it.value());
        out = result;
        return status;
    };
}

// The operation has no status, so 0 is returned and out is replaced by the result.
Call plainDouble(double (ControlCenterAbility::*operation)())
{
    return [operation](ControlCenterAbility &ability, QVariant &out) {
        out = (ability.*operation)();
        return 0;
    };
}

Call plainText(QString (ControlCenterAbility::*operation)())
{
    return [operation](ControlCenterAbility &ability, QVariant &out) {
        out = (ability.*operation)();
        return 0;
    };
}

// Only the status counts; out is left as it was given.
Call action(std::function<int(ControlCenterAbility &)> operation)
{
    return [operation](ControlCenterAbility &ability, QVariant &) { return operation(ability); };
}

// Gives an empty object when the file cannot be opened or does not hold a JSON object.
QJsonObject readJson(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QJsonObject();
    return QJsonDocument::fromJson(file.readAll()).object();
}

QByteArray readBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// QVERIFY here fails the test but returns only from this helper, so the caller goes on.
void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), qint64(bytes.size()));
}

// Sets a nested member, rebuilding each object on the way back because QJsonObject values are
// copies. For example, {"brightness","levels","eDP-1"} reads brightness, then levels, inserts
// eDP-1, then stores levels in brightness and brightness in the outer object.
void setPath(QJsonObject &object, const QStringList &path, int index, const QJsonValue &value)
{
    if (index == path.size() - 1) {
        object.insert(path.at(index), value);
        return;
    }
    QJsonObject child = object.value(path.at(index)).toObject();
    setPath(child, path, index + 1, value);
    object.insert(path.at(index), child);
}

// One entry of the "calls" log as the backend records it: the operation's name and its arguments.
QJsonObject call(const QString &operation, const QJsonArray &args)
{
    return QJsonObject{{QStringLiteral("op"), operation}, {QStringLiteral("args"), args}};
}

// The default text of one "info" entry, so expectations follow the defaults instead of fixing
// their text here.
QString defaultInfo(const QString &key)
{
    return SimulatedControlCenter::defaultState().value("info").toObject().value(key).toString();
}

// The warnings about state files given while it lives.
class StateFileWarnings
{
public:
    // Clears what an earlier instance collected before taking over the message handler.
    StateFileWarnings()
    {
        seen().clear();
        previous = qInstallMessageHandler(&StateFileWarnings::handle);
    }
    // Puts back the handler that was in place before, so this class's handler never outlives the
    // object.
    ~StateFileWarnings() { qInstallMessageHandler(previous); }
    StateFileWarnings(const StateFileWarnings &) = delete;
    StateFileWarnings &operator=(const StateFileWarnings &) = delete;

    QStringList lines() const { return seen(); }

private:
    // A plain function pointer cannot carry an object, so the handler collects into this static
    // list.
    static QStringList &seen()
    {
        static QStringList lines;
        return lines;
    }
    // Only warnings mentioning "ability state file" are kept. Every other message is dropped, not
    // passed on.
    static void handle(QtMsgType type, const QMessageLogContext &, const QString &message)
    {
        if (type == QtWarningMsg && message.contains(QLatin1String("ability state file")))
            seen().append(message);
    }

    QtMessageHandler previous = nullptr;
};

// What is at a path, without following a last symbolic link: its kind, a
// device's numbers, a regular file's content.
QString describe(const QString &path)
{
    // lstat looks at the link itself, so a link is described as a link and not as its target.
    struct stat info;
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return QStringLiteral("nothing");
    if (S_ISCHR(info.st_mode))
        return QStringLiteral("character device %1:%2").arg(major(info.st_rdev)).arg(minor(info.st_rdev));
    if (S_ISFIFO(info.st_mode))
        return QStringLiteral("FIFO");
    if (S_ISDIR(info.st_mode))
        return QStringLiteral("folder");
    // A link is described by its target's path followed by the description of what lies there.
    if (S_ISLNK(info.st_mode))
        return QStringLiteral("link to ") + QFileInfo(path).symLinkTarget() + QStringLiteral(": ")
                + describe(QFileInfo(path).symLinkTarget());
    // A regular file is described by the SHA-256 of its content, so any change of content changes
    // the description.
    return QStringLiteral("file ")
            + QString::fromLatin1(QCryptographicHash::hash(readBytes(path), QCryptographicHash::Sha256).toHex());
}

// Makes a character device with major number 1 and the minor number given. Gives an empty path
// when mknod fails, for example without the rights to make devices.
QString makeDevice(const QDir &dir, const QString &name, unsigned minorNumber)
{
    const QString path = dir.filePath(name);
    if (::mknod(QFile::encodeName(path).constData(), S_IFCHR | 0666, makedev(1, minorNumber)) != 0)
        return QString();
    return path;
}

// Pads with 'x' so the whole text reaches `size` bytes. For volume 0.9 the text before the padding
// is 37 bytes, so size 100 gives 61 x's plus the closing two bytes. With size 0 there is no
// padding.
QByteArray stateWithVolume(double volume, int size = 0)
{
    QByteArray bytes = "{\"speaker\": {\"volume\": " + QByteArray::number(volume) + "}, \"pad\": \"";
    bytes += QByteArray(qMax(0, size - bytes.size() - 2), 'x');
    return bytes + "\"}";
}

// Zero-padded to five digits, for example 7 gives "00007", so recorded showModule calls are all
// the same length while the numbers stay below 100000.
QString showModuleArgument(int i)
{
    return QStringLiteral("%1").arg(i, 5, 10, QLatin1Char('0'));
}

std::unique_ptr<ControlCenterAbility> create()
{
    return std::unique_ptr<ControlCenterAbility>(VestraAbilityManager::instance()->createControlCenter());
}

// Every int operation with a preset for its out value that differs from what
// the default state would give it.
struct IntOperation {
    // Also the key of the "fail" table that makes this operation fail.
    const char *name;
    Call call;
    // Differs from what the default state would put there, so a failing call that still wrote its
    // out value shows up.
    QVariant preset;
};

// One entry for each operation that answers with a status. failingOperationDoesNothing makes every
// one of them fail in turn.
QVector<IntOperation> intOperations()
{
    return {
        {"show", action([](ControlCenterAbility &a) { return a.show(); }), QVariant()},
        {"showModule", action([](ControlCenterAbility &a) { return a.showModule("sound"); }), QVariant()},
        {"showModulePage", action([](ControlCenterAbility &a) { return a.showModulePage("display", "brightness"); }), QVariant()},
        {"getMonitorNames", outNames(), QStringList{"unchanged"}},
        {"getBrightness", outLevels(), QVariantMap{{"unchanged", -1.0}}},
        {"setBrightness", action([](ControlCenterAbility &a) { return a.setBrightness("eDP-1", 0.3); }), QVariant()},
        {"getMicMute", outBool(&ControlCenterAbility::getMicMute), true},
        {"setMicMute", action([](ControlCenterAbility &a) { return a.setMicMute(true); }), QVariant()},
        {"getMicVolume", outDouble(&ControlCenterAbility::getMicVolume), -1.0},
        {"setMicVolume", action([](ControlCenterAbility &a) { return a.setMicVolume(0.9); }), QVariant()},
        {"getSpkMute", outBool(&ControlCenterAbility::getSpkMute), true},
        {"setSpkMute", action([](ControlCenterAbility &a) { return a.setSpkMute(true); }), QVariant()},
        {"getSpkVolume", outDouble(&ControlCenterAbility::getSpkVolume), -1.0},
        {"setSpkVolume", action([](ControlCenterAbility &a) { return a.setSpkVolume(0.9); }), QVariant()},
        {"switchPowerSaver", action([](ControlCenterAbility &a) { return a.switchPowerSaver(true); }), QVariant()},
        {"getPowerSaverEnable", outBool(&ControlCenterAbility::getPowerSaverEnable), true},
        {"switchBluetooth", action([](ControlCenterAbility &a) { return a.switchBluetooth(false); }), QVariant()},
        {"getBluetoothEnabled", outBool(&ControlCenterAbility::getBluetoothEnabled), false},
        {"switchWIFI", action([](ControlCenterAbility &a) { return a.switchWIFI(false); }), QVariant()},
        {"getWIFIEnabled", outBool(&ControlCenterAbility::getWIFIEnabled), false},
        {"switchCapsLocker", action([](ControlCenterAbility &a) { return a.switchCapsLocker(true); }), QVariant()},
        {"switchNaturalRolling", action([](ControlCenterAbility &a) { return a.switchNaturalRolling(true); }), QVariant()},
    };
}

} // namespace

class SimulatedControlCenterTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void managerCreatesSimulatedObjects();
    void defaults_data();
    void defaults();
    void changesPersist_data();
    void changesPersist();
    void failingOperationDoesNothing_data();
    void failingOperationDoesNothing();
    void callsAccumulateAcrossObjects();
    void unknownKeysKept();
    void brokenStateFile_data();
    void brokenStateFile();
    void monitorNames_data();
    void monitorNames();
    void objectsAliveTogetherKeepBothChanges();
    void threadsShareProcessState();
    void callsInTheOrderMade();
    void processesShareStateFile_data();
    void processesShareStateFile();
    void changeGetsInWhileAnotherProcessKeepsWriting();
    void unusableStateFile_data();
    void unusableStateFile();
    void callLogBounded_data();
    void callLogBounded();

private:
    // Only a path: no row creates the file at it except where the test writes one.
    QString statePath() const { return dir->filePath("state.json"); }

    std::unique_ptr<QTemporaryDir> dir;
    // The count of live objects when the row starts; cleanup() needs it back at the end.
    int liveAtStart = 0;
};

// Each row starts on the simulated backend with no state file and the in-memory state reset to the
// defaults.
void SimulatedControlCenterTest::init()
{
    qputenv("VESTRA_ABILITY_BACKEND", "simulated");
    qunsetenv("VESTRA_ABILITY_STATE");
    SimulatedControlCenter::resetProcessState();
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY(dir->isValid());
    liveAtStart = ControlCenterAbility::liveObjects();
}

// Every object a row created must be deleted again by its end.
void SimulatedControlCenterTest::cleanup()
{
    QCOMPARE(ControlCenterAbility::liveObjects(), liveAtStart);
    qunsetenv("VESTRA_ABILITY_STATE");
}

void SimulatedControlCenterTest::managerCreatesSimulatedObjects()
{
    auto first = create();
    auto second = create();
    // The manager hands out the simulated class, and two calls give two distinct objects.
    QVERIFY(dynamic_cast<SimulatedControlCenter *>(first.get()));
    QVERIFY(first != second);
    QCOMPARE(ControlCenterAbility::liveObjects(), liveAtStart + 2);
    first.reset();
    QCOMPARE(ControlCenterAbility::liveObjects(), liveAtStart + 1);
}

// Info texts are taken from the default state itself; defaults() checks that none of them is
// empty.
void SimulatedControlCenterTest::defaults_data()
{
    QTest::addColumn<Call>("operation");
    QTest::addColumn<QVariant>("expected");

    QTest::newRow("speaker volume") << outDouble(&ControlCenterAbility::getSpkVolume) << QVariant(0.5);
    QTest::newRow("speaker mute") << outBool(&ControlCenterAbility::getSpkMute) << QVariant(false);
    QTest::newRow("speaker max") << plainDouble(&ControlCenterAbility::getSpkMaxVolume) << QVariant(1.0);
    QTest::newRow("speaker min") << plainDouble(&ControlCenterAbility::getSpkMinVolume) << QVariant(0.0);
    QTest::newRow("microphone volume") << outDouble(&ControlCenterAbility::getMicVolume) << QVariant(0.5);
    QTest::newRow("microphone mute") << outBool(&ControlCenterAbility::getMicMute) << QVariant(false);
    QTest::newRow("microphone max") << plainDouble(&ControlCenterAbility::getMicMaxVolume) << QVariant(1.0);
    QTest::newRow("microphone min") << plainDouble(&ControlCenterAbility::getMicMinVolume) << QVariant(0.0);
    QTest::newRow("brightness max") << plainDouble(&ControlCenterAbility::getMaxBrightness) << QVariant(1.0);
    QTest::newRow("brightness min") << plainDouble(&ControlCenterAbility::getMinBrightness) << QVariant(0.1);
    QTest::newRow("monitor names") << outNames() << QVariant(QStringList{"eDP-1"});
    QTest::newRow("brightness levels") << outLevels() << QVariant(QVariantMap{{"eDP-1", 0.8}});
    QTest::newRow("wifi on") << outBool(&ControlCenterAbility::getWIFIEnabled) << QVariant(true);
    QTest::newRow("bluetooth on") << outBool(&ControlCenterAbility::getBluetoothEnabled) << QVariant(true);
    QTest::newRow("power saver off") << outBool(&ControlCenterAbility::getPowerSaverEnable) << QVariant(false);
    QTest::newRow("CPU") << plainText(&ControlCenterAbility::getCPU) << QVariant(defaultInfo("CPU"));
    QTest::newRow("RAM") << plainText(&ControlCenterAbility::getRAM) << QVariant(defaultInfo("RAM"));
    QTest::newRow("disk") << plainText(&ControlCenterAbility::getDisk) << QVariant(defaultInfo("disk"));
    QTest::newRow("system version") << plainText(&ControlCenterAbility::getSystemVersion)
                                    << QVariant(defaultInfo("systemVersion"));
    QTest::newRow("system type") << plainText(&ControlCenterAbility::getSystemType)
                                 << QVariant(defaultInfo("systemType"));
    QTest::newRow("kernel version") << plainText(&ControlCenterAbility::getKernelVersion)
                                    << QVariant(defaultInfo("kernelVersion"));
}

void SimulatedControlCenterTest::defaults()
{
    QFETCH(Call, operation);
    QFETCH(QVariant, expected);

    // Without a state file, and with one that does not exist yet.
    for (bool withFile : {false, true}) {
        if (withFile)
            qputenv("VESTRA_ABILITY_STATE", statePath().toLocal8Bit());
        auto ability = create();
        QVariant out;
        QCOMPARE(operation(*ability, out), 0);
        QCOMPARE(out, expected);
        // A text default must not be empty, so a missing entry cannot pass by both sides being
        // empty.
        if (expected.userType() == QMetaType::QString)
            QVERIFY(!expected.toString().isEmpty());
        ability.reset();
        // Reading alone never writes the state file.
        QVERIFY(!QFile::exists(statePath()));
    }
}

void SimulatedControlCenterTest::changesPersist_data()
{
    QTest::addColumn<bool>("withFile");
    QTest::addColumn<Call>("operation");
    QTest::addColumn<QJsonObject>("recorded");
    QTest::addColumn<QStringList>("path");
    QTest::addColumn<QJsonValue>("stored");
    QTest::addColumn<Call>("readBack");
    QTest::addColumn<QVariant>("readValue");

    struct Row {
        const char *name;
        Call operation;
        QJsonObject recorded;
        QStringList path;
        QJsonValue stored;
        Call readBack;
        QVariant readValue;
    };
    // An empty call. changesPersist skips the read-back when an operation has no getter.
    const Call none;
    const QVector<Row> rows = {
        {"setSpkVolume", action([](ControlCenterAbility &a) { return a.setSpkVolume(0.3); }),
         call("setSpkVolume", {0.3}), {"speaker", "volume"}, 0.3,
         outDouble(&ControlCenterAbility::getSpkVolume), 0.3},
        {"setSpkMute", action([](ControlCenterAbility &a) { return a.setSpkMute(true); }),
         call("setSpkMute", {true}), {"speaker", "mute"}, true,
         outBool(&ControlCenterAbility::getSpkMute), true},
        {"setMicVolume", action([](ControlCenterAbility &a) { return a.setMicVolume(0.75); }),
         call("setMicVolume", {0.75}), {"microphone", "volume"}, 0.75,
         outDouble(&ControlCenterAbility::getMicVolume), 0.75},
        {"setMicMute", action([](ControlCenterAbility &a) { return a.setMicMute(true); }),
         call("setMicMute", {true}), {"microphone", "mute"}, true,
         outBool(&ControlCenterAbility::getMicMute), true},
        {"setBrightness of the known monitor", action([](ControlCenterAbility &a) { return a.setBrightness("eDP-1", 0.45); }),
         call("setBrightness", {"eDP-1", 0.45}), {"brightness", "levels", "eDP-1"}, 0.45,
         outLevels(), QVariantMap{{"eDP-1", 0.45}}},
        {"setBrightness of another monitor", action([](ControlCenterAbility &a) { return a.setBrightness("HDMI-1", 0.6); }),
         call("setBrightness", {"HDMI-1", 0.6}), {"brightness", "levels", "HDMI-1"}, 0.6,
         outLevels(), QVariantMap{{"eDP-1", 0.8}, {"HDMI-1", 0.6}}},
        {"switchPowerSaver", action([](ControlCenterAbility &a) { return a.switchPowerSaver(true); }),
         call("switchPowerSaver", {true}), {"powerSaver"}, true,
         outBool(&ControlCenterAbility::getPowerSaverEnable), true},
        {"switchBluetooth", action([](ControlCenterAbility &a) { return a.switchBluetooth(false); }),
         call("switchBluetooth", {false}), {"bluetooth"}, false,
         outBool(&ControlCenterAbility::getBluetoothEnabled), false},
        {"switchWIFI", action([](ControlCenterAbility &a) { return a.switchWIFI(false); }),
         call("switchWIFI", {false}), {"wifi"}, false,
         outBool(&ControlCenterAbility::getWIFIEnabled), false},
        {"switchCapsLocker", action([](ControlCenterAbility &a) { return a.switchCapsLocker(true); }),
         call("switchCapsLocker", {true}), {"capsLock"}, true, none, QVariant()},
        {"switchNaturalRolling", action([](ControlCenterAbility &a) { return a.switchNaturalRolling(true); }),
         call("switchNaturalRolling", {true}), {"naturalScrolling"}, true, none, QVariant()},
        {"show", action([](ControlCenterAbility &a) { return a.show(); }),
         call("show", {}), {}, QJsonValue(), none, QVariant()},
        {"showModule", action([](ControlCenterAbility &a) { return a.showModule("sound"); }),
         call("showModule", {"sound"}), {}, QJsonValue(), none, QVariant()},
        {"showModulePage", action([](ControlCenterAbility &a) { return a.showModulePage("display", "brightness"); }),
         call("showModulePage", {"display", "brightness"}), {}, QJsonValue(), none, QVariant()},
    };
    // Every row runs once through the state file and once in memory.
    for (bool withFile : {true, false}) {
        for (const Row &row : rows) {
            QTest::addRow("%s %s", row.name, withFile ? "through the state file" : "in memory")
                    << withFile << row.operation << row.recorded << row.path << row.stored
                    << row.readBack << row.readValue;
        }
    }
}

void SimulatedControlCenterTest::changesPersist()
{
    QFETCH(bool, withFile);
    QFETCH(Call, operation);
    QFETCH(QJsonObject, recorded);
    QFETCH(QStringList, path);
    QFETCH(QJsonValue, stored);
    QFETCH(Call, readBack);
    QFETCH(QVariant, readValue);

    if (withFile)
        qputenv("VESTRA_ABILITY_STATE", statePath().toLocal8Bit());

    QVariant out;
    // The temporary object is deleted at the end of this statement, before the state is read.
    QCOMPARE(operation(*create(), out), 0);

    // The whole state is the defaults plus exactly this change and this call.
    QJsonObject expected = SimulatedControlCenter::defaultState();
    // Page openings change no setting: for them the expected state differs from the defaults only
    // in "calls".
    if (!path.isEmpty())
        setPath(expected, path, 0, stored);
    expected.insert("calls", QJsonArray{recorded});
    // With a file the whole state lies in it; without one, in the process state.
    const QJsonObject state = withFile ? readJson(statePath()) : SimulatedControlCenter::processState();
    QCOMPARE(state, expected);
    // With a state file the process state stays at its defaults: changes go to the file only.
    if (withFile)
        QCOMPARE(SimulatedControlCenter::processState(), SimulatedControlCenter::defaultState());

    // A new object reads the change back, so it holds across objects.
    if (readBack) {
        QVariant value;
        QCOMPARE(readBack(*create(), value), 0);
        QCOMPARE(value, readValue);
    }
}

void SimulatedControlCenterTest::failingOperationDoesNothing_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<Call>("operation");
    QTest::addColumn<QVariant>("preset");
    QTest::addColumn<int>("status");

    // Statuses cycle through -1, -10602, -9999 and -10612 in the order the operations are listed.
    // For example, show gets -1, showModule -10602, showModulePage -9999, getMonitorNames -10612,
    // and getBrightness -1 again.
    int status = -1;
    for (const IntOperation &operation : intOperations()) {
        QTest::newRow(operation.name) << QString::fromLatin1(operation.name) << operation.call
                                      << operation.preset << status;
        // Generic failures and the special statuses all come back unchanged.
        status = status == -1 ? -10602 : status == -10602 ? -9999 : status == -9999 ? -10612 : -1;
    }
}

void SimulatedControlCenterTest::failingOperationDoesNothing()
{
    QFETCH(QString, name);
    QFETCH(Call, operation);
    QFETCH(QVariant, preset);
    QFETCH(int, status);

    QJsonObject state = SimulatedControlCenter::defaultState();
    // The "fail" table maps an operation's name to the status it must answer with.
    state.insert("fail", QJsonObject{{name, status}});
    const QByteArray bytes = QJsonDocument(state).toJson(QJsonDocument::Compact);
    writeBytes(statePath(), bytes);
    qputenv("VESTRA_ABILITY_STATE", statePath().toLocal8Bit());

    QVariant out = preset;
    QCOMPARE(operation(*create(), out), status);
    // The failing call left the out value exactly as it was preset.
    QCOMPARE(out, preset);
    // Nothing changed and nothing was recorded, so the file was not rewritten.
    QCOMPARE(readBytes(statePath()), bytes);

    // The same table in the process state works as well.
    qunsetenv("VESTRA_ABILITY_STATE");
    // The same table, now in the process state with no file named.
    SimulatedControlCenter::setProcessState(state);
    out = preset;
    QCOMPARE(operation(*create(), out), status);
    QCOMPARE(out, preset);
    // The failing call recorded nothing in memory either.
    QCOMPARE(SimulatedControlCenter::processState(), state);
}

void SimulatedControlCenterTest::callsAccumulateAcrossObjects()
{
    qputenv("VESTRA_ABILITY_STATE", statePath().toLocal8Bit());
    {
        auto ability = create();
        QCOMPARE(ability->showModulePage("display", "brightness"), 0);
        bool enabled = false;
        QCOMPARE(ability->getWIFIEnabled(enabled), 0);
        // The wifi default is on, so this switches it off, and the log records false.
        QCOMPARE(ability->switchWIFI(!enabled), 0);
        QCOMPARE(ability->getWIFIEnabled(enabled), 0);
        QCOMPARE(enabled, false);
    }
    {
        auto ability = create();
        QCOMPARE(ability->show(), 0);
        QCOMPARE(ability->setBrightness("eDP-1", 1.0), 0);
    }
    // Getters are not recorded; only the switch, the page openings and the brightness change are,
    // in the order made across both objects.
    const QJsonArray expected{call("showModulePage", {"display", "brightness"}),
                              call("switchWIFI", {false}),
                              call("show", {}),
                              call("setBrightness", {"eDP-1", 1.0})};
    QCOMPARE(readJson(statePath()).value("calls").toArray(), expected);
}

void SimulatedControlCenterTest::unknownKeysKept()
{
    // Holds keys the backend has no use for, a failure table and a call from before. Each of these
    // must survive the rewrite.
    writeBytes(statePath(), R"({"speaker": {"volume": 0.2, "vendor": "acme"},
                               "info": {"CPU": "Test CPU", "board": "B1"},
                               "fail": {"getSpkMute": -3},
                               "calls": [{"op": "earlier", "args": []}],
                               "extra": {"nested": [1, 2]}})");
    qputenv("VESTRA_ABILITY_STATE", statePath().toLocal8Bit());
    {
        auto ability = create();
        QCOMPARE(ability->getCPU(), QStringLiteral("Test CPU"));
        // The file's info object lacks RAM, so RAM comes from the defaults while CPU comes from
        // the file.
        QCOMPARE(ability->getRAM(), defaultInfo("RAM"));
        bool mute = false;
        // The file's failure table makes getSpkMute answer -3.
        QCOMPARE(ability->getSpkMute(mute), -3);
        QCOMPARE(ability->setMicMute(true), 0);
    }

    // The expected file is the defaults merged with every member the file held, plus the one
    // change. The new call is appended after the earlier one, and the failed getSpkMute is not
    // recorded.
    QJsonObject expected = SimulatedControlCenter::defaultState();
    setPath(expected, {"speaker", "volume"}, 0, 0.2);
    setPath(expected, {"speaker", "vendor"}, 0, "acme");
    setPath(expected, {"info", "CPU"}, 0, "Test CPU");
    setPath(expected, {"info", "board"}, 0, "B1");
    setPath(expected, {"microphone", "mute"}, 0, true);
    expected.insert("fail", QJsonObject{{"getSpkMute", -3}});
    expected.insert("calls", QJsonArray{call("earlier", {}), call("setMicMute", {true})});
    expected.insert("extra", QJsonObject{{"nested", QJsonArray{1, 2}}});
    QCOMPARE(readJson(statePath()), expected);
}

void SimulatedControlCenterTest::brokenStateFile_data()
{
    QTest::addColumn<QByteArray>("content");
    // A file that holds no JSON object may be something the user wants back,
    // or a state on its way in place: it is left as it is, and the process
    // keeps the change in memory until the file holds a state again.
    QTest::addColumn<bool>("leftUntouched");

    // An empty file is not kept: it is rewritten with the state.
    QTest::newRow("empty file") << QByteArray() << false;
    QTest::newRow("not JSON") << QByteArray("{\"speaker\": {\"volume\": 0.1, \"keep\": 1") << true;
    QTest::newRow("array at the top") << QByteArray("[{\"wifi\": false}]") << true;
    // Five bytes, including a NUL byte.
    QTest::newRow("binary garbage") << QByteArray("\x00\xff\xfe{}", 5) << true;
    // A valid object whose known keys all have the wrong type. Each one falls back to its default,
    // and the file is rewritten.
    QTest::newRow("every known key with the wrong type")
            << QByteArray(R"({"speaker": 5, "microphone": {"volume": "loud", "mute": 1},
                             "brightness": {"min": "low", "levels": [0.2], "names": "eDP-1"},
                             "wifi": "yes", "bluetooth": null, "powerSaver": 1,
                             "info": {"CPU": 3}, "fail": [], "calls": {}})")
            << false;
    QTest::newRow("fail statuses that are not whole numbers")
            << QByteArray(R"({"fail": {"getSpkVolume": "x", "getMicVolume": 0.5, "getWIFIEnabled": null}})") << false;
}

void SimulatedControlCenterTest::brokenStateFile()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, leftUntouched);
    writeBytes(statePath(), content);
    qputenv("VESTRA_ABILITY_STATE", statePath().toLocal8Bit());
    {
        auto ability = create();
        // Each preset differs from the default, so every getter must write its value even while
        // the file is unreadable.
        double volume = -1;
        QCOMPARE(ability->getSpkVolume(volume), 0);
        QCOMPARE(volume, 0.5);
        volume = -1;
        QCOMPARE(ability->getMicVolume(volume), 0);
        QCOMPARE(volume, 0.5);
        bool flag = true;
        QCOMPARE(ability->getMicMute(flag), 0);
        QCOMPARE(flag, false);
        QCOMPARE(ability->getWIFIEnabled(flag), 0);
        QCOMPARE(flag, true);
        flag = false;
        QCOMPARE(ability->getBluetoothEnabled(flag), 0);
        QCOMPARE(flag, true);
        QStringList names;
        QCOMPARE(ability->getMonitorNames(names), 0);
        QCOMPARE(names, QStringList{"eDP-1"});
        QCOMPARE(ability->getMinBrightness(), 0.1);
        QCOMPARE(ability->getCPU(), defaultInfo("CPU"));
        // A single change; what then happens to the file depends on the row.
        QCOMPARE(ability->setSpkVolume(0.25), 0);
    }

    if (leftUntouched) {
        QFile file(statePath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), content);
        // The change holds for the next objects, kept as the file's last
        // good state (the process state is another one).
        double volume = -1;
        QCOMPARE(create()->getSpkVolume(volume), 0);
        QCOMPARE(volume, 0.25);
        // The change is kept separately from the process state, which stays at its defaults.
        QCOMPARE(SimulatedControlCenter::processState(), SimulatedControlCenter::defaultState());
        // Once the file holds a state again, it is read and written again:
        // one such file does not end its use.
        writeBytes(statePath(), stateWithVolume(0.7));
        QCOMPARE(create()->getSpkVolume(volume), 0);
        QCOMPARE(volume, 0.7);
        QCOMPARE(create()->setMicVolume(0.4), 0);
        const QJsonObject state = readJson(statePath());
        QCOMPARE(state.value("speaker").toObject().value("volume").toDouble(), 0.7);
        QCOMPARE(state.value("microphone").toObject().value("volume").toDouble(), 0.4);
        // The log starts from the new file, which had none. The earlier change kept in memory is
        // not added to it.
        QCOMPARE(state.value("calls").toArray(), QJsonArray{call("setMicVolume", {0.4})});
        return;
    }
    // The rewritten file follows the schema again.
    const QJsonObject state = readJson(statePath());
    QCOMPARE(state.value("speaker").toObject().value("volume").toDouble(), 0.25);
    QCOMPARE(state.value("wifi"), QJsonValue(true));
    QCOMPARE(state.value("calls").toArray(), QJsonArray{call("setSpkVolume", {0.25})});
    // A "fail" of the wrong type is written back as an object.
    QVERIFY(state.value("fail").isObject());
}

void SimulatedControlCenterTest::monitorNames_data()
{
    QTest::addColumn<QByteArray>("brightness");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QVariantMap>("levels");

    QTest::newRow("names given") << QByteArray(R"({"levels": {"eDP-1": 0.5, "HDMI-1": 0.7}, "names": ["HDMI-1"]})")
                                 << QStringList{"HDMI-1"} << QVariantMap{{"eDP-1", 0.5}, {"HDMI-1", 0.7}};
    // JSON objects keep their keys sorted, so the names come out as DP-1 then DP-2 although the
    // file lists DP-2 first.
    QTest::newRow("names absent: keys of levels") << QByteArray(R"({"levels": {"DP-2": 0.3, "DP-1": 0.4}})")
                                                  << QStringList{"DP-1", "DP-2"}
                                                  << QVariantMap{{"DP-1", 0.4}, {"DP-2", 0.3}};
    QTest::newRow("names of the wrong type: keys of levels")
            << QByteArray(R"({"levels": {"DP-1": 0.4}, "names": [1, 2]})") << QStringList{"DP-1"}
            << QVariantMap{{"DP-1", 0.4}};
    // A level that is not a number drops its monitor from both the names and the levels.
    QTest::newRow("levels that are not numbers are dropped")
            << QByteArray(R"({"levels": {"DP-1": "bright", "DP-2": 0.9}})") << QStringList{"DP-2"}
            << QVariantMap{{"DP-2", 0.9}};
    QTest::newRow("no monitor at all") << QByteArray(R"({"levels": {}, "names": []})") << QStringList()
                                       << QVariantMap();
}

void SimulatedControlCenterTest::monitorNames()
{
    QFETCH(QByteArray, brightness);
    QFETCH(QStringList, names);
    QFETCH(QVariantMap, levels);

    // The file holds only a brightness object; everything else comes from the defaults.
    writeBytes(statePath(), "{\"brightness\": " + brightness + "}");
    qputenv("VESTRA_ABILITY_STATE", statePath().toLocal8Bit());
    auto ability = create();
    // The preset entry must be replaced, not kept beside the answer.
    QStringList gotNames{"preset"};
    QCOMPARE(ability->getMonitorNames(gotNames), 0);
    QCOMPARE(gotNames, names);
    QVariant gotLevels = QVariantMap{{"preset", 1.0}};
    QCOMPARE(outLevels()(*ability, gotLevels), 0);
    QCOMPARE(gotLevels.toMap(), levels);
}

void SimulatedControlCenterTest::objectsAliveTogetherKeepBothChanges()
{
    // Two objects alive at once each change a different setting. After both are gone, neither
    // change has been overwritten by the other object's state.
    for (bool withFile : {false, true}) {
        if (withFile)
            qputenv("VESTRA_ABILITY_STATE", statePath().toLocal8Bit());
        auto first = create();
        auto second = create();
        QCOMPARE(first->setSpkVolume(0.2), 0);
        QCOMPARE(second->setMicVolume(0.9), 0);
        first.reset();
        second.reset();

        auto reader = create();
        double volume = 0;
        QCOMPARE(reader->getSpkVolume(volume), 0);
        QCOMPARE(volume, 0.2);
        QCOMPARE(reader->getMicVolume(volume), 0);
        QCOMPARE(volume, 0.9);
    }
}

void SimulatedControlCenterTest::threadsShareProcessState()
{
    const int threads = 4;
    const int objectsPerThread = 50;
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t) {
        // Each thread makes 50 objects one after another, each calling showModule with the
        // thread's number, all into the shared in-memory state.
        workers.emplace_back([t] {
            for (int i = 0; i < objectsPerThread; ++i)
                create()->showModule(QString::number(t));
        });
    }
    for (std::thread &worker : workers)
        worker.join();

    const QJsonArray calls = SimulatedControlCenter::processState().value("calls").toArray();
    // 4 × 50 = 200 calls: no append was lost to another thread.
    QCOMPARE(calls.size(), threads * objectsPerThread);
    QMap<QString, int> perThread;
    for (const QJsonValue &recorded : calls)
        ++perThread[recorded.toObject().value("args").toArray().at(0).toString()];
    for (int t = 0; t < threads; ++t)
        QCOMPARE(perThread.value(QString::number(t)), objectsPerThread);
}

void SimulatedControlCenterTest::callsInTheOrderMade()
{
    for (bool withFile : {false, true}) {
        // Each pass starts from a reset state and no file, so the log holds only this pass's
        // calls.
        SimulatedControlCenter::resetProcessState();
        QFile::remove(statePath());
        if (withFile)
            qputenv("VESTRA_ABILITY_STATE", statePath().toLocal8Bit());
        // A switch whose object outlives the page opening that follows it.
        auto switcher = create();
        QCOMPARE(switcher->switchWIFI(false), 0);
        create()->showModulePage("network", "wireless");
        // This switch is made after the page was opened by an object already deleted, and it must
        // still come after that call in the log.
        QCOMPARE(switcher->setSpkMute(true), 0);
        switcher.reset();

        const QJsonObject state = withFile ? readJson(statePath()) : SimulatedControlCenter::processState();
        const QJsonArray expected{call("switchWIFI", {false}), call("showModulePage", {"network", "wireless"}),
                                  call("setSpkMute", {true})};
        QCOMPARE(state.value("calls").toArray(), expected);
        if (withFile) {
            // Written compact: one line, no indentation.
            QFile file(statePath());
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QByteArray content = file.readAll();
            // The file is checked for no newline and no double space.
            QVERIFY2(!content.contains('\n') && !content.contains("  "), content.constData());
        }
    }
}

void SimulatedControlCenterTest::processesShareStateFile_data()
{
    QTest::addColumn<int>("processes");
    QTest::addColumn<int>("throughLink");
    QTest::addColumn<int>("callsPerProcess");

    // The first `throughLink` processes name the link; the others name the file itself.
    QTest::newRow("two processes, one name") << 2 << 0 << 150;
    // The lock belongs to the file: a link and its target do not get a lock
    // each.
    QTest::newRow("four processes, a link and its target") << 4 << 2 << 100;
}

// Processes switching settings through one state file at the same time:
// every call of each ends up in the file, and nothing but the file is left
// in its folder.
void SimulatedControlCenterTest::processesShareStateFile()
{
    QFETCH(int, processes);
    QFETCH(int, throughLink);
    QFETCH(int, callsPerProcess);
    // Every call must still fit in the log: 2 × 150 = 300 and 4 × 100 = 400 must not exceed
    // keptCalls, or the count below would come up short.
    QVERIFY(processes * callsPerProcess <= SimulatedControlCenter::keptCalls);

    const QString link = dir->filePath("link.json");
    // The link points at state.json before that file exists.
    QVERIFY(QFile::link(statePath(), link));
    std::vector<std::unique_ptr<QProcess>> writers;
    for (int i = 0; i < processes; ++i) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("VESTRA_ABILITY_BACKEND", "simulated");
        environment.insert("VESTRA_ABILITY_STATE", i < throughLink ? link : statePath());
        auto writer = std::make_unique<QProcess>();
        writer->setProcessEnvironment(environment);
        // The writers' stderr goes to the test's own, so their messages show up in the test log.
        writer->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // Writer i opens pages "0" to count − 1 under the name "wi", each through a new object.
        writer->start(QString::fromUtf8(SIMULATED_STATE_WRITER),
                      {QStringLiteral("w%1").arg(i), QString::number(callsPerProcess)});
        writers.push_back(std::move(writer));
    }
    for (auto &writer : writers) {
        QVERIFY(writer->waitForFinished(120000));
        QCOMPARE(writer->exitStatus(), QProcess::NormalExit);
        QCOMPARE(writer->exitCode(), 0);
    }

    const QJsonArray calls = readJson(statePath()).value("calls").toArray();
    QCOMPARE(calls.size(), processes * callsPerProcess);
    QMap<QString, QList<int>> perWriter;
    for (const QJsonValue &recorded : calls) {
        const QJsonArray args = recorded.toObject().value("args").toArray();
        // The first argument names the writer; the second is the page number, in the order
        // written.
        perWriter[args.at(0).toString()].append(args.at(1).toString().toInt());
    }
    // Each writer's calls are there, in the order it made them.
    QList<int> expected;
    for (int i = 0; i < callsPerProcess; ++i)
        expected.append(i);
    for (int i = 0; i < processes; ++i)
        QCOMPARE(perWriter.value(QStringLiteral("w%1").arg(i)), expected);
    // No lock, no waiting file, no copy being written.
    QCOMPARE(QDir(dir->path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
             (QStringList{"link.json", "state.json"}));
    // Writing through the link kept it a link rather than replacing it with a file.
    QVERIFY(QFileInfo(link).isSymLink());
}

void SimulatedControlCenterTest::changeGetsInWhileAnotherProcessKeepsWriting()
{
    // The other process changes the state back to back until it is stopped,
    // so it holds the state file nearly all the time. A change made here
    // must still reach the file, not wait for the other process to finish
    // and then give up on the lock.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("VESTRA_ABILITY_BACKEND", "simulated");
    environment.insert("VESTRA_ABILITY_STATE", statePath());
    QProcess writer;
    writer.setProcessEnvironment(environment);
    writer.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // A million calls: far more than the test waits for, so the writer is still running when it is
    // killed.
    writer.start(QString::fromUtf8(SIMULATED_STATE_WRITER), {"busy", "1000000"});
    QVERIFY(writer.waitForStarted());
    // At least 20 recorded calls show the writer is running and the file exists; up to 20 s is
    // allowed for that.
    QTRY_VERIFY_WITH_TIMEOUT(readJson(statePath()).value("calls").toArray().size() >= 20, 20000);

    qputenv("VESTRA_ABILITY_STATE", QFile::encodeName(statePath()));
    // Nothing from memory reaches the file; only the one change made below.
    SimulatedControlCenter::resetProcessState();
    const QJsonObject expectedCall{{"op", "showModulePage"}, {"args", QJsonArray{"here", "0"}}};
    {
        auto ability = create();
        QCOMPARE(ability->showModulePage("here", "0"), 0);
    }
    // Read while the writer is still running, so the change has to get in between its writes.
    const QJsonArray calls = readJson(statePath()).value("calls").toArray();
    writer.kill();
    writer.waitForFinished();

    QVERIFY2(calls.contains(expectedCall), "the change was not written to the state file");
    // The other process was still writing when the change got in.
    QCOMPARE(writer.exitStatus(), QProcess::CrashExit);
}

void SimulatedControlCenterTest::unusableStateFile_data()
{
    QTest::addColumn<MakeStateFile>("make");
    QTest::addColumn<double>("initialVolume");
    QTest::addColumn<QString>("reason");

    // Makes a device maker for the minor number given; the state file itself is the device.
    const auto device = [](unsigned minorNumber) {
        return [minorNumber](const QDir &dir) { return makeDevice(dir, "state.json", minorNumber); };
    };
    // 1:3 is the null device.
    QTest::newRow("character device (null)") << MakeStateFile(device(3)) << 0.5 << "a character device";
    // Reading it would never end.
    QTest::newRow("character device (full)") << MakeStateFile(device(7)) << 0.5 << "a character device";
    QTest::newRow("link to a character device")
            << MakeStateFile([](const QDir &dir) {
                   const QString target = makeDevice(dir, "device", 3);
                   return !target.isEmpty() && QFile::link(target, dir.filePath("state.json"))
                           ? dir.filePath("state.json") : QString();
               })
            << 0.5 << "a character device";
    // Opening it for reading would wait for a writer for ever.
    QTest::newRow("FIFO")
            << MakeStateFile([](const QDir &dir) {
                   const QString path = dir.filePath("state.json");
                   return ::mkfifo(QFile::encodeName(path).constData(), 0644) == 0 ? path : QString();
               })
            << 0.5 << "a FIFO";
    QTest::newRow("folder")
            << MakeStateFile([](const QDir &dir) { return dir.mkdir("state.json") ? dir.filePath("state.json") : QString(); })
            << 0.5 << "a folder";
    // One byte over the limit. The warning must give the limit in bytes.
    QTest::newRow("larger than the limit")
            << MakeStateFile([](const QDir &dir) {
                   writeBytes(dir.filePath("state.json"),
                              stateWithVolume(0.9, int(SimulatedControlCenter::maxStateFileBytes) + 1));
                   return dir.filePath("state.json");
               })
            << 0.5 << QString::number(SimulatedControlCenter::maxStateFileBytes);
    // Read, but the change cannot be locked: found at once, not after the
    // lock's whole wait.
    QTest::newRow("lock path is a folder")
            << MakeStateFile([](const QDir &dir) {
                   writeBytes(dir.filePath("state.json"), stateWithVolume(0.9));
                   return dir.mkdir("state.json.lock") ? dir.filePath("state.json") : QString();
               })
            << 0.9 << "cannot be locked: .*state.json.lock is not a regular file";
    QTest::newRow("read-only folder")
            << MakeStateFile([](const QDir &dir) {
                   // The superuser writes into any folder.
                   if (::geteuid() == 0 || !dir.mkdir("ro"))
                       return QString();
                   const QString path = dir.filePath("ro/state.json");
                   writeBytes(path, stateWithVolume(0.9));
                   // Owner read and search only. The scope guard in unusableStateFile gives write
                   // back so the folder can be removed.
                   QFile::setPermissions(dir.filePath("ro"), QFile::ReadOwner | QFile::ExeOwner);
                   return path;
               })
            << 0.9 << "cannot be locked: its folder cannot be written";
}

// A state file that cannot be used is left exactly as it is, said once, and
// the process goes on in memory: no change answered as done is lost.
void SimulatedControlCenterTest::unusableStateFile()
{
    QFETCH(MakeStateFile, make);
    QFETCH(double, initialVolume);
    QFETCH(QString, reason);

    const QDir folder(dir->path());
    const QString path = make(folder);
    if (path.isEmpty())
        QSKIP("cannot make this kind of file here");
    // Restores the owner's full rights on the folder, whichever row ran. Without this, the
    // read-only folder could not be emptied when the temporary folder goes.
    const auto restore = qScopeGuard([&] {
        QFile::setPermissions(QFileInfo(path).absolutePath(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    });
    // Taken before any object exists, so the checks at the end prove nothing was changed, added or
    // left beside the file.
    const QString before = describe(path);
    const QStringList entriesBefore = QDir(QFileInfo(path).absolutePath()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    qputenv("VESTRA_ABILITY_STATE", QFile::encodeName(path));

    // Only warnings from this point on are counted.
    const StateFileWarnings warnings;
    double volume = -1;
    bool mute = false;
    {
        auto ability = create();
        QCOMPARE(ability->getSpkVolume(volume), 0);
        // An unreadable file gives the default 0.5; a readable but unlockable one gives its 0.9.
        QCOMPARE(volume, initialVolume);
        QCOMPARE(ability->setSpkVolume(0.3), 0);
    }
    {
        auto ability = create();
        QCOMPARE(ability->getSpkVolume(volume), 0);
        QCOMPARE(volume, 0.3);
        QCOMPARE(ability->setMicMute(true), 0);
    }
    auto reader = create();
    QCOMPARE(reader->getSpkVolume(volume), 0);
    QCOMPARE(volume, 0.3);
    QCOMPARE(reader->getMicMute(mute), 0);
    QCOMPARE(mute, true);
    // Both changes were recorded in the process state, where the state now lives.
    QCOMPARE(SimulatedControlCenter::processState().value("calls").toArray(),
             (QJsonArray{call("setSpkVolume", {0.3}), call("setMicMute", {true})}));

    QCOMPARE(describe(path), before);
    QCOMPARE(QDir(QFileInfo(path).absolutePath()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
             entriesBefore);
    const QStringList lines = warnings.lines();
    // Three objects used the file, but it was reported only once.
    QCOMPARE(lines.size(), 1);
    QVERIFY2(lines.first().contains(QRegularExpression(reason)), qPrintable(lines.first()));
    QVERIFY2(lines.first().contains("keeping the state in memory"), qPrintable(lines.first()));
}

void SimulatedControlCenterTest::callLogBounded_data()
{
    QTest::addColumn<bool>("withFile");
    QTest::addColumn<int>("earlier");

    QTest::newRow("in memory") << false << 0;
    QTest::newRow("through the state file") << true << 0;
    // The file starts with three times as many calls as the log keeps, so it must shrink to the
    // bound on the first change.
    QTest::newRow("state file with a longer log from before") << true << 3 * SimulatedControlCenter::keptCalls;
}

// Only the last calls are kept, so a change costs the same however many
// came before it: the state file stops growing.
void SimulatedControlCenterTest::callLogBounded()
{
    QFETCH(bool, withFile);
    QFETCH(int, earlier);

    const int kept = SimulatedControlCenter::keptCalls;
    if (withFile) {
        QJsonArray calls;
        for (int i = 0; i < earlier; ++i)
            calls.append(call("earlier", {i}));
        // The file holds only the earlier calls; every setting comes from the defaults.
        writeBytes(statePath(), QJsonDocument(QJsonObject{{"calls", calls}}).toJson(QJsonDocument::Compact));
        qputenv("VESTRA_ABILITY_STATE", QFile::encodeName(statePath()));
    }
    const auto calls = [withFile, this] {
        return (withFile ? readJson(statePath()) : SimulatedControlCenter::processState()).value("calls").toArray();
    };

    // Fifty calls more than the log keeps, so the oldest fifty must have been dropped.
    const int made = kept + 50;
    qint64 sizeAtLimit = -1;
    for (int i = 0; i < made; ++i) {
        QCOMPARE(create()->showModule(showModuleArgument(i)), 0);
        // After call number kept + 9 the log has been full for ten calls. With equal-length
        // entries, the file size must stay the same from here to the end. In memory the file does
        // not exist, and the size is not compared.
        if (i == kept + 9)
            sizeAtLimit = QFileInfo(statePath()).size();
    }
    const QJsonArray recorded = calls();
    QCOMPARE(recorded.size(), kept);
    // The oldest call kept is number made − kept, that is 50, given as "00050".
    QCOMPARE(recorded.first().toObject(), call("showModule", {showModuleArgument(made - kept)}));
    QCOMPARE(recorded.last().toObject(), call("showModule", {showModuleArgument(made - 1)}));
    if (withFile)
        QCOMPARE(QFileInfo(statePath()).size(), sizeAtLimit);
}

QTEST_GUILESS_MAIN(SimulatedControlCenterTest)
#include "tst_simulatedcontrolcenter.moc"
