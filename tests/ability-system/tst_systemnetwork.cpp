// SPDX-License-Identifier: MIT
#include "BusNames.h"
#include "PrivateSystemBus.h"
#include "ScopedAbility.h"

#include <QElapsedTimer>
#include <QtTest>

namespace {

const QString &networkManager = BusNames::networkManager;
const QString &managerPath = BusNames::networkManagerPath;
const QString &mockInterface = BusNames::mockInterface;
const QString wirelessEnabled = QStringLiteral("WirelessEnabled");

// The generic range runs from -1 down to -9999. Specific statuses checked elsewhere, such as
// -10602, fall outside it and so do not pass as generic.
bool isGenericFailure(int status)
{
    return status <= -1 && status >= -9999;
}

} // namespace

// The system backend's Wi-Fi switch against a NetworkManager mock on a
// private system bus. The functions run in order: NetworkManager appears,
// gets a Wi-Fi device, and goes away again.
class SystemNetworkTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // QtTest runs the slots in declared order, so each function builds on the bus state the
    // previous one left.
    void initTestCase();

    void withoutNetworkManager();
    void withoutWirelessDevice();
    void wirelessDeviceAppears();
    void switching_data();
    void switching();
    void switchRefused();
    void networkManagerStops();

private:
    // Reads WirelessEnabled from the mock itself, not through the backend, to see what a switch
    // really did.
    bool wirelessEnabledOnBus();

    // Shared by all functions. m_networkManager keeps the mock running from withoutWirelessDevice
    // until networkManagerStops.
    PrivateSystemBus m_bus;
    std::unique_ptr<TestDaemon> m_networkManager;
};

void SystemNetworkTest::initTestCase()
{
    // Set before any ability is created, so the system backend is the one chosen.
    qputenv("VESTRA_ABILITY_BACKEND", "system");
    QVERIFY(m_bus.start());
}

bool SystemNetworkTest::wirelessEnabledOnBus()
{
    return m_bus.property(networkManager, managerPath, networkManager, wirelessEnabled).toBool();
}

void SystemNetworkTest::withoutNetworkManager()
{
    bool enabled = true;
    // With no NetworkManager on the bus both calls fail generically, and `enabled` keeps its prior
    // value.
    const int status = createAbility()->getWIFIEnabled(enabled);
    QVERIFY2(isGenericFailure(status), qPrintable(QString::number(status)));
    QCOMPARE(enabled, true);
    QVERIFY(isGenericFailure(createAbility()->switchWIFI(true)));
}

// Started after the first use: the backend asks the daemon itself and sees
// it at once.
void SystemNetworkTest::withoutWirelessDevice()
{
    m_networkManager = m_bus.startMock(networkManager, {QStringLiteral("--template"), QStringLiteral("networkmanager"),
                                                       QStringLiteral("--parameters"), QStringLiteral("{\"Version\": \"1.42.4\"}")});
    QVERIFY(m_networkManager);
    // Adds only an Ethernet device. NetworkManager answers but has no Wi-Fi, which both calls
    // report as -10602, and WirelessEnabled stays true.
    const QDBusMessage added = m_bus.call(networkManager, QStringLiteral("/org/freedesktop"), mockInterface,
                                          QStringLiteral("AddEthernetDevice"),
                                          {QStringLiteral("mock_eth0"), QStringLiteral("eth0"), 100u});
    QCOMPARE(added.type(), QDBusMessage::ReplyMessage);

    bool enabled = false;
    QCOMPARE(createAbility()->getWIFIEnabled(enabled), -10602);
    QCOMPARE(enabled, false);
    QCOMPARE(createAbility()->switchWIFI(false), -10602);
    QCOMPARE(wirelessEnabledOnBus(), true);
}

void SystemNetworkTest::wirelessDeviceAppears()
{
    const QDBusMessage added = m_bus.call(networkManager, QStringLiteral("/org/freedesktop"), mockInterface,
                                          QStringLiteral("AddWiFiDevice"),
                                          {QStringLiteral("mock_wlan0"), QStringLiteral("wlan0"), 100u});
    QCOMPARE(added.type(), QDBusMessage::ReplyMessage);
    // The device is announced through the event loop.
    bool enabled = false;
    // QTRY_COMPARE repeats the call while running the event loop, until it gives 0 or QtTest's
    // default timeout ends.
    QTRY_COMPARE(createAbility()->getWIFIEnabled(enabled), 0);
    QCOMPARE(enabled, true);
}

// Every row ends with WirelessEnabled equal to `enable`. A switch to the state already held
// answers -10605 for on and -10606 for off.
void SystemNetworkTest::switching_data()
{
    QTest::addColumn<bool>("before");
    QTest::addColumn<bool>("enable");
    QTest::addColumn<int>("status");

    QTest::newRow("switched off") << true << false << 0;
    QTest::newRow("switched on") << false << true << 0;
    QTest::newRow("already on") << true << true << -10605;
    QTest::newRow("already off") << false << false << -10606;
}

void SystemNetworkTest::switching()
{
    QFETCH(bool, before);
    QFETCH(bool, enable);
    QFETCH(int, status);
    // The property is set on the mock directly, so each row starts from `before`.
    QVERIFY(m_bus.setProperty(networkManager, managerPath, networkManager, wirelessEnabled, before));
    // `enabled` starts opposite to `before`, so the compare proves the call wrote it.
    bool enabled = !before;
    // Read from the daemon itself: right at once, with no event loop run.
    QCOMPARE(createAbility()->getWIFIEnabled(enabled), 0);
    QCOMPARE(enabled, before);

    QCOMPARE(createAbility()->switchWIFI(enable), status);
    QCOMPARE(wirelessEnabledOnBus(), enable);
    // Confirmed before the switch returned: read at once, without waiting.
    QCOMPARE(createAbility()->getWIFIEnabled(enabled), 0);
    QCOMPARE(enabled, enable);
}

// A daemon that does not take the change (not authorized, say) gives a
// failure, not a success.
void SystemNetworkTest::switchRefused()
{
    QVERIFY(m_bus.setProperty(networkManager, managerPath, networkManager, wirelessEnabled, true));
    bool enabled = false;
    QCOMPARE(createAbility()->getWIFIEnabled(enabled), 0);
    QVERIFY(enabled);
    // Properties.Set now raises PermissionDenied for every property, so the backend's write is
    // refused.
    const QDBusMessage replaced = m_bus.call(
        networkManager, managerPath, mockInterface, QStringLiteral("AddMethod"),
        {QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Set"), QStringLiteral("ssv"), QString(),
         QStringLiteral("raise dbus.exceptions.DBusException('not authorized', "
                        "name='org.freedesktop.NetworkManager.PermissionDenied')")});
    QCOMPARE(replaced.type(), QDBusMessage::ReplyMessage);

    QElapsedTimer timer;
    timer.start();
    const int status = createAbility()->switchWIFI(false);
    QVERIFY2(isGenericFailure(status), qPrintable(QString::number(status)));
    // Any answer, even a failure, must come within 5 seconds.
    QVERIFY2(timer.elapsed() < 5000, "waited without bound");
    // The refused write leaves WirelessEnabled as it was.
    QCOMPARE(wirelessEnabledOnBus(), true);
}

void SystemNetworkTest::networkManagerStops()
{
    // Once the daemon is gone, both calls fail generically again and `enabled` is left untouched.
    m_bus.stopMock(m_networkManager, networkManager);
    bool enabled = false;
    QVERIFY(isGenericFailure(createAbility()->getWIFIEnabled(enabled)));
    QCOMPARE(enabled, false);
    QVERIFY(isGenericFailure(createAbility()->switchWIFI(true)));
}

QTEST_GUILESS_MAIN(SystemNetworkTest)
#include "tst_systemnetwork.moc"
