// SPDX-License-Identifier: MIT
#include "BusNames.h"
#include "PrivateSystemBus.h"
#include "ScopedAbility.h"

#include <QScopeGuard>
#include <QtTest>

using BusNames::adapterInterface;
using BusNames::bluez;
using BusNames::bluezMockInterface;
using BusNames::mockInterface;

namespace {

QString adapterPath(int index)
{
    // For example, 0 gives /org/bluez/hci0.
    return QStringLiteral("/org/bluez/hci%1").arg(index);
}

} // namespace

// The system backend's Bluetooth switch against a BlueZ mock on a private
// system bus; adapter states are checked on the bus itself. The mock lists
// more than adapters among its objects (the agent and profile managers on
// /org/bluez, and devices where a row adds them).
class SystemBluetoothTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void switching_data();
    void switching();
    void switchNotTaken_data();
    void switchNotTaken();
    void bluezNotAnswering_data();
    void bluezNotAnswering();
    void bluezNotRunning();

private:
    // Replaces every adapter by new ones with these states; the first one,
    // hci0, gets `devices` devices.
    void setAdapters(const QList<bool> &powered, int devices = 0);
    QList<bool> poweredAdapters();
    // Makes `method` of `interface` on `path` run `code` in the mock instead.
    void replaceMethod(const QString &path, const QString &interface, const QString &method,
                       const QString &inSignature, const QString &outSignature, const QString &code);
    void restartBluez();

    PrivateSystemBus m_bus;
    std::unique_ptr<TestDaemon> m_bluez;
    // The number of adapters now in the mock, named hci0 up to hci(n-1); poweredAdapters() reads
    // exactly these.
    int m_adapters = 0;
};

void SystemBluetoothTest::initTestCase()
{
    qputenv("VESTRA_ABILITY_BACKEND", "system");
    QVERIFY(m_bus.start());
    // A fresh mock starts with no adapters, which matches m_adapters being 0.
    m_bluez = m_bus.startMock(bluez, {QStringLiteral("--template"), QStringLiteral(BLUEZ_TEMPLATE)});
    QVERIFY(m_bluez);
}

void SystemBluetoothTest::setAdapters(const QList<bool> &powered, int devices)
{
    // Removed with their devices, and with any method a test replaced.
    for (; m_adapters > 0; --m_adapters) {
        const QDBusMessage reply = m_bus.call(bluez, QStringLiteral("/"), bluezMockInterface,
                                              QStringLiteral("RemoveAdapterWithDevices"),
                                              {QStringLiteral("hci%1").arg(m_adapters - 1)});
        QCOMPARE(reply.type(), QDBusMessage::ReplyMessage);
    }
    // Adds hci<m_adapters> and sets its Powered property before counting it.
    for (; m_adapters < powered.size(); ++m_adapters) {
        const QDBusMessage reply = m_bus.call(bluez, QStringLiteral("/"), bluezMockInterface,
                                              QStringLiteral("AddAdapter"),
                                              {QStringLiteral("hci%1").arg(m_adapters), QStringLiteral("vestra")});
        QCOMPARE(reply.type(), QDBusMessage::ReplyMessage);
        QVERIFY(m_bus.setProperty(bluez, adapterPath(m_adapters), adapterInterface, QStringLiteral("Powered"),
                                  powered.at(m_adapters)));
    }
    // Every device goes on hci0; the last part of the address is the index padded to two digits,
    // e.g. AA:BB:CC:DD:EE:01.
    for (int device = 0; device < devices; ++device) {
        const QDBusMessage reply = m_bus.call(bluez, QStringLiteral("/"), bluezMockInterface,
                                              QStringLiteral("AddDevice"),
                                              {QStringLiteral("hci0"),
                                               QStringLiteral("AA:BB:CC:DD:EE:%1").arg(device, 2, 10, QLatin1Char('0')),
                                               QStringLiteral("headset %1").arg(device)});
        QCOMPARE(reply.type(), QDBusMessage::ReplyMessage);
    }
}

void SystemBluetoothTest::replaceMethod(const QString &path, const QString &interface, const QString &method,
                                        const QString &inSignature, const QString &outSignature, const QString &code)
{
    // The mock's AddMethod on an object that already has the method makes the object run the given
    // code, with the call's arguments in args.
    const QDBusMessage reply = m_bus.call(bluez, path, mockInterface, QStringLiteral("AddMethod"),
                                          {interface, method, inSignature, outSignature, code});
    QCOMPARE(reply.type(), QDBusMessage::ReplyMessage);
}

void SystemBluetoothTest::restartBluez()
{
    m_bus.stopMock(m_bluez, bluez);
    // The new mock starts with no adapters, so the count has to go back to 0.
    m_adapters = 0;
    m_bluez = m_bus.startMock(bluez, {QStringLiteral("--template"), QStringLiteral(BLUEZ_TEMPLATE)});
    QVERIFY(m_bluez);
}

QList<bool> SystemBluetoothTest::poweredAdapters()
{
    QList<bool> powered;
    for (int index = 0; index < m_adapters; ++index)
        powered << m_bus.property(bluez, adapterPath(index), adapterInterface, QStringLiteral("Powered")).toBool();
    return powered;
}

void SystemBluetoothTest::switching_data()
{
    QTest::addColumn<QList<bool>>("powered");
    QTest::addColumn<int>("devices");
    QTest::addColumn<bool>("enable");
    QTest::addColumn<int>("readStatus");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<int>("switchStatus");
    QTest::addColumn<QList<bool>>("poweredAfter");

    // With no adapter, both the read and the switch give -10602.
    QTest::newRow("no adapter") << QList<bool>() << 0 << true << -10602 << false << -10602 << QList<bool>();
    QTest::newRow("one adapter switched on") << QList<bool>{false} << 0 << true << 0 << false << 0
                                             << QList<bool>{true};
    QTest::newRow("one adapter switched off") << QList<bool>{true} << 0 << false << 0 << true << 0
                                              << QList<bool>{false};
    // Switching to the state the adapter is already in gives -10605 for on and -10606 for off, and
    // changes nothing.
    QTest::newRow("one adapter already on") << QList<bool>{true} << 0 << true << 0 << true << -10605
                                            << QList<bool>{true};
    QTest::newRow("one adapter already off") << QList<bool>{false} << 0 << false << 0 << false << -10606
                                             << QList<bool>{false};
    // Devices are objects of the mock too, but they must not be counted as adapters.
    QTest::newRow("one adapter with devices, which are no adapters, switched on")
        << QList<bool>{false} << 2 << true << 0 << false << 0 << QList<bool>{true};
    QTest::newRow("one adapter with a device switched off")
        << QList<bool>{true} << 1 << false << 0 << true << 0 << QList<bool>{false};
    // With more than one adapter, the read reports enabled when any adapter is powered; the switch
    // gives -10603 and powers none of them.
    QTest::newRow("two adapters: enabled when one is powered, left to the user")
        << QList<bool>{false, true} << 0 << false << 0 << true << -10603 << QList<bool>{false, true};
    QTest::newRow("two adapters: enabled when the first is powered, left to the user")
        << QList<bool>{true, false} << 0 << false << 0 << true << -10603 << QList<bool>{true, false};
    QTest::newRow("two adapters off, left to the user")
        << QList<bool>{false, false} << 0 << true << 0 << false << -10603 << QList<bool>{false, false};
    QTest::newRow("three adapters on, left to the user")
        << QList<bool>{true, true, true} << 1 << false << 0 << true << -10603 << QList<bool>{true, true, true};
}

void SystemBluetoothTest::switching()
{
    QFETCH(QList<bool>, powered);
    QFETCH(int, devices);
    QFETCH(bool, enable);
    QFETCH(int, readStatus);
    QFETCH(bool, enabled);
    QFETCH(int, switchStatus);
    QFETCH(QList<bool>, poweredAfter);
    setAdapters(powered, devices);

    // Starts as the opposite of the expected answer, so a read that does not write it is caught,
    // and a failed read must leave it as it is.
    bool read = !enabled;
    QCOMPARE(createAbility()->getBluetoothEnabled(read), readStatus);
    if (readStatus == 0)
        QCOMPARE(read, enabled);
    else
        QCOMPARE(read, !enabled);

    QCOMPARE(createAbility()->switchBluetooth(enable), switchStatus);
    QCOMPARE(poweredAdapters(), poweredAfter);
}

void SystemBluetoothTest::switchNotTaken_data()
{
    QTest::addColumn<bool>("enable");
    QTest::addColumn<QString>("setCode");
    QTest::addColumn<int>("status");

    // The error BlueZ gives when rfkill blocks the adapter.
    const QString blocked = QStringLiteral(
        "raise dbus.exceptions.DBusException('rfkill', name='org.bluez.Error.Blocked')");
    // Answers the write, but leaves the adapter as it was.
    const QString ignored = QStringLiteral("pass");
    // Answers the write at once and powers the adapter a little later (the
    // mock runs this with locals of its own, hence the defaults).
    const QString late = QStringLiteral(
        "from gi.repository import GLib\n"
        "GLib.timeout_add(100, lambda adapter=objects['/org/bluez/hci0'], change=args:"
        " adapter.UpdateProperties(change[0], {change[1]: change[2]}) and False)");

    QTest::newRow("on, refused (rfkill)") << true << blocked << -1;
    QTest::newRow("off, refused (rfkill)") << false << blocked << -1;
    QTest::newRow("on, answered but not done") << true << ignored << -1;
    QTest::newRow("off, answered but not done") << false << ignored << -1;
    QTest::newRow("on, done after the answer") << true << late << 0;
    QTest::newRow("off, done after the answer") << false << late << 0;
}

// A switch counts only when the adapter has taken it.
void SystemBluetoothTest::switchNotTaken()
{
    QFETCH(bool, enable);
    QFETCH(QString, setCode);
    QFETCH(int, status);
    // The adapter starts in the opposite state, so the switch is a real change.
    setAdapters({!enable});
    // Replacing Properties.Set on hci0 catches the write of Powered; "ssv" is the interface, the
    // property and the value.
    replaceMethod(adapterPath(0), QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Set"),
                  QStringLiteral("ssv"), QString(), setCode);

    QCOMPARE(createAbility()->switchBluetooth(enable), status);
    // After a refusal the adapter is as it was; a late change is waited for
    // by the switch, so it is there when the switch says so.
    if (status == 0)
        QCOMPARE(poweredAdapters(), QList<bool>{enable});
    else
        QCOMPARE(poweredAdapters(), QList<bool>{!enable});
}

void SystemBluetoothTest::bluezNotAnswering_data()
{
    QTest::addColumn<bool>("frozen");
    QTest::addColumn<bool>("enable");

    QTest::newRow("frozen, switching on") << true << true;
    QTest::newRow("frozen, switching off") << true << false;
    QTest::newRow("listing refused, switching on") << false << true;
    QTest::newRow("listing refused, switching off") << false << false;
}

// A BlueZ that is there but gives no usable answer: -2 (no answer in time)
// for both operations, and nothing switched.
void SystemBluetoothTest::bluezNotAnswering()
{
    QFETCH(bool, frozen);
    QFETCH(bool, enable);
    setAdapters({!enable});
    // Runs however the test leaves, even after a failed QCOMPARE: it thaws BlueZ and starts a
    // fresh mock, so the next test does not inherit a frozen or altered one.
    const auto restore = qScopeGuard([this] {
        m_bluez->resume();
        restartBluez();
    });
    if (frozen)
        m_bluez->pause();
    else
        replaceMethod(QStringLiteral("/"), QStringLiteral("org.freedesktop.DBus.ObjectManager"),
                      QStringLiteral("GetManagedObjects"), QString(), QStringLiteral("a{oa{sa{sv}}}"),
                      QStringLiteral("raise dbus.exceptions.DBusException('no', "
                                     "name='org.freedesktop.DBus.Error.AccessDenied')"));

    bool enabled = enable;
    QCOMPARE(createAbility()->getBluetoothEnabled(enabled), -2);
    // After a failed read the value stays as it was passed in.
    QCOMPARE(enabled, enable);
    QCOMPARE(createAbility()->switchBluetooth(enable), -2);

    // Must come before the property reads below, which a frozen mock would not answer; the scope
    // guard's second resume does no harm.
    m_bluez->resume();
    QCOMPARE(poweredAdapters(), QList<bool>{!enable});
}

void SystemBluetoothTest::bluezNotRunning()
{
    setAdapters({true});
    // The mock is stopped and not started again; this is the last test in the declared order.
    m_bus.stopMock(m_bluez, bluez);

    bool enabled = true;
    // No BlueZ on the bus gives the same -10602 as having no adapter, and leaves the value as it
    // was.
    QCOMPARE(createAbility()->getBluetoothEnabled(enabled), -10602);
    QCOMPARE(enabled, true);
    QCOMPARE(createAbility()->switchBluetooth(false), -10602);
}

QTEST_GUILESS_MAIN(SystemBluetoothTest)
#include "tst_systembluetooth.moc"
