// SPDX-License-Identifier: MIT
#include "BusNames.h"
#include "PrivateSystemBus.h"
#include "ScopedAbility.h"
#include "SettingsWatcher.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <limits>

using Levels = QMap<QString, double>;
// Needed so that QMap<QString, double> can be used as a QTest data column.
Q_DECLARE_METATYPE(Levels)

using namespace BusNames;

namespace {

// The object path of the session that AddSession creates with the id "auto"; SetBrightness is
// added to this object.
const QString sessionPath = QStringLiteral("/org/freedesktop/login1/session/auto");

// A device of the backlight tree, "name:type:max_brightness:brightness";
// an empty type leaves the type file out.
QStringList device(const QString &description)
{
    // "old_backlight::50:25" gives four parts with an empty second one. Callers read parts 0 to 3
    // without checking how many there are.
    return description.split(QLatin1Char(':'));
}

} // namespace

// The system backend's brightness: a sysfs tree of the test's own, set through
// a logind mock whose SetBrightness writes that tree as logind would.
class SystemBacklightTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void devices_data();
    void devices();
    void setting_data();
    void setting();
    void logindAbsent();
    void watchFollowsDevices_data();
    void watchFollowsDevices();

private:
    void makeTree(const QStringList &devices);
    void addDevice(const QString &description);
    QByteArray brightnessFile(const QString &name);

    PrivateSystemBus m_bus;
    // Stopped by logindAbsent() and not started again. Only watchFollowsDevices(), which needs no
    // logind, runs after it in the declared order.
    std::unique_ptr<TestDaemon> m_logind;
    QTemporaryDir m_root;
    QString m_tree;
};

void SystemBacklightTest::initTestCase()
{
    // Both variables must be set before the first ability is created: one picks the system
    // backend, the other points it at the test's own tree.
    qputenv("VESTRA_ABILITY_BACKEND", "system");
    QVERIFY(m_root.isValid());
    m_tree = m_root.filePath(QStringLiteral("backlight"));
    qputenv("VESTRA_ABILITY_BACKLIGHT_DIR", m_tree.toUtf8());
    QVERIFY(m_bus.start());

    m_logind = m_bus.startMock(logind, {QStringLiteral("--template"), QStringLiteral("logind")});
    QVERIFY(m_logind);
    // The arguments are session id "auto", seat "seat0", uid 1000, user "vestra" and active true.
    const QDBusMessage session = m_bus.call(logind, QStringLiteral("/org/freedesktop/login1"), mockInterface,
                                            QStringLiteral("AddSession"),
                                            {QStringLiteral("auto"), QStringLiteral("seat0"), 1000u,
                                             QStringLiteral("vestra"), true});
    QCOMPARE(session.type(), QDBusMessage::ReplyMessage);
    // What logind does: check the device, write its brightness file.
    const QString code = QStringLiteral(
        "if args[0] != 'backlight' or '/' in args[1]:\n"
        "    raise dbus.exceptions.DBusException('no such device', name='org.freedesktop.DBus.Error.InvalidArgs')\n"
        "if args[1] == 'refusing_backlight':\n"
        "    raise dbus.exceptions.DBusException('not allowed', name='org.freedesktop.DBus.Error.AccessDenied')\n"
        "with open('%1/' + args[1] + '/brightness', 'w') as f:\n"
        "    f.write(str(args[2]) + '\\n')\n").arg(m_tree);
    // The empty output signature means the method returns nothing.
    const QDBusMessage method = m_bus.call(logind, sessionPath, mockInterface, QStringLiteral("AddMethod"),
                                           {QStringLiteral("org.freedesktop.login1.Session"),
                                            QStringLiteral("SetBrightness"), QStringLiteral("ssu"), QString(), code});
    QCOMPARE(method.type(), QDBusMessage::ReplyMessage);
}

void SystemBacklightTest::makeTree(const QStringList &devices)
{
    QDir tree(m_tree);
    // removeRecursively() also gives true when the folder does not exist, so the first row works
    // on an empty root.
    QVERIFY(tree.removeRecursively());
    QVERIFY(QDir().mkpath(m_tree));
    for (const QString &description : devices)
        addDevice(description);
}

// Made as a driver makes it: the device's folder first, then its files.
void SystemBacklightTest::addDevice(const QString &description)
{
    const QDir tree(m_tree);
    const QStringList parts = device(description);
    // mkdir() fails on an existing folder, so a device list with a repeated name fails the row.
    QVERIFY(tree.mkdir(parts.at(0)));
    const auto write = [&](const QString &file, const QString &text) {
        QFile output(tree.filePath(parts.at(0) + QLatin1Char('/') + file));
        QVERIFY(output.open(QIODevice::WriteOnly));
        // Written with a trailing newline, as sysfs files are, so readers must trim.
        output.write(text.toUtf8() + '\n');
    };
    if (!parts.at(1).isEmpty())
        write(QStringLiteral("type"), parts.at(1));
    write(QStringLiteral("max_brightness"), parts.at(2));
    write(QStringLiteral("brightness"), parts.at(3));
}

QByteArray SystemBacklightTest::brightnessFile(const QString &name)
{
    QFile file(m_tree + QLatin1Char('/') + name + QStringLiteral("/brightness"));
    // Gives a null QByteArray when the file cannot be opened, for example when the device does not
    // exist.
    return file.open(QIODevice::ReadOnly) ? file.readAll().trimmed() : QByteArray();
}

void SystemBacklightTest::devices_data()
{
    QTest::addColumn<QStringList>("devices");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<Levels>("levels");

    QTest::newRow("no backlight") << QStringList() << QStringList() << Levels();
    // 60 / 120 = 0.5.
    QTest::newRow("one panel") << QStringList{"intel_backlight:raw:120:60"} << QStringList{"intel_backlight"}
                               << Levels{{"intel_backlight", 0.5}};
    // A firmware device hides the raw one, so only acpi_video0 is listed, at 80 / 100 = 0.8.
    QTest::newRow("firmware interface before raw") << QStringList{"acpi_video0:firmware:100:80", "intel_backlight:raw:1000:500"}
                                                   << QStringList{"acpi_video0"} << Levels{{"acpi_video0", 0.8}};
    // The platform device wins whatever the listing order, at 3 / 15 = 0.2.
    QTest::newRow("platform interface before raw") << QStringList{"amdgpu_bl0:raw:255:255", "dell_backlight:platform:15:3"}
                                                   << QStringList{"dell_backlight"} << Levels{{"dell_backlight", 0.2}};
    QTest::newRow("two panels") << QStringList{"panel_a:raw:100:10", "panel_b:raw:200:200"}
                                << QStringList{"panel_a", "panel_b"} << Levels{{"panel_a", 0.1}, {"panel_b", 1.0}};
    // A device whose max_brightness is 0 has no usable scale and is left out.
    QTest::newRow("unusable device left out") << QStringList{"broken:raw:0:0", "intel_backlight:raw:7:7"}
                                              << QStringList{"intel_backlight"} << Levels{{"intel_backlight", 1.0}};
    QTest::newRow("device without a type") << QStringList{"old_backlight::50:25"} << QStringList{"old_backlight"}
                                           << Levels{{"old_backlight", 0.5}};
}

void SystemBacklightTest::devices()
{
    QFETCH(QStringList, devices);
    QFETCH(QStringList, names);
    QFETCH(Levels, levels);
    makeTree(devices);
    const ScopedAbility ability = createAbility();

    // The "preset" entries check that the call replaces what the list and the map held, rather
    // than adding to it.
    QStringList readNames{QStringLiteral("preset")};
    QCOMPARE(ability->getMonitorNames(readNames), 0);
    QCOMPARE(readNames, names);
    Levels readLevels{{QStringLiteral("preset"), 0.3}};
    QCOMPARE(ability->getBrightness(readLevels), 0);
    QCOMPARE(readLevels, levels);
    // These bounds are fixed; they are the same with no devices at all.
    QCOMPARE(ability->getMinBrightness(), 0.1);
    QCOMPARE(ability->getMaxBrightness(), 1.0);
}

void SystemBacklightTest::setting_data()
{
    QTest::addColumn<QStringList>("devices");
    QTest::addColumn<QString>("name");
    QTest::addColumn<double>("level");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("written");

    const QStringList panel{"intel_backlight:raw:120:90"};
    // 0.5 × 120 = 60.
    QTest::newRow("half") << panel << "intel_backlight" << 0.5 << 0 << QByteArray("60");
    QTest::newRow("full") << panel << "intel_backlight" << 1.0 << 0 << QByteArray("120");
    // Below the 0.1 minimum, so it is raised to it: 0.1 × 120 = 12.
    QTest::newRow("never below 10 %") << panel << "intel_backlight" << 0.0 << 0 << QByteArray("12");
    QTest::newRow("never above full") << panel << "intel_backlight" << 1.7 << 0 << QByteArray("120");
    // 0.1 × 7 = 0.7, written as 1, so the panel does not go dark.
    QTest::newRow("a coarse scale keeps the panel lit") << QStringList{"coarse:raw:7:7"} << "coarse" << 0.1 << 0
                                                        << QByteArray("1");
    // For rows that fail, the expected file contents show the file was left as it was: 90 here.
    QTest::newRow("not a number") << panel << "intel_backlight" << std::numeric_limits<double>::quiet_NaN() << -1
                                  << QByteArray("90");
    // A null "written" value skips the file check, since no file by that name exists.
    QTest::newRow("unknown device") << panel << "eDP-1" << 0.5 << -10602 << QByteArray();
    QTest::newRow("path in the name") << panel << "../backlight/intel_backlight" << 0.5 << -10602 << QByteArray();
    // Naming a device that a firmware device hides is treated like an unknown name, and its file
    // stays at 90.
    QTest::newRow("device behind a better interface") << QStringList{"acpi_video0:firmware:100:80", "intel_backlight:raw:120:90"}
                                                      << "intel_backlight" << 0.5 << -10602 << QByteArray("90");
    QTest::newRow("logind refuses") << QStringList{"refusing_backlight:raw:100:40"} << "refusing_backlight" << 0.8 << -1
                                    << QByteArray("40");
}

void SystemBacklightTest::setting()
{
    QFETCH(QStringList, devices);
    QFETCH(QString, name);
    QFETCH(double, level);
    QFETCH(int, status);
    QFETCH(QByteArray, written);
    makeTree(devices);

    // A new ability is made for each call, so nothing read earlier carries over.
    QCOMPARE(createAbility()->setBrightness(name, level), status);
    if (!written.isNull())
        QCOMPARE(brightnessFile(QFileInfo(name).fileName()), written);
    if (status != 0)
        return;
    Levels levels;
    QCOMPARE(createAbility()->getBrightness(levels), 0);
    // For example, the "half" row reads back 60 / 120 = 0.5. The maximum is taken from the first
    // device, which is the one set in every row that gets this far.
    QCOMPARE(levels.value(name), written.toDouble() / device(devices.first()).at(2).toDouble());
}

void SystemBacklightTest::logindAbsent()
{
    makeTree({QStringLiteral("intel_backlight:raw:120:90")});
    // From here on the session bus name has no owner.
    m_bus.stopMock(m_logind, logind);
    const int status = createAbility()->setBrightness(QStringLiteral("intel_backlight"), 0.5);
    // Any failure code from -1 to -9999 is accepted, but not the -10602 given for unknown devices.
    QVERIFY2(status <= -1 && status >= -9999, qPrintable(QString::number(status)));
    QCOMPARE(brightnessFile(QStringLiteral("intel_backlight")), QByteArray("90"));
    // Reading needs no logind.
    Levels levels;
    QCOMPARE(createAbility()->getBrightness(levels), 0);
    // 90 / 120 = 0.75.
    QCOMPARE(levels, (Levels{{QStringLiteral("intel_backlight"), 0.75}}));
}

void SystemBacklightTest::watchFollowsDevices_data()
{
    // The devices when the watch starts (none: no backlight folder at all)
    // and the one that comes after them.
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<bool>("folderAtStart");
    QTest::addColumn<QString>("after");

    // 300 / 1000 = 0.3 once it is back.
    const QString reloaded = QStringLiteral("intel_backlight:raw:1000:300");
    QTest::newRow("device removed and made again (driver reloaded)")
            << QStringList{"intel_backlight:raw:1000:600"} << true << reloaded;
    QTest::newRow("device replaced by another") << QStringList{"intel_backlight:raw:1000:600"} << true
                                                << QStringLiteral("acpi_video0:firmware:100:30");
    QTest::newRow("device appearing later") << QStringList() << true << reloaded;
    QTest::newRow("backlight folder made later") << QStringList() << false << reloaded;
}

// Brightness watchers follow the backlight's devices as drivers come, go and
// come back: each step is heard, and so are the level changes of the device
// there is now.
void SystemBacklightTest::watchFollowsDevices()
{
    QFETCH(QStringList, before);
    QFETCH(bool, folderAtStart);
    QFETCH(QString, after);
    makeTree(before);
    if (!folderAtStart)
        QVERIFY(QDir(m_tree).removeRecursively());

    SettingsWatcher watcher(SettingsWatcher::Brightness);
    QSignalSpy spy(&watcher, &SettingsWatcher::changed);
    // Gives the watcher a chance to report; nothing should be heard before anything changes.
    QCoreApplication::processEvents();
    QVERIFY(spy.isEmpty());

    for (const QString &description : before) {
        // Each removal must be heard on its own before the next one is made.
        QVERIFY(QDir(m_tree + QLatin1Char('/') + device(description).at(0)).removeRecursively());
        QTRY_VERIFY(!spy.isEmpty());
        spy.clear();
    }
    Levels levels;
    QCOMPARE(createAbility()->getBrightness(levels), 0);
    // With every device gone, reading still succeeds, with an empty map.
    QCOMPARE(levels, Levels());

    if (!folderAtStart)
        QVERIFY(QDir().mkpath(m_tree));
    addDevice(after);
    const QStringList parts = device(after);
    const QString name = parts.at(0);
    const double maximum = parts.at(2).toDouble();
    QTRY_VERIFY(!spy.isEmpty());
    const auto levelsNow = [] {
        Levels now;
        // A failed read becomes a map that can never match, so QTRY_COMPARE keeps retrying instead
        // of comparing an empty map.
        return createAbility()->getBrightness(now) == 0 ? now : Levels{{QStringLiteral("failed"), 0.0}};
    };
    // Heard when the folder came; its files may have come after that.
    QTRY_COMPARE(levelsNow(), (Levels{{name, parts.at(3).toDouble() / maximum}}));

    // The new device's level files are watched: a change by a hot key is heard.
    for (const int percent : {70, 20}) {
        spy.clear();
        QFile file(m_tree + QLatin1Char('/') + name + QStringLiteral("/brightness"));
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // For example, 70 % of 1000 writes 700, which reads back as 0.7.
        file.write(QByteArray::number(qRound(maximum * percent / 100)) + '\n');
        file.close();
        QTRY_VERIFY(!spy.isEmpty());
        QCOMPARE(levelsNow().value(name), percent / 100.0);
    }
}

QTEST_GUILESS_MAIN(SystemBacklightTest)
#include "tst_systembacklight.moc"
