// SPDX-License-Identifier: MIT
#include "ControlCenterAbility.h"
#include "VestraAbilityManager.h"

#include <QtTest>

#include <memory>

// The system backend's module cannot be loaded (VESTRA_ABILITY_SYSTEM_MODULE
// names a missing file or a file that is no library, see CMakeLists.txt):
// that is logged once, and every operation of every object answers -2.
class SystemModuleUnavailableTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The single test slot; it needs VESTRA_ABILITY_SYSTEM_MODULE set by the build to a module
    // that cannot be loaded.
    void everyOperationFails();
};

// Runs three rounds, each with a fresh object, so one critical message for the whole process and a
// -2 from every object can both be checked. The expected message is registered once, before the
// rounds.
void SystemModuleUnavailableTest::everyOperationFails()
{
    // Precondition: without the variable the system backend would look for its usual module, and
    // this would no longer be the unloadable-module case.
    QVERIFY(!qEnvironmentVariableIsEmpty("VESTRA_ABILITY_SYSTEM_MODULE"));
    // Set before any object is created so that createControlCenter builds system-backend objects
    // for every round.
    qputenv("VESTRA_ABILITY_BACKEND", "system");
    // Once for the process, not once per object.
    QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("^Cannot load the system backend module .*, every system "
                                                           "operation fails$"));
    // The live count before the rounds lets the end check that each round's unique_ptr destroyed
    // its object.
    const int liveBefore = ControlCenterAbility::liveObjects();
    for (int round = 0; round < 3; ++round) {
        std::unique_ptr<ControlCenterAbility> ability(VestraAbilityManager::instance()->createControlCenter());
        QVERIFY(ability);
        bool flag = true;
        double level = 0.7;
        QStringList names{"kept"};
        QMap<QString, double> levels{{"kept", 0.5}};
        // Every operation that returns a status, in a fixed order. The index in a failure message
        // counts from zero in this list: for example, "operation 3 gave 0" means getMonitorNames.
        const QVector<int> statuses{ability->show(),
                                    ability->showModule("sound"),
                                    ability->showModulePage("network", "wifi"),
                                    ability->getMonitorNames(names),
                                    ability->getBrightness(levels),
                                    ability->setBrightness("eDP-1", 0.5),
                                    ability->getMicMute(flag),
                                    ability->setMicMute(true),
                                    ability->getMicVolume(level),
                                    ability->setMicVolume(0.5),
                                    ability->getSpkMute(flag),
                                    ability->setSpkMute(true),
                                    ability->getSpkVolume(level),
                                    ability->setSpkVolume(0.5),
                                    ability->switchPowerSaver(true),
                                    ability->getPowerSaverEnable(flag),
                                    ability->switchBluetooth(true),
                                    ability->getBluetoothEnabled(flag),
                                    ability->switchWIFI(true),
                                    ability->getWIFIEnabled(flag),
                                    ability->switchCapsLocker(true),
                                    ability->switchNaturalRolling(true)};
        // All of them must give exactly -2, not merely any non-zero code.
        for (int i = 0; i < statuses.size(); ++i)
            QVERIFY2(statuses.at(i) == -2, qPrintable(QStringLiteral("operation %1 gave %2").arg(i).arg(statuses.at(i))));
        // Out values stay as they were.
        QCOMPARE(flag, true);
        // The out arguments were given non-default values (true, 0.7, a "kept" entry) so that any
        // write by a failing getter shows up here.
        QCOMPARE(level, 0.7);
        QCOMPARE(names, QStringList{"kept"});
        QCOMPARE(levels.value("kept"), 0.5);
        // Operations without a status report failure by an empty result: no CPU text and a maximum
        // speaker volume of 0.0.
        QVERIFY(ability->getCPU().isEmpty());
        QCOMPARE(ability->getSpkMaxVolume(), 0.0);
    }
    // After three create-and-destroy rounds, no object of this test is still alive.
    QCOMPARE(ControlCenterAbility::liveObjects(), liveBefore);
}

// No widgets are used, so a core application is enough.
QTEST_GUILESS_MAIN(SystemModuleUnavailableTest)
#include "tst_systemmoduleunavailable.moc"
