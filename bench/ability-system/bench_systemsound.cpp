// SPDX-License-Identifier: MIT
#include "ControlCenterAbility.h"
#include "PulseClient.h"
#include "PulseServer.h"
#include "VestraAbilityManager.h"

#include <QtTest>

#include <memory>

// One volume step as the set intent takes it (bounds, mute, volume, then the
// new volume, on a new ability object), against one set-volume round trip of
// a bare libpulse client on an open connection (the floor), and against the
// same step by pactl, which connects anew each time.
class SystemSoundBenchmark : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();

    void volumeStepThroughBackend();
    void volumeRoundTripOfBareClient();
    void volumeStepThroughPactl();

private:
    PulseServer m_server;
};

void SystemSoundBenchmark::initTestCase()
{
    qputenv("VESTRA_ABILITY_BACKEND", "system");
    m_server.useInThisProcess();
    QVERIFY(m_server.start());
}

void SystemSoundBenchmark::cleanupTestCase()
{
    m_server.stop();
}

void SystemSoundBenchmark::volumeStepThroughBackend()
{
    QBENCHMARK {
        std::unique_ptr<ControlCenterAbility> ability(VestraAbilityManager::instance()->createControlCenter());
        const double maximum = ability->getSpkMaxVolume();
        bool muted = false;
        double volume = 0;
        QCOMPARE(ability->getSpkMute(muted), 0);
        QCOMPARE(ability->getSpkVolume(volume), 0);
        QCOMPARE(ability->setSpkVolume(volume + 0.05 > maximum ? 0.1 : volume + 0.05), 0);
    }
}

void SystemSoundBenchmark::volumeRoundTripOfBareClient()
{
    PulseClient client;
    QVERIFY(client.isReady());
    bool up = false;
    QBENCHMARK {
        up = !up;
        QVERIFY(client.setVolume(PulseServer::Device::Sink, up ? 0.55 : 0.5));
    }
}

void SystemSoundBenchmark::volumeStepThroughPactl()
{
    QBENCHMARK {
        bool ok = false;
        m_server.pactl({QStringLiteral("set-sink-volume"), QStringLiteral("@DEFAULT_SINK@"), QStringLiteral("+5%")}, &ok);
        QVERIFY(ok);
    }
}

QTEST_GUILESS_MAIN(SystemSoundBenchmark)
#include "bench_systemsound.moc"
