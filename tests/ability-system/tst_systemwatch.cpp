// SPDX-License-Identifier: MIT
// Settings watchers on the system backend hear the services' own events: the
// sound server's, NetworkManager's, BlueZ's and power-profiles-daemon's
// PropertiesChanged, and the backlight's brightness file. A speaker card on
// screen follows a change made with pactl.

#include "BusNames.h"
#include "CardErrorLine.h"
#include "ControlCenterDsBrightnessWidget.h"
#include "ControlCenterSpeakerWidget.h"
#include "LUMSlider.h"
#include "MockedSystemServices.h"
#include "PrivateSystemBus.h"
#include "PulseServer.h"
#include "ScopedAbility.h"
#include "SettingsWatcher.h"
#include "TitledSliderItem.h"
#include "ccMicrophoneWidget.h"

#include <QDBusMessage>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

using namespace BusNames;

namespace {

SettingsWatcher::Settings heard(const QSignalSpy &spy)
{
    SettingsWatcher::Settings all;
    for (const QList<QVariant> &arguments : spy)
        all |= arguments.first().value<SettingsWatcher::Settings>();
    return all;
}

// A bus watcher signals once when the bus has its match rules: a change made
// before that might not be heard. Waits for it and forgets it.
bool listening(QSignalSpy &spy, SettingsWatcher::Setting setting)
{
    if (!spy.wait(5000) || heard(spy) != SettingsWatcher::Settings(setting))
        return false;
    spy.clear();
    return true;
}

// The slider a speaker, microphone or brightness card shows.
QSlider *sliderOf(QWidget *card)
{
    return card->findChild<lum::widgets::TitledSliderItem *>()->slider()->qtSlider();
}

} // namespace

class SystemWatchTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();

    void soundServerEvents_data();
    void soundServerEvents();
    void speakerCardFollowsPactl();
    void cardOpenedAfterUnheardChange();
    void cardsFollowServerRestart_data();
    void cardsFollowServerRestart();
    void speakerRangeFollowsAmplification();
    void networkManagerProperties();
    void bluetoothAdapters();
    void powerProfileChanges();
    void backlightFile();
    void brightnessCardFollowsDevice();

private:
    void setAmplification(bool enabled);

    PulseServer m_sound;
    PrivateSystemBus m_bus;
    MockedSystemServices m_services{m_bus};
    QTemporaryDir m_root;
    QString m_backlight;
};

void SystemWatchTest::initTestCase()
{
    qputenv("VESTRA_ABILITY_BACKEND", "system");
    QVERIFY(m_root.isValid());
    m_backlight = m_root.filePath(QStringLiteral("backlight"));
    QVERIFY(QDir().mkpath(m_backlight + QStringLiteral("/panel")));
    for (const auto &file : {std::make_pair("type", "firmware"), std::make_pair("max_brightness", "100"),
                             std::make_pair("brightness", "50"), std::make_pair("actual_brightness", "50")}) {
        QFile out(m_backlight + QStringLiteral("/panel/") + QLatin1String(file.first));
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(QByteArray(file.second) + '\n');
    }
    qputenv("VESTRA_ABILITY_BACKLIGHT_DIR", m_backlight.toUtf8());

    m_sound.useInThisProcess();
    QVERIFY2(m_sound.start(), qPrintable(m_sound.name() + QStringLiteral(" did not start")));
    // No adapter yet: one comes in a test.
    MockedSystemServices::Options services;
    services.bluetoothAdapter = false;
    QVERIFY(m_services.start(services));
}

void SystemWatchTest::cleanupTestCase()
{
    m_sound.stop();
}

void SystemWatchTest::soundServerEvents_data()
{
    QTest::addColumn<QStringList>("pactl");
    QTest::addColumn<int>("setting");

    QTest::newRow("output volume") << QStringList{"set-sink-volume", "@DEFAULT_SINK@", "23%"}
                                   << int(SettingsWatcher::Speaker);
    QTest::newRow("output mute") << QStringList{"set-sink-mute", "@DEFAULT_SINK@", "toggle"}
                                 << int(SettingsWatcher::Speaker);
    QTest::newRow("input volume") << QStringList{"set-source-volume", "@DEFAULT_SOURCE@", "37%"}
                                  << int(SettingsWatcher::Microphone);
    QTest::newRow("input mute") << QStringList{"set-source-mute", "@DEFAULT_SOURCE@", "toggle"}
                                << int(SettingsWatcher::Microphone);
}

void SystemWatchTest::soundServerEvents()
{
    QFETCH(QStringList, pactl);
    QFETCH(int, setting);

    SettingsWatcher watcher(SettingsWatcher::Speaker | SettingsWatcher::Microphone);
    QSignalSpy spy(&watcher, &SettingsWatcher::changed);
    // Whatever the connection still had to tell from earlier rows.
    QCoreApplication::processEvents();
    spy.clear();

    bool ok = false;
    m_sound.pactl(pactl, &ok);
    QVERIFY(ok);
    QTRY_VERIFY(heard(spy).testFlag(SettingsWatcher::Setting(setting)));
}

void SystemWatchTest::speakerCardFollowsPactl()
{
    bool ok = false;
    m_sound.pactl({QStringLiteral("set-sink-volume"), QStringLiteral("@DEFAULT_SINK@"), QStringLiteral("55%")}, &ok);
    QVERIFY(ok);
    m_sound.pactl({QStringLiteral("set-sink-mute"), QStringLiteral("@DEFAULT_SINK@"), QStringLiteral("0")}, &ok);
    QVERIFY(ok);
    double volume = 0;
    QTRY_VERIFY(createAbility()->getSpkVolume(volume) == 0 && qRound(volume * 100) == 55);

    ControlCenterSpeakerWidget card;
    card.show();
    QVERIFY(QTest::qWaitForWindowExposed(&card));
    QSlider *slider = sliderOf(&card);
    QCOMPARE(slider->value(), 55);

    m_sound.pactl({QStringLiteral("set-sink-volume"), QStringLiteral("@DEFAULT_SINK@"), QStringLiteral("20%")}, &ok);
    QVERIFY(ok);
    QTRY_COMPARE(slider->value(), 20);

    // A key press now starts from 20, and takes a mute set elsewhere off.
    m_sound.pactl({QStringLiteral("set-sink-mute"), QStringLiteral("@DEFAULT_SINK@"), QStringLiteral("1")}, &ok);
    QVERIFY(ok);
    QTRY_VERIFY(m_sound.isMuted(PulseServer::Device::Sink));
    QTest::keyClick(slider, Qt::Key_Right);
    QCOMPARE(slider->value(), 21);
    QTRY_VERIFY(!m_sound.isMuted(PulseServer::Device::Sink));
    QVERIFY(createAbility()->getSpkVolume(volume) == 0);
    QCOMPARE(qRound(volume * 100), 21);
}

// A change made while nothing listened to the server (no card, no watcher)
// is not read in the background; a card opened afterwards still comes to
// show it, not the level the process last read.
void SystemWatchTest::cardOpenedAfterUnheardChange()
{
    bool ok = false;
    m_sound.pactl({QStringLiteral("set-sink-volume"), QStringLiteral("@DEFAULT_SINK@"), QStringLiteral("45%")}, &ok);
    QVERIFY(ok);
    double volume = 0;
    QTRY_VERIFY(createAbility()->getSpkVolume(volume) == 0 && qRound(volume * 100) == 45);

    m_sound.pactl({QStringLiteral("set-sink-volume"), QStringLiteral("@DEFAULT_SINK@"), QStringLiteral("35%")}, &ok);
    QVERIFY(ok);
    // The server's event reaches the idle connection meanwhile.
    QTest::qWait(300);

    ControlCenterSpeakerWidget card;
    card.show();
    QVERIFY(QTest::qWaitForWindowExposed(&card));
    QSlider *slider = sliderOf(&card);
    QTRY_COMPARE(slider->value(), 35);
}

void SystemWatchTest::cardsFollowServerRestart_data()
{
    QTest::addColumn<bool>("crash");

    QTest::newRow("killed") << true;
    QTest::newRow("stopped") << false;
}

// The sound server ends while cards are shown: their watchers say so, the
// cards show it on their error lines, and once a new server is there the
// connection comes back by itself and the cards show the new server's
// levels, with nothing else asking.
void SystemWatchTest::cardsFollowServerRestart()
{
    QFETCH(bool, crash);
    bool ok = false;
    m_sound.pactl({QStringLiteral("set-sink-volume"), QStringLiteral("@DEFAULT_SINK@"), QStringLiteral("44%")}, &ok);
    QVERIFY(ok);
    m_sound.pactl({QStringLiteral("set-source-volume"), QStringLiteral("@DEFAULT_SOURCE@"), QStringLiteral("33%")}, &ok);
    QVERIFY(ok);
    double volume = 0;
    QTRY_VERIFY(createAbility()->getSpkVolume(volume) == 0 && qRound(volume * 100) == 44);

    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *speaker = new ControlCenterSpeakerWidget;
    auto *microphone = new ccMicrophoneWidget;
    layout->addWidget(speaker);
    layout->addWidget(microphone);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_COMPARE(sliderOf(speaker)->value(), 44);
    QTRY_COMPARE(sliderOf(microphone)->value(), 33);
    CardErrorLine *speakerError = speaker->findChild<CardErrorLine *>();
    CardErrorLine *microphoneError = microphone->findChild<CardErrorLine *>();
    QVERIFY(speakerError && microphoneError);
    QVERIFY(!speakerError->isVisible());

    SettingsWatcher watcher(SettingsWatcher::Speaker | SettingsWatcher::Microphone);
    QSignalSpy spy(&watcher, &SettingsWatcher::changed);
    QCoreApplication::processEvents();
    spy.clear();

    if (crash)
        m_sound.kill();
    else
        m_sound.stop();
    QTRY_VERIFY(heard(spy) == (SettingsWatcher::Speaker | SettingsWatcher::Microphone));
    QTRY_VERIFY(speakerError->isVisible());
    QTRY_VERIFY(microphoneError->isVisible());
    QVERIFY(!speakerError->text().isEmpty());

    spy.clear();
    QVERIFY2(m_sound.start(), qPrintable(m_sound.name() + QStringLiteral(" did not start again")));
    m_sound.pactl({QStringLiteral("set-sink-volume"), QStringLiteral("@DEFAULT_SINK@"), QStringLiteral("71%")}, &ok);
    QVERIFY(ok);
    m_sound.pactl({QStringLiteral("set-source-volume"), QStringLiteral("@DEFAULT_SOURCE@"), QStringLiteral("18%")}, &ok);
    QVERIFY(ok);
    QTRY_COMPARE(sliderOf(speaker)->value(), 71);
    QTRY_COMPARE(sliderOf(microphone)->value(), 18);
    QVERIFY(heard(spy).testFlag(SettingsWatcher::Speaker));
    QTRY_VERIFY(!speakerError->isVisible());
    QTRY_VERIFY(!microphoneError->isVisible());
}

void SystemWatchTest::setAmplification(bool enabled)
{
    QSettings settings(m_sound.configDirectory() + QStringLiteral("/vestra/system-ability.conf"), QSettings::IniFormat);
    settings.setValue(QStringLiteral("audio/amplification"), enabled);
    settings.sync();
    QCOMPARE(settings.status(), QSettings::NoError);
}

// A level another program set above 100 % is shown with a range that
// reaches it; a card on screen takes the range of the amplification as it
// is switched.
void SystemWatchTest::speakerRangeFollowsAmplification()
{
    setAmplification(false);
    auto cleanup = qScopeGuard([this] { setAmplification(false); });
    bool ok = false;
    m_sound.pactl({QStringLiteral("set-sink-volume"), QStringLiteral("@DEFAULT_SINK@"), QStringLiteral("130%")}, &ok);
    QVERIFY(ok);
    double volume = 0;
    QTRY_VERIFY(createAbility()->getSpkVolume(volume) == 0 && qRound(volume * 100) == 130);

    ControlCenterSpeakerWidget card;
    card.show();
    QVERIFY(QTest::qWaitForWindowExposed(&card));
    QSlider *slider = sliderOf(&card);
    QCOMPARE(slider->maximum(), 130);
    QCOMPARE(slider->value(), 130);

    m_sound.pactl({QStringLiteral("set-sink-volume"), QStringLiteral("@DEFAULT_SINK@"), QStringLiteral("50%")}, &ok);
    QVERIFY(ok);
    QTRY_COMPARE(slider->value(), 50);
    QCOMPARE(slider->maximum(), 100);

    setAmplification(true);
    QTRY_COMPARE(slider->maximum(), 150);
    QCOMPARE(slider->value(), 50);
    setAmplification(false);
    QTRY_COMPARE(slider->maximum(), 100);
    QCOMPARE(slider->value(), 50);
}

void SystemWatchTest::networkManagerProperties()
{
    SettingsWatcher watcher(SettingsWatcher::Wifi);
    QSignalSpy spy(&watcher, &SettingsWatcher::changed);
    QVERIFY(listening(spy, SettingsWatcher::Wifi));
    QVERIFY(m_bus.setProperty(networkManager, networkManagerPath, networkManager, QStringLiteral("WirelessEnabled"),
                              false));
    QTRY_VERIFY(!spy.isEmpty());
    QCOMPARE(heard(spy), SettingsWatcher::Settings(SettingsWatcher::Wifi));
    bool enabled = true;
    QCOMPARE(createAbility()->getWIFIEnabled(enabled), 0);
    QCOMPARE(enabled, false);
}

void SystemWatchTest::bluetoothAdapters()
{
    SettingsWatcher watcher(SettingsWatcher::Bluetooth);
    QSignalSpy spy(&watcher, &SettingsWatcher::changed);
    QVERIFY(listening(spy, SettingsWatcher::Bluetooth));
    const QDBusMessage added = m_bus.call(bluez, QStringLiteral("/"), QStringLiteral("org.bluez.Mock"),
                                          QStringLiteral("AddAdapter"),
                                          {QStringLiteral("hci0"), QStringLiteral("vestra")});
    QCOMPARE(added.type(), QDBusMessage::ReplyMessage);
    // An adapter that comes is a change.
    QTRY_VERIFY(!spy.isEmpty());

    spy.clear();
    const bool powered = m_bus.property(bluez, QStringLiteral("/org/bluez/hci0"), QStringLiteral("org.bluez.Adapter1"),
                                        QStringLiteral("Powered")).toBool();
    QVERIFY(m_bus.setProperty(bluez, QStringLiteral("/org/bluez/hci0"), QStringLiteral("org.bluez.Adapter1"),
                              QStringLiteral("Powered"), !powered));
    QTRY_VERIFY(!spy.isEmpty());
    QCOMPARE(heard(spy), SettingsWatcher::Settings(SettingsWatcher::Bluetooth));
}

void SystemWatchTest::powerProfileChanges()
{
    SettingsWatcher watcher(SettingsWatcher::PowerSaver);
    QSignalSpy spy(&watcher, &SettingsWatcher::changed);
    QVERIFY(listening(spy, SettingsWatcher::PowerSaver));
    QVERIFY(m_bus.setProperty(powerProfiles, powerProfilesPath, powerProfiles, QStringLiteral("ActiveProfile"),
                              QStringLiteral("power-saver")));
    QTRY_VERIFY(!spy.isEmpty());
    QCOMPARE(heard(spy), SettingsWatcher::Settings(SettingsWatcher::PowerSaver));
}

void SystemWatchTest::backlightFile()
{
    SettingsWatcher watcher(SettingsWatcher::Brightness);
    QSignalSpy spy(&watcher, &SettingsWatcher::changed);
    // The firmware moved the level: the kernel marks actual_brightness.
    for (const char *name : {"actual_brightness", "brightness"}) {
        spy.clear();
        QFile file(m_backlight + QStringLiteral("/panel/") + QLatin1String(name));
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("30\n");
        file.close();
        QTRY_VERIFY(!spy.isEmpty());
        QCOMPARE(heard(spy), SettingsWatcher::Settings(SettingsWatcher::Brightness));
    }
    QMap<QString, double> levels;
    QCOMPARE(createAbility()->getBrightness(levels), 0);
    QCOMPARE(levels.value(QStringLiteral("panel")), 0.3);
}

// A driver reloaded: the backlight device goes away and comes back with
// another level. The card says that it cannot read the brightness while the
// device is gone, and shows the new level when it is back.
void SystemWatchTest::brightnessCardFollowsDevice()
{
    const QString device = m_backlight + QStringLiteral("/panel");
    const auto writeLevel = [&device](const char *level) {
        for (const char *name : {"brightness", "actual_brightness"}) {
            QFile file(device + QStringLiteral("/") + QLatin1String(name));
            if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
                return false;
            file.write(QByteArray(level) + '\n');
        }
        return true;
    };
    QVERIFY(writeLevel("40"));

    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *card = new ControlCenterDsBrightnessWidget;
    layout->addWidget(card);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_COMPARE(sliderOf(card)->value(), 40);
    CardErrorLine *error = card->findChild<CardErrorLine *>();
    QVERIFY(error);
    QVERIFY(!error->isVisible());

    // The device folder goes, as the kernel takes it away.
    QDir moved(m_root.filePath(QStringLiteral("panel-gone")));
    QVERIFY(QDir().rename(device, moved.path()));
    QTRY_VERIFY(error->isVisible());
    QCOMPARE(error->text(), QStringLiteral("暂时无法读取亮度"));
    QCOMPARE(sliderOf(card)->value(), 40);

    // And comes back, at another level.
    QVERIFY(QDir().rename(moved.path(), device));
    QVERIFY(writeLevel("70"));
    QTRY_COMPARE(sliderOf(card)->value(), 70);
    QTRY_VERIFY(!error->isVisible());
}

QTEST_MAIN(SystemWatchTest)
#include "tst_systemwatch.moc"
