// SPDX-License-Identifier: MIT
#include "BusNames.h"
#include "MockedSystemServices.h"
#include "PrivateSystemBus.h"
#include "ScopedAbility.h"
#include "SystemLogLines.h"

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusVariant>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QScopeGuard>
#include <QtTest>

#include <algorithm>

#include <optional>

Q_DECLARE_METATYPE(MockedSystemServices::Service)

namespace {

using Service = MockedSystemServices::Service;

using BusNames::adapterInterface;
using BusNames::adapterPath;
using BusNames::mockInterface;
using BusNames::propertiesInterface;
const QString powerSaver = QStringLiteral("power-saver");

// Where each switch lives on the bus: object, interface and property.
struct Setting
{
    QString busName;
    QString path;
    QString interface;
    QString property;
};

Setting settingOf(Service service)
{
    switch (service) {
    case Service::NetworkManager:
        return {BusNames::networkManager, BusNames::networkManagerPath,
                BusNames::networkManager, QStringLiteral("WirelessEnabled")};
    case Service::Bluez:
        return {BusNames::bluez, adapterPath, adapterInterface, QStringLiteral("Powered")};
    case Service::PowerProfiles:
        break;
    }
    return {BusNames::powerProfiles, BusNames::powerProfilesPath,
            BusNames::powerProfiles, QStringLiteral("ActiveProfile")};
}

// The value a switch has on the bus when it is on (off).
QVariant busValue(Service service, bool on)
{
    if (service == Service::PowerProfiles)
        return on ? powerSaver : QStringLiteral("balanced");
    return on;
}

// Python run by the mock in place of Properties.Set: takes the change, then
// stops the process under test for stallMs, as a host frozen right after
// the service applied it (a paused machine, a closed lid, heavy load).
QString applyThenStall(qint64 pid, int stallMs)
{
    return QStringLiteral("import os, signal\n"
                          "from gi.repository import GLib\n"
                          "self.props[args[0]][args[1]] = args[2]\n"
                          "os.kill(%1, signal.SIGSTOP)\n"
                          "GLib.timeout_add(%2, lambda kill=os.kill, go_on=signal.SIGCONT: kill(%1, go_on) and False)")
        .arg(pid)
        .arg(stallMs);
}

int switchOn(Service service, bool enable)
{
    switch (service) {
    case Service::NetworkManager:
        return createAbility()->switchWIFI(enable);
    case Service::Bluez:
        return createAbility()->switchBluetooth(enable);
    case Service::PowerProfiles:
        break;
    }
    return createAbility()->switchPowerSaver(enable);
}

int readOf(Service service, bool &enabled)
{
    switch (service) {
    case Service::NetworkManager:
        return createAbility()->getWIFIEnabled(enabled);
    case Service::Bluez:
        return createAbility()->getBluetoothEnabled(enabled);
    case Service::PowerProfiles:
        break;
    }
    return createAbility()->getPowerSaverEnable(enabled);
}

// Whether a log line is one a reader can take in: not longer than a few
// excerpts, on one line, without control characters.
bool readableLine(const QString &line)
{
    if (line.size() > 2000)
        return false;
    return std::none_of(line.begin(), line.end(), [](QChar character) { return character.category() == QChar::Other_Control; });
}

} // namespace

// The system backend's switches against services that lie, stall or speak
// the wrong types: NetworkManager, BlueZ and power-profiles-daemon mocks on a
// private system bus, each made faulty in one way per row. A switch says
// "done" (0) only for a change the service shows, and a state it cannot read
// is a failure, never "already on" or "off".
class SystemFaultyPeersTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();

    void changeNotShown_data();
    void changeNotShown();
    void stallAfterTheChange_data();
    void stallAfterTheChange();
    void wronglyTyped_data();
    void wronglyTyped();
    void peerTextInTheLog_data();
    void peerTextInTheLog();

private:
    void setOnBus(Service service, bool on);
    QVariant onBus(Service service);
    // Makes `method` of org.freedesktop.DBus.Properties on the service's
    // object run `code` instead.
    void replaceProperties(Service service, const QString &method, const QString &inSignature,
                           const QString &outSignature, const QString &code);

    PrivateSystemBus m_bus;
    PrivateSystemBus m_sessionBus{PrivateSystemBus::Kind::Session};
    MockedSystemServices m_services{m_bus};
    QTemporaryDir m_state;
    std::optional<Service> m_faulty;
};

void SystemFaultyPeersTest::initTestCase()
{
    qputenv("VESTRA_ABILITY_BACKEND", "system");
    QVERIFY(m_state.isValid());
    qputenv("XDG_STATE_HOME", m_state.path().toUtf8());
    QVERIFY(m_services.start({}));
    QVERIFY(m_sessionBus.start());
    // Natural scrolling asks KWin on the session bus.
    qputenv("XDG_CURRENT_DESKTOP", "KDE");
}

// The service a row made faulty starts again without the fault.
void SystemFaultyPeersTest::cleanup()
{
    if (m_faulty)
        QVERIFY(m_services.restart(*m_faulty, QString()));
    m_faulty.reset();
}

void SystemFaultyPeersTest::setOnBus(Service service, bool on)
{
    const Setting setting = settingOf(service);
    QVERIFY(m_bus.setProperty(setting.busName, setting.path, setting.interface, setting.property,
                              busValue(service, on)));
}

QVariant SystemFaultyPeersTest::onBus(Service service)
{
    const Setting setting = settingOf(service);
    return m_bus.property(setting.busName, setting.path, setting.interface, setting.property);
}

void SystemFaultyPeersTest::replaceProperties(Service service, const QString &method, const QString &inSignature,
                                              const QString &outSignature, const QString &code)
{
    m_faulty = service;
    const Setting setting = settingOf(service);
    const QDBusMessage reply = m_bus.call(setting.busName, setting.path, mockInterface, QStringLiteral("AddMethod"),
                                          {propertiesInterface, method, inSignature, outSignature, code});
    QCOMPARE(reply.type(), QDBusMessage::ReplyMessage);
}

void SystemFaultyPeersTest::changeNotShown_data()
{
    QTest::addColumn<Service>("service");
    QTest::addColumn<bool>("enable");

    QTest::newRow("Wi-Fi on") << Service::NetworkManager << true;
    QTest::newRow("Wi-Fi off") << Service::NetworkManager << false;
    QTest::newRow("Bluetooth on") << Service::Bluez << true;
    QTest::newRow("Bluetooth off") << Service::Bluez << false;
    QTest::newRow("power saver on: the profile stays balanced") << Service::PowerProfiles << true;
    QTest::newRow("power saver off: the profile stays power-saver") << Service::PowerProfiles << false;
}

// The service answers the change but does not make it: a failure, and the
// switch is as it was.
void SystemFaultyPeersTest::changeNotShown()
{
    QFETCH(Service, service);
    QFETCH(bool, enable);
    setOnBus(service, !enable);
    replaceProperties(service, QStringLiteral("Set"), QStringLiteral("ssv"), QString(), QStringLiteral("pass"));

    QCOMPARE(switchOn(service, enable), -1);
    QCOMPARE(onBus(service), busValue(service, !enable));
    bool enabled = enable;
    QCOMPARE(readOf(service, enabled), 0);
    QCOMPARE(enabled, !enable);
}

void SystemFaultyPeersTest::stallAfterTheChange_data()
{
    QTest::addColumn<Service>("service");
    QTest::addColumn<bool>("enable");

    QTest::newRow("Wi-Fi off") << Service::NetworkManager << false;
    QTest::newRow("Bluetooth on") << Service::Bluez << true;
    QTest::newRow("power saver on") << Service::PowerProfiles << true;
}

// The service made the change, then this process stood still for 3 s, past
// every budget: the change is read back all the same and counts.
void SystemFaultyPeersTest::stallAfterTheChange()
{
    QFETCH(Service, service);
    QFETCH(bool, enable);
    setOnBus(service, !enable);
    replaceProperties(service, QStringLiteral("Set"), QStringLiteral("ssv"), QString(),
                      applyThenStall(QCoreApplication::applicationPid(), 3000));

    QElapsedTimer stalled;
    stalled.start();
    QCOMPARE(switchOn(service, enable), 0);
    // The stall did happen while the switch waited.
    QVERIFY2(stalled.elapsed() >= 3000, qPrintable(QString::number(stalled.elapsed())));
    QCOMPARE(onBus(service), busValue(service, enable));
}

void SystemFaultyPeersTest::wronglyTyped_data()
{
    QTest::addColumn<Service>("service");
    // Either a value of the wrong type for the switch's property, or (when
    // invalid) a Properties.Get that answers something else than a variant.
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("getSignature");
    QTest::addColumn<QString>("getCode");

    QTest::newRow("Wi-Fi: WirelessEnabled as the text \"no\"")
        << Service::NetworkManager << QVariant(QStringLiteral("no")) << QString() << QString();
    QTest::newRow("Wi-Fi: WirelessEnabled as the number 1")
        << Service::NetworkManager << QVariant(1u) << QString() << QString();
    QTest::newRow("Wi-Fi: a Get answered with a bare boolean, not a variant")
        << Service::NetworkManager << QVariant() << "b" << "ret = True";
    QTest::newRow("Bluetooth: Powered as the text \"yes\"")
        << Service::Bluez << QVariant(QStringLiteral("yes")) << QString() << QString();
    QTest::newRow("power saver: ActiveProfile as the number 3")
        << Service::PowerProfiles << QVariant(3) << QString() << QString();
    QTest::newRow("power saver: a Get answered with a bare text, not a variant")
        << Service::PowerProfiles << QVariant() << "s" << "ret = 'power-saver'";
}

// A state of a type the service does not document is unreadable: a failure
// for the read and for both switches, never "already on" or "already off",
// and nothing is written.
void SystemFaultyPeersTest::wronglyTyped()
{
    QFETCH(Service, service);
    QFETCH(QVariant, value);
    QFETCH(QString, getSignature);
    QFETCH(QString, getCode);
    const Setting setting = settingOf(service);
    m_faulty = service;
    if (value.isValid())
        QVERIFY(m_bus.setProperty(setting.busName, setting.path, setting.interface, setting.property, value));
    else
        replaceProperties(service, QStringLiteral("Get"), QStringLiteral("ss"), getSignature, getCode);
    // Any write would show here as a call of Set.
    const QDBusMessage cleared = m_bus.call(setting.busName, setting.path, mockInterface, QStringLiteral("ClearCalls"));
    QCOMPARE(cleared.type(), QDBusMessage::ReplyMessage);

    bool enabled = true;
    QCOMPARE(readOf(service, enabled), -2);
    QCOMPARE(enabled, true);
    enabled = false;
    QCOMPARE(readOf(service, enabled), -2);
    QCOMPARE(enabled, false);
    QCOMPARE(switchOn(service, true), -2);
    QCOMPARE(switchOn(service, false), -2);

    const QDBusMessage calls = m_bus.call(setting.busName, setting.path, mockInterface, QStringLiteral("GetMethodCalls"),
                                          {QStringLiteral("Set")});
    QCOMPARE(calls.type(), QDBusMessage::ReplyMessage);
    const QDBusArgument list = calls.arguments().value(0).value<QDBusArgument>();
    QCOMPARE(list.currentSignature(), QStringLiteral("a(tav)"));
    list.beginArray();
    const bool noneMade = list.atEnd();
    list.endArray();
    QVERIFY2(noneMade, "the switch wrote to a setting it could not read");
}

void SystemFaultyPeersTest::peerTextInTheLog_data()
{
    QTest::addColumn<bool>("kwin");
    QTest::addColumn<QString>("expectedStart");

    QTest::newRow("a KWin device named with 1,000,000 characters that does not switch")
        << true << "KWin did not switch natural scrolling of";
    QTest::newRow("a NetworkManager refusal of 1,000,000 characters, line breaks and escapes")
        << false << BusNames::networkManager + " refused setting";
}

// A peer's text in the log is cut to a short excerpt and its control
// characters escaped: no peer can flood the journal or forge a line.
void SystemFaultyPeersTest::peerTextInTheLog()
{
    QFETCH(bool, kwin);
    QFETCH(QString, expectedStart);
    const QString kwinService = QStringLiteral("org.kde.KWin");
    const QString devices = QStringLiteral("/org/kde/KWin/InputDevice");
    std::unique_ptr<TestDaemon> kwinMock;
    const auto stopKwin = qScopeGuard([&] { m_sessionBus.stopMock(kwinMock, kwinService); });
    if (kwin) {
        kwinMock = m_sessionBus.startMock(kwinService, {QStringLiteral("--template"), QStringLiteral(KWIN_TEMPLATE)});
        QVERIFY(kwinMock);
        // Made by the mock itself: a path this long is no command-line
        // argument.
        const QString setUp = QStringLiteral(
            "name = 'x' * 1000000\n"
            "path = '/org/kde/KWin/InputDevice/' + name\n"
            "self.AddObject(path, 'org.kde.KWin.InputDevice', {'pointer': dbus.Boolean(True), "
            "'supportsNaturalScroll': dbus.Boolean(True), 'naturalScroll': dbus.Boolean(False)}, [])\n"
            "objects[path].AddMethod('org.freedesktop.DBus.Properties', 'Set', 'ssv', '', 'pass')\n"
            "self.props['org.kde.KWin.InputDeviceManager']['devicesSysNames'] = dbus.Array([name], signature='s')");
        QDBusMessage reply = m_sessionBus.call(kwinService, devices, mockInterface, QStringLiteral("AddMethod"),
                                               {QString(), QStringLiteral("SetUpLongName"), QString(), QString(), setUp});
        QCOMPARE(reply.type(), QDBusMessage::ReplyMessage);
        reply = m_sessionBus.call(kwinService, devices, QStringLiteral("org.kde.KWin.InputDeviceManager"),
                                  QStringLiteral("SetUpLongName"));
        QVERIFY2(reply.type() == QDBusMessage::ReplyMessage, qPrintable(reply.errorMessage()));
    } else {
        setOnBus(Service::NetworkManager, true);
        replaceProperties(Service::NetworkManager, QStringLiteral("Set"), QStringLiteral("ssv"), QString(),
                          QStringLiteral("raise dbus.exceptions.DBusException("
                                         "'x' * 1000000 + '\\nforged line\\x1b[2J\\r\\x07', "
                                         "name='org.freedesktop.NetworkManager.PermissionDenied')"));
    }

    const SystemLogLines log;
    const int status = kwin ? createAbility()->switchNaturalRolling(true) : createAbility()->switchWIFI(false);
    QCOMPARE(status, -1);
    const QStringList lines = SystemLogLines::lines();
    QVERIFY(!lines.isEmpty());
    QVERIFY2(std::any_of(lines.begin(), lines.end(),
                         [&expectedStart](const QString &line) { return line.startsWith(expectedStart); }),
             qPrintable(lines.join(QLatin1Char('\n')).left(4000)));
    for (const QString &line : lines)
        QVERIFY2(readableLine(line), qPrintable(QStringLiteral("a line of %1 characters: %2").arg(line.size()).arg(line.left(300))));
}

QTEST_GUILESS_MAIN(SystemFaultyPeersTest)
#include "tst_systemfaultypeers.moc"
