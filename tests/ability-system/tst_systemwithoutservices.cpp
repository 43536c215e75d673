// SPDX-License-Identifier: MIT
#include "PrivateSystemBus.h"
#include "ScopedAbility.h"
#include "SimulatedControlCenter.h"

#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

// Calls one operation with its out value preset; `untouched` tells whether
// the out value kept its preset.
using Operation = std::function<int(ControlCenterAbility &, bool &untouched)>;
// Registers Operation as a metatype so that QTest::addColumn<Operation> and QFETCH can carry it
// through the data table.
Q_DECLARE_METATYPE(Operation)

namespace {

// Wraps an operation that has no out value: it sets untouched to true before the call, so the row
// checks only the returned status.
Operation plain(std::function<int(ControlCenterAbility &)> call)
{
    return [call](ControlCenterAbility &ability, bool &untouched) {
        untouched = true;
        return call(ability);
    };
}

Operation outDouble(int (ControlCenterAbility::*operation)(double &))
{
    return [operation](ControlCenterAbility &ability, bool &untouched) {
        // The preset is compared exactly afterwards, so writing any other value, zero included,
        // marks the out value as touched.
        double value = 0.123;
        const int status = (ability.*operation)(value);
        untouched = value == 0.123;
        return status;
    };
}

Operation outBool(int (ControlCenterAbility::*operation)(bool &))
{
    return [operation](ControlCenterAbility &ability, bool &untouched) {
        // Either preset must survive: try both.
        bool first = false;
        // A getter that writes false would pass a false preset unnoticed, and one that writes true
        // would pass a true preset. Running it on both presets catches a write of either value.
        bool second = true;
        const int status = (ability.*operation)(first);
        (ability.*operation)(second);
        // Only the first call's status is returned; the second call serves only the out-value
        // check.
        untouched = !first && second;
        return status;
    };
}

} // namespace

// A machine whose desktop services are all missing: no sound server, no
// system services, no X display, no GSettings schemas, no backlight and no
// settings application. Every operation says so by its status and leaves its
// out value alone.
class SystemWithoutServicesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();

    void statuses_data();
    void statuses();
    void backendChoice_data();
    void backendChoice();

private:
    // Only the bus itself is started, with no mocked services on it, so every system-service
    // lookup finds nobody.
    PrivateSystemBus m_bus;
    // The empty folder that the home, data, config, runtime and search paths are pointed at.
    QTemporaryDir m_empty;
};

// Strips the session of its display, sound, desktop and schema variables, then points every lookup
// path at the empty folder, so each service the backend looks for is missing.
void SystemWithoutServicesTest::initTestCase()
{
    QVERIFY(m_empty.isValid());
    qputenv("VESTRA_ABILITY_BACKEND", "system");
    // All of it before any library reads it.
    QVERIFY(m_bus.start());
    qunsetenv("DISPLAY");
    qunsetenv("WAYLAND_DISPLAY");
    qunsetenv("XDG_SESSION_TYPE");
    qunsetenv("XDG_CURRENT_DESKTOP");
    qunsetenv("PULSE_SERVER");
    qunsetenv("GSETTINGS_SCHEMA_DIR");
    // The session bus address below names a socket inside this folder, and that socket is never
    // created.
    const QByteArray empty = m_empty.path().toUtf8();
    for (const char *name : {"HOME", "XDG_RUNTIME_DIR", "XDG_DATA_HOME", "XDG_DATA_DIRS", "XDG_CONFIG_HOME", "PATH"})
        qputenv(name, empty);
    // Gives the sound client a runtime folder that does not exist, with PULSE_SERVER already
    // unset.
    qputenv("PULSE_RUNTIME_PATH", empty + "/pulse");
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + empty + "/no-session-bus");
    qputenv("VESTRA_ABILITY_BACKLIGHT_DIR", empty + "/backlight");
}

// backendChoice sets or unsets the backend variable for each row. Restoring it after every test
// function keeps later rows on the system backend.
void SystemWithoutServicesTest::cleanup()
{
    qputenv("VESTRA_ABILITY_BACKEND", "system");
}

void SystemWithoutServicesTest::statuses_data()
{
    QTest::addColumn<Operation>("operation");
    QTest::addColumn<int>("status");

    using A = ControlCenterAbility;
    QTest::newRow("show") << plain([](A &a) { return a.show(); }) << -10612;
    QTest::newRow("showModule") << plain([](A &a) { return a.showModule(QStringLiteral("sound")); }) << -10612;
    QTest::newRow("showModulePage") << plain([](A &a) { return a.showModulePage(QStringLiteral("network"), QStringLiteral("wifi")); }) << -10612;
    // For these two getters an empty result is the expected success, so untouched here means the
    // preset was cleared, the reverse of the other rows.
    QTest::newRow("getMonitorNames is empty") << Operation([](A &a, bool &untouched) {
        QStringList names{QStringLiteral("preset")};
        const int status = a.getMonitorNames(names);
        untouched = names.isEmpty(); // success: the list is replaced by no names
        return status;
    }) << 0;
    QTest::newRow("getBrightness is empty") << Operation([](A &a, bool &untouched) {
        QMap<QString, double> levels{{QStringLiteral("preset"), 0.5}};
        const int status = a.getBrightness(levels);
        untouched = levels.isEmpty();
        return status;
    }) << 0;
    QTest::newRow("setBrightness") << plain([](A &a) { return a.setBrightness(QStringLiteral("eDP-1"), 0.5); }) << -10602;
    QTest::newRow("getSpkVolume") << outDouble(&A::getSpkVolume) << -2;
    QTest::newRow("setSpkVolume") << plain([](A &a) { return a.setSpkVolume(0.5); }) << -2;
    QTest::newRow("getSpkMute") << outBool(&A::getSpkMute) << -2;
    QTest::newRow("setSpkMute") << plain([](A &a) { return a.setSpkMute(true); }) << -2;
    QTest::newRow("getMicVolume") << outDouble(&A::getMicVolume) << -2;
    QTest::newRow("setMicVolume") << plain([](A &a) { return a.setMicVolume(0.5); }) << -2;
    QTest::newRow("getMicMute") << outBool(&A::getMicMute) << -2;
    QTest::newRow("setMicMute") << plain([](A &a) { return a.setMicMute(true); }) << -2;
    QTest::newRow("switchPowerSaver") << plain([](A &a) { return a.switchPowerSaver(true); }) << -10602;
    QTest::newRow("getPowerSaverEnable") << outBool(&A::getPowerSaverEnable) << -10602;
    QTest::newRow("switchBluetooth") << plain([](A &a) { return a.switchBluetooth(true); }) << -10602;
    QTest::newRow("getBluetoothEnabled") << outBool(&A::getBluetoothEnabled) << -10602;
    QTest::newRow("switchWIFI") << plain([](A &a) { return a.switchWIFI(true); }) << -2;
    QTest::newRow("getWIFIEnabled") << outBool(&A::getWIFIEnabled) << -2;
    QTest::newRow("switchCapsLocker") << plain([](A &a) { return a.switchCapsLocker(true); }) << -2;
    QTest::newRow("switchNaturalRolling") << plain([](A &a) { return a.switchNaturalRolling(true); }) << -10602;
}

// Each row runs its operation on a new ability object and compares both the status and the
// out-value check.
void SystemWithoutServicesTest::statuses()
{
    QFETCH(Operation, operation);
    QFETCH(int, status);
    // Starts false, so an Operation that never sets untouched fails its row.
    bool untouched = false;
    QCOMPARE(operation(*createAbility(), untouched), status);
    QVERIFY(untouched);
}

void SystemWithoutServicesTest::backendChoice_data()
{
    QTest::addColumn<QByteArray>("backend");
    QTest::addColumn<bool>("system");

    // Both the unset and the "system" rows must give the system backend's kernel version.
    QTest::newRow("unset") << QByteArray() << true;
    QTest::newRow("system") << QByteArray("system") << true;
    QTest::newRow("simulated") << QByteArray("simulated") << false;
    // Differs from "simulated" only in case and a trailing space. The row expects the simulated
    // version, so the name is matched exactly and an unknown name gives the simulated backend.
    QTest::newRow("unknown name") << QByteArray("Simulated ") << false;
}

void SystemWithoutServicesTest::backendChoice()
{
    QFETCH(QByteArray, backend);
    QFETCH(bool, system);
    // QByteArray() is null, which tells the unset row apart from one that sets a value.
    if (backend.isNull())
        qunsetenv("VESTRA_ABILITY_BACKEND");
    else
        qputenv("VESTRA_ABILITY_BACKEND", backend);

    // Only the system backend knows the kernel it runs on.
    const QString simulated = SimulatedControlCenter::defaultState()
                                  .value(QStringLiteral("info"))
                                  .toObject()
                                  .value(QStringLiteral("kernelVersion"))
                                  .toString();
    QProcess uname;
    // Called by its absolute path, because PATH now points at the empty folder.
    uname.start(QStringLiteral("/bin/uname"), {QStringLiteral("-r")});
    QVERIFY(uname.waitForFinished(5000));
    const QString real = QString::fromUtf8(uname.readAllStandardOutput()).trimmed();
    // If the two versions matched, the comparison below could not tell the backends apart.
    QVERIFY(real != simulated);
    QCOMPARE(createAbility()->getKernelVersion(), system ? real : simulated);
}

// Builds only a core application, with no GUI, since no display is set here.
QTEST_GUILESS_MAIN(SystemWithoutServicesTest)
#include "tst_systemwithoutservices.moc"
