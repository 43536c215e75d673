// SPDX-License-Identifier: MIT
#include "BusNames.h"
#include "PrivateSystemBus.h"
#include "ScopedAbility.h"
#include "SystemLogLines.h"

#include <QDBusMetaType>
#include <QDBusVariant>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>

#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace {

const QString &currentName = BusNames::currentPowerProfiles;
const QString &currentPath = BusNames::currentPowerProfilesPath;
const QString &olderName = BusNames::powerProfiles;
const QString &olderPath = BusNames::powerProfilesPath;
const QString powerSaver = QStringLiteral("power-saver");

} // namespace

// The system backend's power saver against power-profiles-daemon mocks,
// under the daemon's current bus name and the one older releases use.
class SystemPowerProfilesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    // QtTest calls cleanup after each function and each data row, so every row starts with no
    // daemon and no kept profile.
    void cleanup();

    void switching_data();
    void switching();
    void profileKeptAcrossProcesses_data();
    void profileKeptAcrossProcesses();
    void keptPathNotRegular_data();
    void keptPathNotRegular();
    void daemonAbsent();
    void refusedByTheDaemon_data();
    void refusedByTheDaemon();

private:
    // Starts the daemon under `name` with `profile` active; under the
    // current name it offers `offered` (the older name's template offers
    // power-saver, balanced and performance).
    void startDaemon(const QString &name, const QString &profile,
                     const QStringList &offered = {QStringLiteral("power-saver"), QStringLiteral("balanced"),
                                                   QStringLiteral("performance")});
    // Reads ActiveProfile from the running mock, at the path that fits m_name.
    QString activeProfile();

    PrivateSystemBus m_bus;
    std::unique_ptr<TestDaemon> m_daemon;
    // The bus name the daemon runs under. It is used to stop the daemon and to pick the object
    // path.
    QString m_name;
    // Becomes XDG_STATE_HOME, so the kept profile lands at vestra/power-profile-before-saver
    // inside it.
    QTemporaryDir m_state;
};

void SystemPowerProfilesTest::initTestCase()
{
    qputenv("VESTRA_ABILITY_BACKEND", "system");
    QVERIFY(m_state.isValid());
    // Set before any ability is created, so the backend keeps the profile inside m_state.
    qputenv("XDG_STATE_HOME", m_state.path().toUtf8());
    QVERIFY(m_bus.start());
    // Registers the list type so the Profiles property can be sent as an array of
    // string-to-variant maps.
    qDBusRegisterMetaType<QList<QVariantMap>>();
}

void SystemPowerProfilesTest::cleanup()
{
    m_bus.stopMock(m_daemon, m_name);
    const QString kept = m_state.filePath(QStringLiteral("vestra/power-profile-before-saver"));
    // keptPathNotRegular may leave a folder here, which QFile::remove does not take away. A FIFO
    // or device node does go with QFile::remove.
    if (QFileInfo(kept).isDir())
        QDir(kept).removeRecursively();
    QFile::remove(kept);
}

// Under the older name, the mock's power_profiles_daemon template is used and `offered` is
// ignored. Under the current name, a plain mock gets ActiveProfile and Profiles added as
// properties.
void SystemPowerProfilesTest::startDaemon(const QString &name, const QString &profile, const QStringList &offered)
{
    m_name = name;
    if (name == olderName) {
        m_daemon = m_bus.startMock(name, {QStringLiteral("--template"), QStringLiteral("power_profiles_daemon"),
                                          QStringLiteral("--parameters"),
                                          QStringLiteral("{\"ActiveProfile\": \"%1\"}").arg(profile)});
        QVERIFY(m_daemon);
        return;
    }
    // No template carries the current name: a plain mock with the property.
    m_daemon = m_bus.startMock(name, {name, currentPath, name});
    QVERIFY(m_daemon);
    const QDBusMessage added = m_bus.call(name, currentPath, BusNames::mockInterface,
                                          QStringLiteral("AddProperty"),
                                          {name, QStringLiteral("ActiveProfile"), QVariant::fromValue(QDBusVariant(profile))});
    QCOMPARE(added.type(), QDBusMessage::ReplyMessage);
    QList<QVariantMap> profiles;
    for (const QString &offer : offered)
        profiles.append({{QStringLiteral("Profile"), offer}, {QStringLiteral("Driver"), QStringLiteral("test")}});
    const QDBusMessage listed = m_bus.call(
        name, currentPath, BusNames::mockInterface, QStringLiteral("AddProperty"),
        {name, QStringLiteral("Profiles"), QVariant::fromValue(QDBusVariant(QVariant::fromValue(profiles)))});
    QCOMPARE(listed.type(), QDBusMessage::ReplyMessage);
}

QString SystemPowerProfilesTest::activeProfile()
{
    return m_bus.property(m_name, m_name == olderName ? olderPath : currentPath, m_name, QStringLiteral("ActiveProfile"))
        .toString();
}

// Step i switches to switches[i], must answer statuses[i], and must leave ActiveProfile at
// profiles[i].
void SystemPowerProfilesTest::switching_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QList<bool>>("switches");
    QTest::addColumn<QList<int>>("statuses");
    QTest::addColumn<QStringList>("profiles");

    QTest::newRow("on and off again") << olderName << "balanced" << QList<bool>{true, false} << QList<int>{0, 0}
                                      << QStringList{powerSaver, "balanced"};
    // Off returns to "performance", the profile active before saving began, not to balanced.
    QTest::newRow("off returns to the profile before") << olderName << "performance" << QList<bool>{true, false}
                                                       << QList<int>{0, 0} << QStringList{powerSaver, "performance"};
    QTest::newRow("current bus name") << currentName << "performance" << QList<bool>{true, false} << QList<int>{0, 0}
                                      << QStringList{powerSaver, "performance"};
    // Starting in power-saver, on answers -10605 and changes nothing. Off then goes to balanced,
    // since no earlier profile was kept.
    QTest::newRow("saving already: on is already on, off goes to balanced")
        << olderName << "power-saver" << QList<bool>{true, false} << QList<int>{-10605, 0}
        << QStringList{powerSaver, "balanced"};
    // Off while not saving answers -10606 and leaves "performance" active.
    QTest::newRow("off while not saving is already off") << currentName << "performance" << QList<bool>{false}
                                                         << QList<int>{-10606} << QStringList{"performance"};
}

void SystemPowerProfilesTest::switching()
{
    QFETCH(QString, name);
    QFETCH(QString, before);
    QFETCH(QList<bool>, switches);
    QFETCH(QList<int>, statuses);
    QFETCH(QStringList, profiles);
    startDaemon(name, before);

    // `enabled` starts as the opposite of the expected answer, so the compare shows the call wrote
    // it.
    bool enabled = before != powerSaver;
    QCOMPARE(createAbility()->getPowerSaverEnable(enabled), 0);
    QCOMPARE(enabled, before == powerSaver);
    // After each switch the profile is read from the daemon, and the backend's own answer must
    // agree with it.
    for (int step = 0; step < switches.size(); ++step) {
        QCOMPARE(createAbility()->switchPowerSaver(switches.at(step)), statuses.at(step));
        QCOMPARE(activeProfile(), profiles.at(step));
        QCOMPARE(createAbility()->getPowerSaverEnable(enabled), 0);
        QCOMPARE(enabled, profiles.at(step) == powerSaver);
    }
}

// `kept` is written to the state file first, and `before` is active when the daemon starts.
// `refused` marks the rows where the backend must warn and fall back to balanced.
void SystemPowerProfilesTest::profileKeptAcrossProcesses_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("offered");
    QTest::addColumn<QString>("kept");
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("after");
    QTest::addColumn<bool>("refused");

    const QStringList all{powerSaver, "balanced", "performance"};
    QTest::newRow("saver on: back to the kept profile")
        << olderName << all << "performance" << powerSaver << 0 << "performance" << false;
    // Not saving at the start, off answers -10606, and the kept profile is not applied.
    QTest::newRow("saver switched off elsewhere: left alone")
        << olderName << all << "performance" << "balanced" << -10606 << "balanced" << false;
    // With no state file, off from power-saver goes to balanced without a warning.
    QTest::newRow("nothing kept: balanced") << olderName << all << QString() << powerSaver << 0 << "balanced" << false;
    QTest::newRow("current bus name: back to the kept profile")
        << currentName << all << "performance" << powerSaver << 0 << "performance" << false;

    // The file is anyone's to write; the daemon gets only a name it lists.
    QTest::newRow("a profile the daemon does not offer: balanced")
        << olderName << all << "turbo" << powerSaver << 0 << "balanced" << true;
    // The file names "performance", but this daemon lists only power-saver and balanced.
    QTest::newRow("a profile this daemon no longer offers: balanced")
        << currentName << QStringList{powerSaver, "balanced"} << "performance" << powerSaver << 0 << "balanced" << true;
    // Two lines in the file are not one name, though each line alone would be.
    QTest::newRow("text that is no profile name: balanced")
        << olderName << all << "performance\nperformance" << powerSaver << 0 << "balanced" << true;
    // Names are compared with case, so "Performance" does not match "performance".
    QTest::newRow("a name that differs in case: balanced")
        << currentName << all << "Performance" << powerSaver << 0 << "balanced" << true;
}

// Another process (an earlier run of the host, or anyone who can write the
// file) switched the power saver on from `kept`; switching it off here
// returns to that profile when the daemon offers it.
void SystemPowerProfilesTest::profileKeptAcrossProcesses()
{
    QFETCH(QString, name);
    QFETCH(QStringList, offered);
    QFETCH(QString, kept);
    QFETCH(QString, before);
    QFETCH(int, status);
    QFETCH(QString, after);
    QFETCH(bool, refused);
    // An empty `kept` leaves no file at all. Otherwise the name is written with a trailing
    // newline, which the "saver on" rows show the backend accepts.
    if (!kept.isEmpty()) {
        QVERIFY(QDir().mkpath(m_state.filePath(QStringLiteral("vestra"))));
        QFile file(m_state.filePath(QStringLiteral("vestra/power-profile-before-saver")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(kept.toUtf8() + '\n');
    }
    startDaemon(name, before, offered);

    // ignoreMessage hides this warning and also fails the test if the warning does not appear.
    if (refused)
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression("^The profile kept before the power saver, .* is none "
                                                "power-profiles-daemon offers; going back to \"balanced\"$"));
    QCOMPARE(createAbility()->switchPowerSaver(false), status);
    QCOMPARE(activeProfile(), after);
}

void SystemPowerProfilesTest::keptPathNotRegular_data()
{
    // `type` is the kind of node made at the state path, and `reason` is the words the warnings
    // must end with for that kind.
    QTest::addColumn<mode_t>("type");
    QTest::addColumn<QString>("reason");

    QTest::newRow("FIFO") << mode_t(S_IFIFO) << "a FIFO";
    QTest::newRow("character device") << mode_t(S_IFCHR) << "a character device";
    QTest::newRow("folder") << mode_t(S_IFDIR) << "a folder";
}

// Where the profile is kept there is something else than a file: it is
// neither read (a FIFO would block the request) nor replaced nor removed;
// the power saver still switches, and off goes to balanced.
void SystemPowerProfilesTest::keptPathNotRegular()
{
    QFETCH(mode_t, type);
    QFETCH(QString, reason);

    QVERIFY(QDir().mkpath(m_state.filePath(QStringLiteral("vestra"))));
    const QString kept = m_state.filePath(QStringLiteral("vestra/power-profile-before-saver"));
    const QByteArray name = QFile::encodeName(kept);
    // A folder needs mkdir. A FIFO or character device is made with mknod, and only the device
    // gets a device number.
    const int made = type == S_IFDIR ? ::mkdir(name.constData(), 0755)
                                     : ::mknod(name.constData(), type | 0644, type == S_IFCHR ? makedev(1, 3) : 0);
    // Making a device node is commonly refused to unprivileged users, so the row is skipped rather
    // than failed.
    if (made != 0)
        QSKIP("cannot make this kind of file here");
    startDaemon(olderName, QStringLiteral("performance"));

    // Switching on warns that the profile will not be kept, yet still answers 0 and sets
    // power-saver.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Not keeping the profile before the power saver in .*: "
                                                          "not a regular file but " + reason));
    QCOMPARE(createAbility()->switchPowerSaver(true), 0);
    QCOMPARE(activeProfile(), powerSaver);
    // Switching off warns twice: that the kept profile cannot be read, and that none will be kept.
    // With nothing read, it goes to balanced.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Cannot read the profile before the power saver from .*"
                                                          "not a regular file but " + reason));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Not keeping the profile before the power saver in .*: "
                                                          "not a regular file but " + reason));
    QCOMPARE(createAbility()->switchPowerSaver(false), 0);
    QCOMPARE(activeProfile(), QStringLiteral("balanced"));

    // lstat, not stat, so the path's own node is checked. It must still be there and of the same
    // kind, neither replaced nor removed.
    struct stat info;
    QCOMPARE(::lstat(name.constData(), &info), 0);
    QCOMPARE(info.st_mode & S_IFMT, type);
}

void SystemPowerProfilesTest::daemonAbsent()
{
    bool enabled = true;
    // No daemon runs here, since cleanup stopped the last one. Both calls answer -10602, and
    // `enabled` keeps its value.
    QCOMPARE(createAbility()->getPowerSaverEnable(enabled), -10602);
    QCOMPARE(enabled, true);
    QCOMPARE(createAbility()->switchPowerSaver(true), -10602);
}

// `refusedWhat` is the part of the log line naming the refused access, such as "setting
// net.hadess.PowerProfiles.ActiveProfile".
void SystemPowerProfilesTest::refusedByTheDaemon_data()
{
    QTest::addColumn<QString>("method"); // of org.freedesktop.DBus.Properties that refuses
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("operation"); // 1 switches on, 0 off, -1 reads
    QTest::addColumn<QString>("refusedWhat");

    const QString activeProfile = QStringLiteral("net.hadess.PowerProfiles.ActiveProfile");
    QTest::newRow("switching on") << "Set" << "balanced" << 1 << "setting " + activeProfile;
    QTest::newRow("switching off") << "Set" << powerSaver << 0 << "setting " + activeProfile;
    QTest::newRow("reading") << "Get" << "balanced" << -1 << "reading " + activeProfile;
}

// Without polkit's consent the daemon answers AccessDenied: the request
// fails, and one line of the log names the refusal with the daemon's own
// error name and message.
void SystemPowerProfilesTest::refusedByTheDaemon()
{
    QFETCH(QString, method);
    QFETCH(QString, before);
    QFETCH(int, operation);
    QFETCH(QString, refusedWhat);
    startDaemon(olderName, before);
    // AddMethod replaces the Properties method `method` with one that raises AccessDenied. Set
    // takes (ssv) and returns nothing; Get takes (ss) and returns a variant.
    const QDBusMessage refusing = m_bus.call(
        olderName, olderPath, BusNames::mockInterface, QStringLiteral("AddMethod"),
        {BusNames::propertiesInterface, method, method == QLatin1String("Set") ? "ssv" : "ss",
         method == QLatin1String("Set") ? "" : "v",
         QStringLiteral("raise dbus.exceptions.DBusException('Not Authorized', "
                        "name='org.freedesktop.DBus.Error.AccessDenied')")});
    QCOMPARE(refusing.type(), QDBusMessage::ReplyMessage);

    // Declared outside the block, so the status can be checked after the log object is gone.
    int status = 0;
    {
        const SystemLogLines log;
        bool enabled = false;
        // An operation of -1 reads; 1 and 0 switch on and off.
        status = operation < 0 ? createAbility()->getPowerSaverEnable(enabled)
                               : createAbility()->switchPowerSaver(operation == 1);
        // Exactly one log line mentions AccessDenied, so the refusal is not logged twice.
        QCOMPARE(SystemLogLines::having({QStringLiteral("AccessDenied")}).size(), 1);
        // That one line must hold who refused what on which path, the daemon's error name and its
        // message.
        QCOMPARE(SystemLogLines::having({olderName + QStringLiteral(" refused ") + refusedWhat + " on " + olderPath,
                                   QStringLiteral("org.freedesktop.DBus.Error.AccessDenied"),
                                   QStringLiteral("Not Authorized")})
                     .size(),
                 1);
    }
    // A refusal answers the generic -1, not the -10602 of an absent daemon.
    QCOMPARE(status, -1);
    // A refused Set leaves the profile as it was. A refused Get changes nothing, so there is
    // nothing to check.
    if (method == QLatin1String("Set"))
        QCOMPARE(activeProfile(), before);
}

QTEST_GUILESS_MAIN(SystemPowerProfilesTest)
#include "tst_systempowerprofiles.moc"
