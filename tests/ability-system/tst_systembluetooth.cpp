#include "PrivateSystemBus.h"
#include "ScopedAbility.h"

#include <QtTest>

namespace {

const QString bluez = QStringLiteral("org.bluez");
const QString adapterInterface = QStringLiteral("org.bluez.Adapter1");

QString adapterPath(int index)
{
    return QStringLiteral("/org/bluez/hci%1").arg(index);
}

} // namespace

// The system backend's Bluetooth switch against a BlueZ mock on a private
// system bus; adapter states are checked on the bus itself.
class SystemBluetoothTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void switching_data();
    void switching();
    void bluezNotRunning();

private:
    void setAdapters(const QList<bool> &powered);
    QList<bool> poweredAdapters();

    PrivateSystemBus m_bus;
    std::unique_ptr<TestDaemon> m_bluez;
    int m_adapters = 0;
};

void SystemBluetoothTest::initTestCase()
{
    qputenv("VESTRA_ABILITY_BACKEND", "system");
    QVERIFY(m_bus.start());
    m_bluez = m_bus.startMock(bluez, {QStringLiteral("--template"), QStringLiteral(BLUEZ_TEMPLATE)});
    QVERIFY(m_bluez);
}

void SystemBluetoothTest::setAdapters(const QList<bool> &powered)
{
    for (; m_adapters > 0; --m_adapters) {
        const QDBusMessage reply = m_bus.call(bluez, QStringLiteral("/"), QStringLiteral("org.bluez.Mock"),
                                              QStringLiteral("RemoveAdapter"),
                                              {QStringLiteral("hci%1").arg(m_adapters - 1)});
        QCOMPARE(reply.type(), QDBusMessage::ReplyMessage);
    }
    for (; m_adapters < powered.size(); ++m_adapters) {
        const QDBusMessage reply = m_bus.call(bluez, QStringLiteral("/"), QStringLiteral("org.bluez.Mock"),
                                              QStringLiteral("AddAdapter"),
                                              {QStringLiteral("hci%1").arg(m_adapters), QStringLiteral("vestra")});
        QCOMPARE(reply.type(), QDBusMessage::ReplyMessage);
        QVERIFY(m_bus.setProperty(bluez, adapterPath(m_adapters), adapterInterface, QStringLiteral("Powered"),
                                  powered.at(m_adapters)));
    }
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
    QTest::addColumn<bool>("enable");
    QTest::addColumn<int>("readStatus");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<int>("switchStatus");
    QTest::addColumn<QList<bool>>("poweredAfter");

    QTest::newRow("no adapter") << QList<bool>() << true << -10602 << false << -10602 << QList<bool>();
    QTest::newRow("one adapter switched on") << QList<bool>{false} << true << 0 << false << 0 << QList<bool>{true};
    QTest::newRow("one adapter switched off") << QList<bool>{true} << false << 0 << true << 0 << QList<bool>{false};
    QTest::newRow("one adapter already on") << QList<bool>{true} << true << 0 << true << -10605 << QList<bool>{true};
    QTest::newRow("one adapter already off") << QList<bool>{false} << false << 0 << false << -10606
                                             << QList<bool>{false};
    QTest::newRow("two adapters: enabled when one is powered, left to the user")
        << QList<bool>{false, true} << false << 0 << true << -10603 << QList<bool>{false, true};
    QTest::newRow("two adapters off, left to the user")
        << QList<bool>{false, false} << true << 0 << false << -10603 << QList<bool>{false, false};
}

void SystemBluetoothTest::switching()
{
    QFETCH(QList<bool>, powered);
    QFETCH(bool, enable);
    QFETCH(int, readStatus);
    QFETCH(bool, enabled);
    QFETCH(int, switchStatus);
    QFETCH(QList<bool>, poweredAfter);
    setAdapters(powered);

    bool read = !enabled;
    QCOMPARE(createAbility()->getBluetoothEnabled(read), readStatus);
    if (readStatus == 0)
        QCOMPARE(read, enabled);
    else
        QCOMPARE(read, !enabled);

    QCOMPARE(createAbility()->switchBluetooth(enable), switchStatus);
    QCOMPARE(poweredAdapters(), poweredAfter);
}

void SystemBluetoothTest::bluezNotRunning()
{
    setAdapters({true});
    m_bus.stopMock(m_bluez, bluez);

    bool enabled = true;
    QCOMPARE(createAbility()->getBluetoothEnabled(enabled), -10602);
    QCOMPARE(enabled, true);
    QCOMPARE(createAbility()->switchBluetooth(false), -10602);
}

QTEST_GUILESS_MAIN(SystemBluetoothTest)
#include "tst_systembluetooth.moc"
