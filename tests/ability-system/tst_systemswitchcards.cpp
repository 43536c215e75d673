// SPDX-License-Identifier: MIT
// The Wi-Fi, Bluetooth and power-saver cards on the system backend, against
// python3-dbusmock services on a private system bus: they follow a service
// that is restarted in another state, and a card whose service does not
// answer is built at once, says that it cannot read the state, and comes
// back when the service answers again.

#include "CardErrorLine.h"
#include "ControlCenterBluetoothWidget.h"
#include "ControlCenterPowerSaverWidget.h"
#include "ControlCenterWifiWidget.h"
#include "MockedSystemServices.h"
#include "PrivateSystemBus.h"
#include "SettingsWatcher.h"
#include "SwitchWidget.h"
#include "WSwitchButton.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using Service = MockedSystemServices::Service;

Q_DECLARE_METATYPE(MockedSystemServices::Service)

namespace {

std::unique_ptr<SwitchCard> makeCard(const QString &kind)
{
    if (kind == QLatin1String("wifi"))
        return std::make_unique<ControlCenterWifiWidget>();
    if (kind == QLatin1String("bluetooth"))
        return std::make_unique<ControlCenterBluetoothWidget>();
    return std::make_unique<ControlCenterPowerSaverWidget>();
}

SettingsWatcher::Setting settingOf(const QString &kind)
{
    if (kind == QLatin1String("wifi"))
        return SettingsWatcher::Wifi;
    if (kind == QLatin1String("bluetooth"))
        return SettingsWatcher::Bluetooth;
    return SettingsWatcher::PowerSaver;
}

QString readFailureOf(const QString &kind)
{
    if (kind == QLatin1String("wifi"))
        return QStringLiteral("connect to com.vestra.daemon.Network to get wifi switch state failed!!!");
    if (kind == QLatin1String("bluetooth"))
        return QStringLiteral("getBluetoothEnabled state failed!!!");
    return QStringLiteral("getPowerSaverEnable state failed!!!");
}

QString titleOf(const QString &kind)
{
    if (kind == QLatin1String("wifi"))
        return QStringLiteral("Wi-Fi");
    if (kind == QLatin1String("bluetooth"))
        return QStringLiteral("蓝牙");
    return QStringLiteral("节能模式");
}

// What a card shows: the switch's position, whether it can be toggled, and
// the error line.
struct Shown
{
    bool checked;
    bool enabled;
    QString error;
};

Shown shownBy(const SwitchCard &card)
{
    const auto *row = card.findChild<lum::widgets::SwitchWidget *>();
    const auto *errorLine = card.findChild<CardErrorLine *>();
    return {row->checked(), row->switchButton()->isEnabled(), errorLine->isHidden() ? QString() : errorLine->text()};
}

} // namespace

class SystemSwitchCardsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();

    void cardFollowsRestartedService_data();
    void cardFollowsRestartedService();
    void cardOfFrozenService_data();
    void cardOfFrozenService();

private:
    // A watcher of `setting`, once the bus watch has its match rules in
    // force (and so hears every change after it); null if it does not say so.
    std::unique_ptr<SettingsWatcher> listening(SettingsWatcher::Setting setting);

    PrivateSystemBus m_bus;
    MockedSystemServices m_services{m_bus};
    QTemporaryDir m_state;
    Service m_paused = Service::NetworkManager;
    bool m_isPaused = false;
};

void SystemSwitchCardsTest::initTestCase()
{
    qputenv("VESTRA_ABILITY_BACKEND", "system");
    QVERIFY(m_state.isValid());
    qputenv("XDG_STATE_HOME", m_state.path().toUtf8());
    QVERIFY(m_services.start({QStringLiteral(BLUEZ_TEMPLATE)}));
}

void SystemSwitchCardsTest::cleanup()
{
    if (m_isPaused) {
        m_services.resume(m_paused);
        m_isPaused = false;
    }
}

std::unique_ptr<SettingsWatcher> SystemSwitchCardsTest::listening(SettingsWatcher::Setting setting)
{
    auto watcher = std::make_unique<SettingsWatcher>(setting);
    QSignalSpy spy(watcher.get(), &SettingsWatcher::changed);
    return spy.wait(5000) ? std::move(watcher) : nullptr;
}

void SystemSwitchCardsTest::cardFollowsRestartedService_data()
{
    QTest::addColumn<QString>("card");
    QTest::addColumn<Service>("service");
    QTest::addColumn<QString>("before");
    QTest::addColumn<bool>("adapterBefore");
    QTest::addColumn<bool>("shownBefore");
    QTest::addColumn<QString>("after");
    QTest::addColumn<bool>("adapterAfter");
    QTest::addColumn<bool>("readableAfter");
    QTest::addColumn<bool>("shownAfter");

    QTest::newRow("NetworkManager back with Wi-Fi off")
        << "wifi" << Service::NetworkManager << QString() << true << true
        << R"({"WirelessEnabled": false})" << true << true << false;
    QTest::newRow("NetworkManager back with Wi-Fi on")
        << "wifi" << Service::NetworkManager << R"({"WirelessEnabled": false})" << true << false
        << QString() << true << true << true;
    QTest::newRow("BlueZ back without its adapter")
        << "bluetooth" << Service::Bluez << QString() << true << true << QString() << false << false << true;
    QTest::newRow("BlueZ back with its adapter")
        << "bluetooth" << Service::Bluez << QString() << false << true << QString() << true << true << true;
    QTest::newRow("power-profiles-daemon back saving power")
        << "powersaver" << Service::PowerProfiles << QString() << true << false
        << R"({"ActiveProfile": "power-saver"})" << true << true << true;
    QTest::newRow("power-profiles-daemon back not saving power")
        << "powersaver" << Service::PowerProfiles << R"({"ActiveProfile": "power-saver"})" << true << true
        << R"({"ActiveProfile": "performance"})" << true << true << false;
}

// The service is restarted into another state and says nothing else: the
// new owner of its name is all the card hears.
void SystemSwitchCardsTest::cardFollowsRestartedService()
{
    QFETCH(QString, card);
    QFETCH(Service, service);
    QFETCH(QString, before);
    QFETCH(bool, adapterBefore);
    QFETCH(bool, shownBefore);
    QFETCH(QString, after);
    QFETCH(bool, adapterAfter);
    QFETCH(bool, readableAfter);
    QFETCH(bool, shownAfter);

    QVERIFY(m_services.restart(service, before, adapterBefore));
    const std::unique_ptr<SettingsWatcher> watch = listening(settingOf(card));
    QVERIFY(watch);
    const std::unique_ptr<SwitchCard> widget = makeCard(card);
    if (adapterBefore) {
        QTRY_VERIFY(shownBy(*widget).enabled);
        QCOMPARE(shownBy(*widget).checked, shownBefore);
    } else {
        QTRY_VERIFY(!shownBy(*widget).error.isEmpty());
    }

    QVERIFY(m_services.restart(service, after, adapterAfter));
    if (readableAfter) {
        QTRY_VERIFY(shownBy(*widget).enabled && shownBy(*widget).checked == shownAfter);
        QCOMPARE(shownBy(*widget).error, QString());
    } else {
        QTRY_COMPARE(shownBy(*widget).error, QStringLiteral("无法读取%1的状态").arg(titleOf(card)));
        QVERIFY(!shownBy(*widget).enabled);
    }
}

void SystemSwitchCardsTest::cardOfFrozenService_data()
{
    QTest::addColumn<QString>("card");
    QTest::addColumn<Service>("service");

    QTest::newRow("Wi-Fi, NetworkManager frozen") << "wifi" << Service::NetworkManager;
    QTest::newRow("Bluetooth, BlueZ frozen") << "bluetooth" << Service::Bluez;
    QTest::newRow("power saver, power-profiles-daemon frozen") << "powersaver" << Service::PowerProfiles;
}

// Six cards of a service that does not answer are built at once: none of
// them waited for the service, so none knows its state yet, and none
// claims one. When the reads have given up, each says so on its error
// line; when the service answers again, they show its state.
void SystemSwitchCardsTest::cardOfFrozenService()
{
    QFETCH(QString, card);
    QFETCH(Service, service);
    QVERIFY(m_services.restart(service, QString()));
    const std::unique_ptr<SettingsWatcher> watch = listening(settingOf(card));
    QVERIFY(watch);

    m_services.pause(service);
    m_paused = service;
    m_isPaused = true;
    std::vector<std::unique_ptr<SwitchCard>> cards;
    for (int i = 0; i < 6; ++i) {
        QTest::ignoreMessage(QtCriticalMsg, qPrintable(readFailureOf(card)));
        cards.push_back(makeCard(card));
        const Shown shown = shownBy(*cards.back());
        QVERIFY(!shown.enabled);
        QCOMPARE(shown.error, QString());
    }
    for (const auto &built : cards)
        QTRY_COMPARE(shownBy(*built).error, QStringLiteral("无法读取%1的状态").arg(titleOf(card)));

    m_services.resume(service);
    m_isPaused = false;
    for (const auto &built : cards) {
        QTRY_VERIFY(shownBy(*built).enabled);
        QCOMPARE(shownBy(*built).error, QString());
        QCOMPARE(shownBy(*built).checked, card != QLatin1String("powersaver"));
    }
}

QTEST_MAIN(SystemSwitchCardsTest)
#include "tst_systemswitchcards.moc"
