#include "ScopedAbility.h"
#include "TestDaemon.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <memory>

// GLib names a member "signals", Xlib defines names Qt uses: both come last.
#include <gio/gio.h>
#include <X11/XKBlib.h>
#include <X11/Xlib.h>

using Operation = std::function<int(ControlCenterAbility &)>;
using TextOperation = std::function<QString(ControlCenterAbility &)>;
Q_DECLARE_METATYPE(Operation)
Q_DECLARE_METATYPE(TextOperation)

namespace {

const QString gnomeSettings = QStringLiteral("gnome-control-center");
const QString kdeSettings = QStringLiteral("systemsettings");

QString shellOutput(const QString &command)
{
    QProcess shell;
    shell.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), command});
    shell.waitForFinished(10000);
    return QString::fromUtf8(shell.readAllStandardOutput()).trimmed();
}

// Turns the number on standard input into a size with one decimal, counting
// 1024 to the next unit.
const QString formatSize = QStringLiteral(
    " | awk '{ s = $1; split(\"bytes kB MB GB TB PB\", u, \" \"); i = 1;"
    " while (s >= 1024 && i < 6) { s /= 1024; i++ } printf \"%.1f %s\", s, u[i] }'");

bool naturalScroll(const char *schemaId)
{
    GSettings *settings = g_settings_new(schemaId);
    const bool value = g_settings_get_boolean(settings, "natural-scroll");
    g_object_unref(settings);
    return value;
}

} // namespace

// The system backend's desktop operations: caps lock on a real X server,
// natural scrolling in GSettings, the settings application and the system
// information, each checked independently of the backend.
class SystemDesktopTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void capsLock_data();
    void capsLock();
    void naturalScrolling_data();
    void naturalScrolling();
    void settingsApplication_data();
    void settingsApplication();
    void everyConfiguredPageOpens_data();
    void everyConfiguredPageOpens();
    void systemInformation_data();
    void systemInformation();

private:
    void installSettingsApplications(const QStringList &names);
    QString recordOf(const QString &name) const;
    // The arguments the stand-in application `name` was started with, or
    // null when it was not started.
    std::unique_ptr<QStringList> recordedArguments(const QString &name) const;
    bool capsLocked();

    std::unique_ptr<TestDaemon> m_xServer;
    QString m_display;
    QByteArray m_path;
    QTemporaryDir m_applications;
    QTemporaryDir m_records;
};

void SystemDesktopTest::initTestCase()
{
    qputenv("VESTRA_ABILITY_BACKEND", "system");
    qputenv("GSETTINGS_BACKEND", "memory");
    QVERIFY(m_applications.isValid() && m_records.isValid());
    m_path = qgetenv("PATH");

    m_xServer = std::make_unique<TestDaemon>(
        QStringLiteral("Xvfb"), QStringList{QStringLiteral("-displayfd"), QStringLiteral("1"),
                                            QStringLiteral("-nolisten"), QStringLiteral("tcp"), QStringLiteral("-noreset"),
                                            QStringLiteral("-screen"), QStringLiteral("0"), QStringLiteral("320x240x24")});
    QVERIFY(m_xServer->start());
    const QByteArray number = m_xServer->readLine(10000);
    QVERIFY2(!number.isEmpty(), m_xServer->errorOutput().constData());
    m_display = QStringLiteral(":") + QString::fromLatin1(number);
}

void SystemDesktopTest::cleanupTestCase()
{
    m_xServer.reset();
}

void SystemDesktopTest::cleanup()
{
    qputenv("PATH", m_path);
}

bool SystemDesktopTest::capsLocked()
{
    Display *display = XOpenDisplay(m_display.toLatin1().constData());
    if (!display)
        return false;
    XkbStateRec state{};
    XkbGetState(display, XkbUseCoreKbd, &state);
    XCloseDisplay(display);
    return state.locked_mods & LockMask;
}

void SystemDesktopTest::capsLock_data()
{
    QTest::addColumn<QString>("display");
    QTest::addColumn<bool>("lock");
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("locked");

    QTest::newRow("locked") << QStringLiteral("test") << true << 0 << true;
    QTest::newRow("locked again") << QStringLiteral("test") << true << 0 << true;
    QTest::newRow("unlocked") << QStringLiteral("test") << false << 0 << false;
    QTest::newRow("no display") << QString() << true << -2 << false;
    QTest::newRow("display that does not answer") << QStringLiteral(":97") << true << -2 << false;
}

void SystemDesktopTest::capsLock()
{
    QFETCH(QString, display);
    QFETCH(bool, lock);
    QFETCH(int, status);
    QFETCH(bool, locked);
    if (display.isNull())
        qunsetenv("DISPLAY");
    else
        qputenv("DISPLAY", (display == QLatin1String("test") ? m_display : display).toLatin1());

    QCOMPARE(createAbility()->switchCapsLocker(lock), status);
    QCOMPARE(capsLocked(), locked);
}

void SystemDesktopTest::naturalScrolling_data()
{
    QTest::addColumn<bool>("enable");

    QTest::newRow("on") << true;
    QTest::newRow("off") << false;
    QTest::newRow("on again") << true;
}

void SystemDesktopTest::naturalScrolling()
{
    QFETCH(bool, enable);
    QCOMPARE(createAbility()->switchNaturalRolling(enable), 0);
    QCOMPARE(naturalScroll("org.gnome.desktop.peripherals.touchpad"), enable);
    QCOMPARE(naturalScroll("org.gnome.desktop.peripherals.mouse"), enable);
}

void SystemDesktopTest::installSettingsApplications(const QStringList &names)
{
    QDir directory(m_applications.path());
    for (const QString &entry : directory.entryList(QDir::Files))
        QVERIFY(directory.remove(entry));
    QDir records(m_records.path());
    for (const QString &entry : records.entryList(QDir::Files))
        QVERIFY(records.remove(entry));
    for (const QString &name : names) {
        // Records its arguments, one a line, written whole at once.
        const QString record = m_records.filePath(name);
        QFile script(directory.filePath(name));
        QVERIFY(script.open(QIODevice::WriteOnly));
        script.write(QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$@\" > '%1.part'\n/bin/mv '%1.part' '%1'\n")
                         .arg(record)
                         .toUtf8());
        script.close();
        QVERIFY(script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    }
    qputenv("PATH", m_applications.path().toUtf8());
}

QString SystemDesktopTest::recordOf(const QString &name) const
{
    return m_records.filePath(name);
}

std::unique_ptr<QStringList> SystemDesktopTest::recordedArguments(const QString &name) const
{
    QFile file(recordOf(name));
    if (!file.open(QIODevice::ReadOnly))
        return nullptr;
    QStringList arguments = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    arguments.removeLast(); // after the last line break
    if (arguments == QStringList{QString()}) // printf prints one empty line without arguments
        arguments.clear();
    return std::make_unique<QStringList>(arguments);
}

void SystemDesktopTest::settingsApplication_data()
{
    QTest::addColumn<QStringList>("installed");
    QTest::addColumn<QString>("desktop");
    QTest::addColumn<Operation>("operation");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("started");
    QTest::addColumn<QStringList>("arguments");

    const auto show = Operation([](ControlCenterAbility &a) { return a.show(); });
    const auto module = [](const QString &name) {
        return Operation([name](ControlCenterAbility &a) { return a.showModule(name); });
    };
    const auto page = [](const QString &name, const QString &page) {
        return Operation([name, page](ControlCenterAbility &a) { return a.showModulePage(name, page); });
    };
    const QStringList gnome{gnomeSettings};
    const QStringList both{gnomeSettings, kdeSettings};

    QTest::newRow("whole application") << gnome << "GNOME" << show << 0 << gnomeSettings << QStringList();
    QTest::newRow("module") << gnome << "GNOME" << module("bluetooth") << 0 << gnomeSettings << QStringList{"bluetooth"};
    QTest::newRow("page with a panel of its own") << gnome << "GNOME" << page("network", "wifi") << 0 << gnomeSettings
                                                  << QStringList{"wifi"};
    QTest::newRow("page without one opens its module") << gnome << "GNOME" << page("sound", "input") << 0
                                                       << gnomeSettings << QStringList{"sound"};
    QTest::newRow("unknown module") << gnome << "GNOME" << module("teleporter") << -10610 << QString() << QStringList();
    QTest::newRow("unknown module with a known page") << gnome << "GNOME" << page("teleporter", "wifi") << -10610
                                                      << QString() << QStringList();
    QTest::newRow("names are keys, never arguments") << gnome << "GNOME" << module("sound; touch x") << -10610
                                                     << QString() << QStringList();
    QTest::newRow("empty module") << gnome << "GNOME" << module(QString()) << -10610 << QString() << QStringList();
    QTest::newRow("desktop's own application first") << both << "KDE" << page("mouse", "touchpad") << 0 << kdeSettings
                                                     << QStringList{"kcm_touchpad"};
    QTest::newRow("desktop list with several names") << both << "ubuntu:GNOME" << module("display") << 0 << gnomeSettings
                                                     << QStringList{"display"};
    QTest::newRow("other desktop: first in the table") << both << "XFCE" << module("power") << 0 << gnomeSettings
                                                       << QStringList{"power"};
    QTest::newRow("only the other desktop's application") << QStringList{kdeSettings} << "GNOME" << module("sound")
                                                          << 0 << kdeSettings << QStringList{"kcm_pulseaudio"};
    QTest::newRow("no settings application") << QStringList() << "GNOME" << show << -10612 << QString() << QStringList();
    QTest::newRow("no settings application for a module") << QStringList() << "GNOME" << module("teleporter") << -10612
                                                          << QString() << QStringList();
}

void SystemDesktopTest::settingsApplication()
{
    QFETCH(QStringList, installed);
    QFETCH(QString, desktop);
    QFETCH(Operation, operation);
    QFETCH(int, status);
    QFETCH(QString, started);
    QFETCH(QStringList, arguments);
    installSettingsApplications(installed);
    qputenv("XDG_CURRENT_DESKTOP", desktop.toUtf8());

    QCOMPARE(operation(*createAbility()), status);
    if (!started.isEmpty())
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(recordOf(started)), 10000);
    for (const QString &name : installed) {
        const std::unique_ptr<QStringList> recorded = recordedArguments(name);
        if (name != started) {
            QVERIFY2(!recorded, qPrintable(name));
            continue;
        }
        QVERIFY(recorded);
        QCOMPARE(*recorded, arguments);
    }
}

void SystemDesktopTest::everyConfiguredPageOpens_data()
{
    QTest::addColumn<QString>("target");

    QFile file(QStringLiteral(CC_CONFIG_FILE));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QJsonObject mapping = QJsonDocument::fromJson(file.readAll())
                                    .object()
                                    .value(QStringLiteral("controlCenter"))
                                    .toObject()
                                    .value(QStringLiteral("ModulePageMapping"))
                                    .toObject();
    QVERIFY(!mapping.isEmpty());
    for (auto it = mapping.begin(); it != mapping.end(); ++it)
        QTest::newRow(qPrintable(it.key())) << it.value().toString();
}

// Every module and page the shipped configuration names opens in GNOME
// Settings.
void SystemDesktopTest::everyConfiguredPageOpens()
{
    QFETCH(QString, target);
    installSettingsApplications({gnomeSettings});
    const QStringList parts = target.split(QLatin1Char('|'));
    const ScopedAbility ability = createAbility();
    QCOMPARE(parts.size() == 1 ? ability->showModule(parts.at(0)) : ability->showModulePage(parts.at(0), parts.at(1)), 0);
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(recordOf(gnomeSettings)), 10000);
    const std::unique_ptr<QStringList> recorded = recordedArguments(gnomeSettings);
    QVERIFY(recorded);
    QCOMPARE(recorded->size(), 1);
}

void SystemDesktopTest::systemInformation_data()
{
    QTest::addColumn<TextOperation>("operation");
    QTest::addColumn<QString>("oracle");

    QTest::newRow("kernel") << TextOperation([](ControlCenterAbility &a) { return a.getKernelVersion(); })
                            << QStringLiteral("uname -r");
    QTest::newRow("system version") << TextOperation([](ControlCenterAbility &a) { return a.getSystemVersion(); })
                                    << QStringLiteral(". /etc/os-release && printf %s \"$PRETTY_NAME\"");
    QTest::newRow("system type") << TextOperation([](ControlCenterAbility &a) { return a.getSystemType(); })
                                 << QStringLiteral("printf %s位 $(getconf LONG_BIT)");
    QTest::newRow("memory") << TextOperation([](ControlCenterAbility &a) { return a.getRAM(); })
                            << QStringLiteral("awk '/^MemTotal:/ { print $2 * 1024 }' /proc/meminfo") + formatSize;
    QTest::newRow("disk") << TextOperation([](ControlCenterAbility &a) { return a.getDisk(); })
                          << QStringLiteral("df -B1 --output=size / | tail -n 1") + formatSize;
    QTest::newRow("processor") << TextOperation([](ControlCenterAbility &a) { return a.getCPU(); })
                               << QStringLiteral("printf '%s × %s' \"$(lscpu | sed -n 's/^Model name: *//p' | head -n 1)\""
                                                 " $(grep -c ^processor /proc/cpuinfo)");
    QTest::newRow("graphics card") << TextOperation([](ControlCenterAbility &a) { return a.getGraphicsCard(); })
                                   << QString();
    QTest::newRow("network card") << TextOperation([](ControlCenterAbility &a) { return a.getNetworkCard(); })
                                  << QString();
}

void SystemDesktopTest::systemInformation()
{
    QFETCH(TextOperation, operation);
    QFETCH(QString, oracle);
    const QString expected = oracle.isEmpty() ? QString() : shellOutput(oracle).simplified();
    if (!oracle.isEmpty())
        QVERIFY(!expected.isEmpty());
    QCOMPARE(operation(*createAbility()), expected);
}

QTEST_GUILESS_MAIN(SystemDesktopTest)
#include "tst_systemdesktop.moc"
