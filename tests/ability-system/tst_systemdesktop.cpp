// SPDX-License-Identifier: MIT
#include "BusNames.h"
#include "PrivateSystemBus.h"
#include "ProgramRun.h"
#include "ScopedAbility.h"
#include "TestDaemon.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <functional>
#include <memory>

#include <sys/stat.h>
#include <unistd.h>

// GLib names a member "signals", Xlib defines names Qt uses: both come last.
#include <gio/gio.h>
#include <X11/XKBlib.h>
#include <X11/Xlib.h>

using Operation = std::function<int(ControlCenterAbility &)>;
using TextOperation = std::function<QString(ControlCenterAbility &)>;
// Registering the two std::function types lets data rows carry the call to make, so one test
// function can drive show, showModule and showModulePage from its rows.
Q_DECLARE_METATYPE(Operation)
Q_DECLARE_METATYPE(TextOperation)

using namespace BusNames;

namespace {

// Program names looked up on PATH: installSettingsApplications writes a recording script under
// each name, and recordOf keys each record by the same name.
const QString gnomeSettings = QStringLiteral("gnome-control-center");
const QString kdeSettings = QStringLiteral("systemsettings");

// The files a desktop's packages install that tell its settings pages, as
// listed in desktops/NAME.txt: one path a line as the package has it
// (usr/share/applications/..., usr/lib/.../qt6/plugins/...), # for comments.
QStringList desktopFiles(const QString &name)
{
    // DESKTOP_LISTS is a folder fixed at build time. A list that cannot be opened gives an empty
    // list, which everyConfiguredPageOnEachDesktop_data rejects for its installation.
    QFile list(QStringLiteral(DESKTOP_LISTS "/") + name + QStringLiteral(".txt"));
    if (!list.open(QIODevice::ReadOnly))
        return {};
    QStringList files;
    // Splitting on '\n' leaves an empty piece after the final line break; trimming and the empty
    // check drop it along with blank lines and lines holding only spaces.
    for (const QString &line : QString::fromUtf8(list.readAll()).split(QLatin1Char('\n'))) {
        const QString file = line.trimmed();
        if (!file.isEmpty() && !file.startsWith(QLatin1Char('#')))
            files << file;
    }
    return files;
}

// The files under `from` alone, moved under `to`.
QStringList moved(const QStringList &files, const QString &from, const QString &to)
{
    // Example: moved({"usr/lib/x86_64-linux-gnu/qt5/plugins/a.so",
    // "usr/share/applications/b.desktop"}, debianQt5, "usr/lib/qt/") gives
    // {"usr/lib/qt/plugins/a.so"}. With `from` equal to `to` it only filters, keeping the files
    // under that prefix unchanged.
    QStringList result;
    for (const QString &file : files) {
        if (file.startsWith(from))
            result << to + file.mid(from.size());
    }
    return result;
}

// Example: gnomePanelFiles({"network"}) gives {"applications/gnome-network-panel.desktop"}.
// installSettingsApplications puts a path with no usr/ or plugins/ prefix under the data folder,
// so the entry lands in XDG_DATA_DIRS/applications.
QStringList gnomePanelFiles(const QStringList &panels)
{
    QStringList files;
    for (const QString &panel : panels)
        files << QStringLiteral("applications/gnome-") + panel + QStringLiteral("-panel.desktop");
    return files;
}

// Interface of the device objects the KWin mock exposes; naturalScrollingOnKWin reads each
// device's naturalScroll property through it.
const QString kwinDevice = QStringLiteral("org.kde.KWin.InputDevice");

// Runs the command through /bin/sh -c and waits at most 10 seconds. Only standard output is
// returned, with surrounding whitespace trimmed; anything on standard error is dropped.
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

// Reads the key through a new GSettings object each time. With GSETTINGS_BACKEND set to memory in
// initTestCase, values live in this process's memory and never reach the user's settings.
bool naturalScroll(const char *schemaId)
{
    GSettings *settings = g_settings_new(schemaId);
    const bool value = g_settings_get_boolean(settings, "natural-scroll");
    g_object_unref(settings);
    return value;
}

// Used before each row to set the starting value. With the memory backend a value persists from
// one row to the next, so every row must write both keys itself.
void setNaturalScroll(const char *schemaId, bool value)
{
    GSettings *settings = g_settings_new(schemaId);
    g_settings_set_boolean(settings, "natural-scroll", value);
    g_object_unref(settings);
}

// Example: "event5" gives "/org/kde/KWin/InputDevice/event5", the object the mock makes for that
// key of the devices JSON.
QString kwinDevicePath(const QString &name)
{
    return QStringLiteral("/org/kde/KWin/InputDevice/") + name;
}

} // namespace

// The system backend's desktop operations: caps lock on a real X server,
// natural scrolling in GSettings, the settings application and the system
// information, each checked independently of the backend.
class SystemDesktopTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Sets up, once for all tests, the environment every ability is created with, the private
    // session bus and the X server.
    void initTestCase();
    void cleanupTestCase();
    // Qt runs this after every test function call, including each data row, so environment one row
    // changes never reaches the next.
    void cleanup();

    void capsLock_data();
    void capsLock();
    void naturalScrolling_data();
    void naturalScrolling();
    void naturalScrollingOnKWin_data();
    void naturalScrollingOnKWin();
    void settingsApplication_data();
    void settingsApplication();
    void everyConfiguredPageOnEachDesktop_data();
    void everyConfiguredPageOnEachDesktop();
    void applicationFailingAtOnce_data();
    void applicationFailingAtOnce();
    void applicationDetached();
    void hostOutputEndsWhileTheApplicationRuns();
    void hostPlatformNotHandedOn();
    void systemInformation_data();
    void systemInformation();

private:
    // Resets every folder and writes a recording script for each name, so state from an earlier
    // row never counts. It must run before installBehaviour, which rewrites one of these scripts.
    void installSettingsApplications(const QStringList &names, const QStringList &dataFiles = {});
    // Replaces the stand-in `name` with a script that records its arguments
    // like the others, then runs `behaviour`, then leaves the file
    // `name`.ended beside its record.
    void installBehaviour(const QString &name, const QString &behaviour);
    // Path in the records folder that a script named `name` writes. The GNOME Settings bus mock
    // writes there too, under its bus name.
    QString recordOf(const QString &name) const;
    // The arguments the stand-in application `name` was started with, or
    // null when it was not started.
    std::unique_ptr<QStringList> recordedArguments(const QString &name) const;
    // Reads the lock from the test's own X server whatever DISPLAY says, so rows that point
    // DISPLAY elsewhere still prove the lock was left alone.
    bool capsLocked();

    // Xvfb, started in initTestCase and released in cleanupTestCase.
    std::unique_ptr<TestDaemon> m_xServer;
    // ":" followed by the display number Xvfb reported; capsLock uses it for rows whose display is
    // "test".
    QString m_display;
    // PATH as it was at start. installSettingsApplications replaces PATH, and cleanup puts this
    // value back.
    QByteArray m_path;
    // Holds the recording scripts; after installSettingsApplications it is the whole of PATH.
    QTemporaryDir m_applications;
    // One file per started program holding its arguments, plus its .part and .ended files and the
    // files individual tests write.
    QTemporaryDir m_records;
    // Becomes XDG_DATA_DIRS, with its "home" subfolder as XDG_DATA_HOME. Panel and module entries
    // are written here.
    QTemporaryDir m_data;
    // Becomes QT_PLUGIN_PATH, where entries prefixed "plugins/" are written.
    QTemporaryDir m_plugins;
    QTemporaryDir m_system; // stands for /, of which usr/lib64 and usr/lib count
    // The KWin and GNOME Settings mocks run on this bus, so nothing on the user's session bus
    // takes part.
    PrivateSystemBus m_sessionBus{PrivateSystemBus::Kind::Session};
};

void SystemDesktopTest::initTestCase()
{
    // Set before the first createAbility; every ability the tests create reads the same
    // environment.
    qputenv("VESTRA_ABILITY_BACKEND", "system");
    // The memory backend keeps GSettings writes inside this process, leaving the machine's
    // settings untouched.
    qputenv("GSETTINGS_BACKEND", "memory");
    QVERIFY(m_applications.isValid() && m_records.isValid() && m_data.isValid() && m_plugins.isValid()
            && m_system.isValid());
    // Saved before installSettingsApplications narrows PATH to the scripts' folder.
    m_path = qgetenv("PATH");
    // KWin stands on a session bus of the test's own; the user's data
    // folders play no part.
    QVERIFY(m_sessionBus.start());
    // GSettings finds its schemas where the data folders were.
    const QString dataDirs = qEnvironmentVariable("XDG_DATA_DIRS", QStringLiteral("/usr/local/share:/usr/share"));
    // This must run before XDG_DATA_DIRS is replaced below, while the real data folders are still
    // named. The first folder with a compiled schema file wins, because a non-empty
    // GSETTINGS_SCHEMA_DIR stops later matches; a value the caller already set is kept. Example:
    // with the default "/usr/local/share:/usr/share", /usr/share's schemas are used when
    // /usr/local has none.
    for (const QString &directory : dataDirs.split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
        const QString schemas = directory + QStringLiteral("/glib-2.0/schemas");
        if (qEnvironmentVariableIsEmpty("GSETTINGS_SCHEMA_DIR") && QFile::exists(schemas + QStringLiteral("/gschemas.compiled")))
            qputenv("GSETTINGS_SCHEMA_DIR", schemas.toUtf8());
    }
    // The folder does not exist until something makes it, so no user entries can count.
    qputenv("XDG_DATA_HOME", m_data.filePath(QStringLiteral("home")).toUtf8());
    qputenv("XDG_DATA_DIRS", m_data.path().toUtf8());
    qputenv("QT_PLUGIN_PATH", m_plugins.path().toUtf8());
    // lib64 is searched before lib. installSettingsApplications writes usr/... paths under the
    // same tree, so a plug-in at "usr/lib/qt/..." or "usr/lib64/qt6/..." is found here.
    qputenv("VESTRA_ABILITY_LIBRARY_DIRS",
            (m_system.filePath(QStringLiteral("usr/lib64")) + QLatin1Char(':') + m_system.filePath(QStringLiteral("usr/lib")))
                .toUtf8());

    // With -displayfd 1, Xvfb picks a free display and writes its number on standard output.
    // -noreset keeps the keyboard state when the last client leaves; capsLocked connects and
    // disconnects on every check, and the capsLock rows carry the lock from one row to the next.
    m_xServer = std::make_unique<TestDaemon>(
        QStringLiteral("Xvfb"), QStringList{QStringLiteral("-displayfd"), QStringLiteral("1"),
                                            QStringLiteral("-nolisten"), QStringLiteral("tcp"), QStringLiteral("-noreset"),
                                            QStringLiteral("-screen"), QStringLiteral("0"), QStringLiteral("320x240x24")});
    QVERIFY(m_xServer->start());
    // Waits up to 10 seconds for the number. If nothing arrives, the server's error output is
    // shown in the failure.
    const QByteArray number = m_xServer->readLine(10000);
    QVERIFY2(!number.isEmpty(), m_xServer->errorOutput().constData());
    m_display = QStringLiteral(":") + QString::fromLatin1(number);
}

void SystemDesktopTest::cleanupTestCase()
{
    // Ends the X server after the last test.
    m_xServer.reset();
}

void SystemDesktopTest::cleanup()
{
    // QT_PLUGIN_PATH is set again because everyConfiguredPageOnEachDesktop unsets it. DISPLAY is
    // not restored; capsLock sets or unsets it on every row.
    qputenv("PATH", m_path);
    qunsetenv("XDG_SESSION_TYPE");
    qunsetenv("WAYLAND_DISPLAY");
    qunsetenv("XDG_CURRENT_DESKTOP");
    qputenv("QT_PLUGIN_PATH", m_plugins.path().toUtf8());
}

// Returns false when the display cannot be opened, the same answer as "not locked".
bool SystemDesktopTest::capsLocked()
{
    Display *display = XOpenDisplay(m_display.toLatin1().constData());
    if (!display)
        return false;
    // Zero-initialised, so if the query fills nothing the Lock bit reads as clear.
    XkbStateRec state{};
    XkbGetState(display, XkbUseCoreKbd, &state);
    XCloseDisplay(display);
    // True when the Lock modifier is among the locked ones, which is how caps lock appears in XKB
    // state.
    return state.locked_mods & LockMask;
}

void SystemDesktopTest::capsLock_data()
{
    QTest::addColumn<QString>("display");
    QTest::addColumn<QByteArray>("sessionType");
    QTest::addColumn<QByteArray>("waylandDisplay");
    QTest::addColumn<bool>("lock");
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("locked");

    // "test" is a marker that capsLock replaces with the real display; a null QString makes
    // capsLock unset DISPLAY.
    const QString test = QStringLiteral("test");
    // A null value leaves the variable unset, as cleanup left it.
    const QByteArray none;
    // In order: each row starts from the state the row before left.
    QTest::newRow("locked") << test << QByteArray("x11") << none << true << 0 << true;
    // Follows the row before: the lock is already on, so the row expects a nonzero status and the
    // lock stays on.
    QTest::newRow("locked again: already on") << test << none << none << true << -10605 << true;
    // Both Wayland rows start locked and must leave the lock on while returning the same status as
    // each other.
    QTest::newRow("Wayland session: the X display is Xwayland's, left alone")
        << test << QByteArray("wayland") << none << false << -10602 << true;
    QTest::newRow("Wayland display beside the X display") << test << none << QByteArray("wayland-0") << false
                                                          << -10602 << true;
    // Only this row turns the lock off; the rows after it start unlocked and must keep it so.
    QTest::newRow("unlocked") << test << none << none << false << 0 << false;
    QTest::newRow("unlocked again: already off") << test << none << none << false << -10606 << false;
    QTest::newRow("Wayland display without an X display") << QString() << none << QByteArray("wayland-0") << true
                                                           << -10602 << false;
    QTest::newRow("no display") << QString() << none << none << true << -2 << false;
    // A display number no server answers, so opening the display cannot succeed.
    QTest::newRow("display that does not answer") << QStringLiteral(":97") << none << none << true << -2 << false;
}

void SystemDesktopTest::capsLock()
{
    QFETCH(QString, display);
    QFETCH(QByteArray, sessionType);
    QFETCH(QByteArray, waylandDisplay);
    QFETCH(bool, lock);
    QFETCH(int, status);
    QFETCH(bool, locked);
    // Decides what the backend sees as DISPLAY; capsLocked ignores this and always reads the test
    // server.
    if (display.isNull())
        qunsetenv("DISPLAY");
    else
        qputenv("DISPLAY", (display == QLatin1String("test") ? m_display : display).toLatin1());
    // Only set when the row names one; cleanup unsets both variables after each row.
    if (!sessionType.isNull())
        qputenv("XDG_SESSION_TYPE", sessionType);
    if (!waylandDisplay.isNull())
        qputenv("WAYLAND_DISPLAY", waylandDisplay);

    // Each row gets a new ability, so no state from an earlier row is kept in the backend.
    QCOMPARE(createAbility()->switchCapsLocker(lock), status);
    QCOMPARE(capsLocked(), locked);
}

void SystemDesktopTest::naturalScrolling_data()
{
    QTest::addColumn<QByteArray>("desktop");
    QTest::addColumn<bool>("touchpadBefore");
    QTest::addColumn<bool>("mouseBefore");
    QTest::addColumn<bool>("enable");
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("touchpadAfter");
    QTest::addColumn<bool>("mouseAfter");

    // The "before" values are written before the call; "on where only the mouse was on" checks
    // that a partly set state is not taken as already on.
    QTest::newRow("GNOME: on") << QByteArray("GNOME") << false << false << true << 0 << true << true;
    QTest::newRow("GNOME: off") << QByteArray("GNOME") << true << true << false << 0 << false << false;
    QTest::newRow("GNOME: on where only the mouse was on")
        << QByteArray("GNOME") << false << true << true << 0 << true << true;
    QTest::newRow("GNOME: already on") << QByteArray("GNOME") << true << true << true << -10605 << true << true;
    // A colon-separated XDG_CURRENT_DESKTOP list is expected to count as GNOME when it contains
    // GNOME.
    QTest::newRow("GNOME: already off") << QByteArray("ubuntu:GNOME") << false << false << false << -10606 << false
                                        << false;
    // The GNOME keys are GNOME's alone: elsewhere writing them changes nothing.
    QTest::newRow("KDE without KWin's devices") << QByteArray("KDE") << false << false << true << -10602 << false
                                                << false;
    QTest::newRow("another desktop") << QByteArray("XFCE") << false << false << true << -10602 << false << false;
    // XDG_CURRENT_DESKTOP stays unset here; no KWin mock runs in this test, so this row and the
    // KDE one expect the same status as XFCE.
    QTest::newRow("no desktop named") << QByteArray() << false << false << true << -10602 << false << false;
}

void SystemDesktopTest::naturalScrolling()
{
    QFETCH(QByteArray, desktop);
    QFETCH(bool, touchpadBefore);
    QFETCH(bool, mouseBefore);
    QFETCH(bool, enable);
    QFETCH(int, status);
    QFETCH(bool, touchpadAfter);
    QFETCH(bool, mouseAfter);
    // A null desktop leaves the variable unset, as cleanup left it.
    if (!desktop.isNull())
        qputenv("XDG_CURRENT_DESKTOP", desktop);
    // Both keys are set afresh each row because the memory backend keeps the previous row's
    // values.
    setNaturalScroll("org.gnome.desktop.peripherals.touchpad", touchpadBefore);
    setNaturalScroll("org.gnome.desktop.peripherals.mouse", mouseBefore);

    // The keys are read back after the call; the rows that expect a nonzero status require them
    // unchanged.
    QCOMPARE(createAbility()->switchNaturalRolling(enable), status);
    QCOMPARE(naturalScroll("org.gnome.desktop.peripherals.touchpad"), touchpadAfter);
    QCOMPARE(naturalScroll("org.gnome.desktop.peripherals.mouse"), mouseAfter);
}

void SystemDesktopTest::naturalScrollingOnKWin_data()
{
    QTest::addColumn<QByteArray>("desktop");
    QTest::addColumn<QString>("devices");
    QTest::addColumn<bool>("enable");
    QTest::addColumn<int>("status");
    QTest::addColumn<QMap<QString, bool>>("after");

    // A touchpad, a mouse, a keyboard and a pointer that cannot scroll the
    // other way; the last two are never touched.
    const auto devices = [](bool touchpad, bool mouse) {
        // %1 and %2 become the JSON literals true or false. The mock receives the whole text as
        // its parameters and makes one device object per key under "devices".
        return QStringLiteral(R"({"devices": {)"
                              R"("event5": {"pointer": true, "touchpad": true, "supportsNaturalScroll": true, "naturalScroll": %1},)"
                              R"("event7": {"pointer": true, "touchpad": false, "supportsNaturalScroll": true, "naturalScroll": %2},)"
                              R"("event2": {"pointer": false, "touchpad": false, "supportsNaturalScroll": false, "naturalScroll": false},)"
                              R"("event9": {"pointer": true, "touchpad": false, "supportsNaturalScroll": false, "naturalScroll": false}}})")
            .arg(touchpad ? QStringLiteral("true") : QStringLiteral("false"),
                 mouse ? QStringLiteral("true") : QStringLiteral("false"));
    };
    using State = QMap<QString, bool>;
    // The expected naturalScroll of each device after the call; event2 and event9 are false in
    // every row whatever is asked.
    const auto state = [](bool touchpad, bool mouse) {
        return State{{"event5", touchpad}, {"event7", mouse}, {"event2", false}, {"event9", false}};
    };
    QTest::newRow("Plasma: touchpad and mouse on") << QByteArray("KDE") << devices(false, false) << true << 0
                                                   << state(true, true);
    QTest::newRow("Plasma: off") << QByteArray("KDE") << devices(true, true) << false << 0 << state(false, false);
    QTest::newRow("Plasma: on where the touchpad was on") << QByteArray("KDE") << devices(true, false) << true << 0
                                                          << state(true, true);
    QTest::newRow("Plasma: already on") << QByteArray("KDE") << devices(true, true) << true << -10605
                                        << state(true, true);
    QTest::newRow("Plasma: already off") << QByteArray("KDE") << devices(false, false) << false << -10606
                                         << state(false, false);
    // With no desktop named, the KWin mock being on the bus is expected to be enough.
    QTest::newRow("no desktop named, KWin there") << QByteArray() << devices(false, false) << true << 0
                                                  << state(true, true);
    // The only device is not a pointer and cannot scroll the other way, so the row expects a
    // nonzero status and the device stays false.
    QTest::newRow("Plasma without a pointer that supports it")
        << QByteArray("KDE")
        << QStringLiteral(R"({"devices": {"event2": {"pointer": false, "touchpad": false, "supportsNaturalScroll": false, "naturalScroll": false}}})")
        << true << -10602 << State{{"event2", false}};
}

void SystemDesktopTest::naturalScrollingOnKWin()
{
    QFETCH(QByteArray, desktop);
    QFETCH(QString, devices);
    QFETCH(bool, enable);
    QFETCH(int, status);
    using State = QMap<QString, bool>;
    QFETCH(State, after);
    if (!desktop.isNull())
        qputenv("XDG_CURRENT_DESKTOP", desktop);
    // kwin is the bus name from BusNames and KWIN_TEMPLATE a path fixed at build time. The mock is
    // started per row with that row's devices.
    std::unique_ptr<TestDaemon> mock = m_sessionBus.startMock(
        kwin, {QStringLiteral("--template"), QStringLiteral(KWIN_TEMPLATE), QStringLiteral("--parameters"), devices});
    QVERIFY(mock);
    // The guard stops the mock on every way out, including a failed QVERIFY, so the next row can
    // take the bus name again.
    auto stop = qScopeGuard([&] { m_sessionBus.stopMock(mock, kwin); });

    QCOMPARE(createAbility()->switchNaturalRolling(enable), status);
    // Reads each device's property back from the mock over the bus and names the device when a
    // value differs.
    for (auto it = after.begin(); it != after.end(); ++it) {
        QVERIFY2(m_sessionBus.property(kwin, kwinDevicePath(it.key()), kwinDevice, QStringLiteral("naturalScroll")).toBool()
                     == it.value(),
                 qPrintable(it.key()));
    }
}

// Deletes the previous row's scripts and records and every subfolder of the data, plug-in and
// system trees, including the data folder's "home".
void SystemDesktopTest::installSettingsApplications(const QStringList &names, const QStringList &dataFiles)
{
    QDir directory(m_applications.path());
    for (const QString &entry : directory.entryList(QDir::Files))
        QVERIFY(directory.remove(entry));
    QDir records(m_records.path());
    for (const QString &entry : records.entryList(QDir::Files))
        QVERIFY(records.remove(entry));
    for (QTemporaryDir *tree : {&m_data, &m_plugins, &m_system}) {
        QDir root(tree->path());
        for (const QString &entry : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
            QVERIFY(QDir(root.filePath(entry)).removeRecursively());
    }
    // Each script writes its arguments to name.part and then renames it to the record, so a test
    // polling for the record never reads it half written. Example: started with "wifi", the record
    // holds "wifi\n"; started with no arguments, printf still prints one empty line.
    for (const QString &name : names) {
        // Records its arguments, one a line, written whole at once.
        const QString record = m_records.filePath(name);
        QFile script(directory.filePath(name));
        QVERIFY(script.open(QIODevice::WriteOnly));
        // /bin/mv is called by absolute path because PATH will hold only this folder; printf is a
        // shell builtin.
        script.write(QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$@\" > '%1.part'\n/bin/mv '%1.part' '%1'\n")
                         .arg(record)
                         .toUtf8());
        script.close();
        // Owner-only read, write and execute, enough for a PATH lookup to run it.
        QVERIFY(script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    }
    // Panel entries under the data folder, module plug-ins (marked "plugins/")
    // under QT_PLUGIN_PATH's folder, a package's files (usr/...) where they
    // would be: usr/share is the data folder, the rest under the stand-in for
    // /. Only their names count.
    const QLatin1String plugins("plugins/"), share("usr/share/"), usr("usr/");
    // Order matters: usr/share/ is tested before usr/ because it also starts with usr/. Examples:
    // "plugins/plasma/kcms/systemsettings/kcm_pulseaudio.so" goes to the plug-in folder as
    // "plasma/kcms/systemsettings/kcm_pulseaudio.so"; "usr/share/applications/x.desktop" goes to
    // the data folder as "applications/x.desktop"; "usr/lib/x86_64-linux-gnu/qt6/..." keeps its
    // path under the system tree; "applications/gnome-wifi-panel.desktop" goes under the data
    // folder as it is.
    for (const QString &file : dataFiles) {
        const QString path = file.startsWith(plugins) ? m_plugins.filePath(file.mid(plugins.size()))
            : file.startsWith(share)                  ? m_data.filePath(file.mid(share.size()))
            : file.startsWith(usr)                    ? m_system.filePath(file)
                                                      : m_data.filePath(file);
        // Creates the parent folders, which the clearing above removed.
        QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
        QFile entry(path);
        QVERIFY(entry.open(QIODevice::WriteOnly));
        // A minimal desktop entry; lookups go only by the file's name and place.
        entry.write("[Desktop Entry]\nType=Application\n");
    }
    // Only the scripts can be found on PATH now, so no real settings application can start;
    // cleanup restores the saved PATH.
    qputenv("PATH", m_applications.path().toUtf8());
}

// Truncates the script installSettingsApplications wrote, so it must be called after it.
void SystemDesktopTest::installBehaviour(const QString &name, const QString &behaviour)
{
    // The behaviour runs only after the record is in place, so a test can first wait for the
    // record and then for .ended.
    const QString record = recordOf(name);
    QFile script(QDir(m_applications.path()).filePath(name));
    QVERIFY(script.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The .ended file is made only when the behaviour falls through. A behaviour that exits or
    // kills its shell never makes it, so .ended appears only after a behaviour that ran to its
    // end.
    script.write(QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$@\" > '%1.part'\n/bin/mv '%1.part' '%1'\n%2\n: > '%1.ended'\n")
                     .arg(record, behaviour)
                     .toUtf8());
    script.close();
    QVERIFY(script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
}

QString SystemDesktopTest::recordOf(const QString &name) const
{
    return m_records.filePath(name);
}

std::unique_ptr<QStringList> SystemDesktopTest::recordedArguments(const QString &name) const
{
    // The record appears only through the script's rename, so a missing file means the program has
    // not run, or not yet.
    QFile file(recordOf(name));
    if (!file.open(QIODevice::ReadOnly))
        return nullptr;
    // Example: "kcm_touchpad\n" splits into {"kcm_touchpad", ""}, and removing the last piece
    // leaves {"kcm_touchpad"}. With no arguments, "\n" gives {"", ""}, then {""}, which the next
    // check empties.
    QStringList arguments = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    arguments.removeLast(); // after the last line break
    if (arguments == QStringList{QString()}) // printf prints one empty line without arguments
        arguments.clear();
    return std::make_unique<QStringList>(arguments);
}

void SystemDesktopTest::settingsApplication_data()
{
    QTest::addColumn<QStringList>("installed");
    QTest::addColumn<QStringList>("panels");
    QTest::addColumn<QString>("desktop");
    QTest::addColumn<Operation>("operation");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("started");
    QTest::addColumn<QStringList>("arguments");

    // Each helper wraps one call on the ability, so the test function can run any of them the same
    // way.
    const auto show = Operation([](ControlCenterAbility &a) { return a.show(); });
    const auto module = [](const QString &name) {
        return Operation([name](ControlCenterAbility &a) { return a.showModule(name); });
    };
    const auto page = [](const QString &name, const QString &page) {
        return Operation([name, page](ControlCenterAbility &a) { return a.showModulePage(name, page); });
    };
    const QStringList gnome{gnomeSettings};
    const QStringList both{gnomeSettings, kdeSettings};
    // Read from desktops/gnome-43.txt, the panel entries GNOME Settings 43 installs.
    const QStringList gnome43 = desktopFiles(QStringLiteral("gnome-43"));
    // One module as a desktop entry under applications, one under kservices5 and one as a plug-in
    // only, so a module is found whichever way it is installed.
    const QStringList kdeModules{"applications/kcm_touchpad.desktop", "applications/kcm_mouse.desktop",
                                 "kservices5/kcm_kscreen.desktop",
                                 "plugins/plasma/kcms/systemsettings/kcm_pulseaudio.so"};

    // With no panel files, show still starts the program, with no arguments.
    QTest::newRow("whole application") << gnome << QStringList() << "GNOME" << show << 0 << gnomeSettings
                                       << QStringList();
    QTest::newRow("module") << gnome << gnome43 << "GNOME" << module("bluetooth") << 0 << gnomeSettings
                            << QStringList{"bluetooth"};
    // The wifi page has its own panel in the GNOME 43 list, so that panel is opened rather than
    // network.
    QTest::newRow("page with a panel of its own") << gnome << gnome43 << "GNOME" << page("network", "wifi") << 0
                                                  << gnomeSettings << QStringList{"wifi"};
    QTest::newRow("page without one opens its module") << gnome << gnome43 << "GNOME" << page("sound", "input") << 0
                                                       << gnomeSettings << QStringList{"sound"};
    // Only the network panel is installed, so asking for wifi falls back to the module's panel.
    QTest::newRow("page whose panel is missing opens its module")
        << gnome << gnomePanelFiles({"network"}) << "GNOME" << page("network", "wifi") << 0 << gnomeSettings
        << QStringList{"network"};
    // Rows where nothing can be opened expect -10610 with no program started; the rows without any
    // settings application on PATH expect -10612.
    QTest::newRow("module whose panel is missing") << gnome << gnomePanelFiles({"sound", "wifi"}) << "GNOME"
                                                   << module("bluetooth") << -10610 << QString() << QStringList();
    QTest::newRow("page and module missing") << gnome << gnomePanelFiles({"sound"}) << "GNOME"
                                             << page("network", "wifi") << -10610 << QString() << QStringList();
    QTest::newRow("privacy on GNOME Settings 43: its location panel")
        << gnome << gnome43 << "GNOME" << module("privacy") << 0 << gnomeSettings << QStringList{"location"};
    QTest::newRow("privacy where the privacy panel is installed")
        << gnome << gnomePanelFiles({"privacy", "location"}) << "GNOME" << module("privacy") << 0 << gnomeSettings
        << QStringList{"privacy"};
    QTest::newRow("system information on an older GNOME Settings")
        << gnome << gnomePanelFiles({"info"}) << "GNOME" << module("systeminfo") << 0 << gnomeSettings
        << QStringList{"info"};
    QTest::newRow("unknown module") << gnome << gnome43 << "GNOME" << module("teleporter") << -10610 << QString()
                                    << QStringList();
    QTest::newRow("unknown module with a known page") << gnome << gnome43 << "GNOME" << page("teleporter", "wifi")
                                                      << -10610 << QString() << QStringList();
    // A name containing shell characters is only looked up: the row expects a nonzero status and
    // the check afterwards requires that no script ran.
    QTest::newRow("names are keys, never arguments") << gnome << gnome43 << "GNOME" << module("sound; touch x")
                                                     << -10610 << QString() << QStringList();
    QTest::newRow("empty module") << gnome << gnome43 << "GNOME" << module(QString()) << -10610 << QString()
                                  << QStringList();
    QTest::newRow("empty module and page") << gnome << gnome43 << "GNOME" << page(QString(), QString()) << -10610
                                           << QString() << QStringList();
    // Both programs are installed; on KDE, systemsettings is expected to be chosen, and the mouse
    // module's touchpad page opens kcm_touchpad.
    QTest::newRow("desktop's own application first") << both << kdeModules << "KDE" << page("mouse", "touchpad") << 0
                                                     << kdeSettings << QStringList{"kcm_touchpad"};
    QTest::newRow("KDE module listed among the services") << QStringList{kdeSettings} << kdeModules << "KDE"
                                                          << module("display") << 0 << kdeSettings
                                                          << QStringList{"kcm_kscreen"};
    QTest::newRow("KDE module installed as a plug-in") << QStringList{kdeSettings} << kdeModules << "KDE"
                                                       << module("sound") << 0 << kdeSettings
                                                       << QStringList{"kcm_pulseaudio"};
    // Only plug-ins are installed. The brightness page is expected to open
    // kcm_powerdevilprofilesconfig, found among the systemsettings_qwidgets plug-ins.
    QTest::newRow("Plasma 6's page where the module's Plasma is not known")
        << QStringList{kdeSettings}
        << QStringList{"plugins/plasma/kcms/systemsettings/kcm_kscreen.so",
                       "plugins/plasma/kcms/systemsettings_qwidgets/kcm_powerdevilprofilesconfig.so"}
        << "KDE" << page("display", "brightness") << 0 << kdeSettings << QStringList{"kcm_powerdevilprofilesconfig"};
    QTest::newRow("KDE module missing") << QStringList{kdeSettings} << kdeModules << "KDE" << module("bluetooth")
                                        << -10610 << QString() << QStringList();
    QTest::newRow("KDE has no privacy module") << QStringList{kdeSettings} << kdeModules << "KDE" << module("privacy")
                                               << -10610 << QString() << QStringList();
    QTest::newRow("desktop list with several names") << both << gnome43 << "ubuntu:GNOME" << module("display") << 0
                                                     << gnomeSettings << QStringList{"display"};
    // XFCE is in neither desktop's set; with both installed, gnome-control-center is expected.
    QTest::newRow("other desktop: first in the table") << both << gnome43 << "XFCE" << module("power") << 0
                                                       << gnomeSettings << QStringList{"power"};
    // The desktop says GNOME, but only systemsettings is installed, so it is used with its own
    // module name.
    QTest::newRow("only the other desktop's application")
        << QStringList{kdeSettings} << QStringList{"plugins/plasma/kcms/systemsettings/kcm_pulseaudio.so"} << "GNOME"
        << module("sound") << 0 << kdeSettings << QStringList{"kcm_pulseaudio"};
    QTest::newRow("no settings application") << QStringList() << gnome43 << "GNOME" << show << -10612 << QString()
                                             << QStringList();
    QTest::newRow("no settings application for a module") << QStringList() << gnome43 << "GNOME"
                                                          << module("teleporter") << -10612 << QString()
                                                          << QStringList();
}

void SystemDesktopTest::settingsApplication()
{
    QFETCH(QStringList, installed);
    QFETCH(QStringList, panels);
    QFETCH(QString, desktop);
    QFETCH(Operation, operation);
    QFETCH(int, status);
    QFETCH(QString, started);
    QFETCH(QStringList, arguments);
    // Installing replaces PATH and every data folder before the desktop is named.
    installSettingsApplications(installed, panels);
    qputenv("XDG_CURRENT_DESKTOP", desktop.toUtf8());

    // The program runs on its own after the call returns, so the record may appear only later.
    QCOMPARE(operation(*createAbility()), status);
    if (!started.isEmpty())
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(recordOf(started)), 10000);
    else
        QTest::qWait(300); // a program started by mistake has time to say so
    // Every installed program other than the expected one must have no record; the expected one
    // must have exactly the expected arguments.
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

void SystemDesktopTest::everyConfiguredPageOnEachDesktop_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QByteArray>("desktop");
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QStringList>("arguments"); // empty: the desktop has no such page

    // CC_CONFIG_FILE is fixed at build time. Each value under controlCenter.ModulePageMapping is a
    // target, either "module" or "module|page".
    QFile file(QStringLiteral(CC_CONFIG_FILE));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QJsonObject mapping = QJsonDocument::fromJson(file.readAll())
                                    .object()
                                    .value(QStringLiteral("controlCenter"))
                                    .toObject()
                                    .value(QStringLiteral("ModulePageMapping"))
                                    .toObject();
    // A missing file or a missing key gives an empty object, which stops the data function here.
    QVERIFY(!mapping.isEmpty());

    // What each desktop opens for each module and page.
    using Pages = QMap<QString, QStringList>;
    // Keys are the configuration's targets; values are the expected arguments, and an empty list
    // means the desktop has no such page.
    const Pages gnome43{
        {"sound", {"sound"}}, {"sound|output", {"sound"}}, {"sound|input", {"sound"}},
        {"display", {"display"}}, {"display|brightness", {"display"}}, {"display|resolution", {"display"}},
        {"network", {"network"}}, {"network|wifi", {"wifi"}}, {"network|hotspot", {"wifi"}},
        {"bluetooth", {"bluetooth"}}, {"power", {"power"}}, {"power|powerSaver", {"power"}},
        {"keyboard", {"keyboard"}}, {"mouse", {"mouse"}}, {"mouse|touchpad", {"mouse"}},
        {"personalization", {"background"}}, {"personalization|wallpaper", {"background"}},
        {"personalization|theme", {"background"}}, {"datetime", {"datetime"}}, {"systeminfo", {"info-overview"}},
        {"notification", {"notifications"}}, {"privacy", {"location"}}, {"accounts", {"user-accounts"}},
        {"defapp", {"default-apps"}}};
    // GNOME 46 and later differ only in these targets; for example "systeminfo" opens with the two
    // arguments "system" and "about".
    Pages gnome46 = gnome43;
    gnome46["datetime"] = QStringList{"system", "datetime"};
    gnome46["systeminfo"] = QStringList{"system", "about"};
    gnome46["accounts"] = QStringList{"system", "users"};
    gnome46["defapp"] = QStringList{"applications"};
    gnome46["privacy"] = QStringList{"privacy"};
    const Pages plasma5{
        {"sound", {"kcm_pulseaudio"}}, {"sound|output", {"kcm_pulseaudio"}}, {"sound|input", {"kcm_pulseaudio"}},
        {"display", {"kcm_kscreen"}}, {"display|brightness", {"kcm_powerdevilprofilesconfig"}},
        {"display|resolution", {"kcm_kscreen"}}, {"network", {"kcm_networkmanagement"}},
        {"network|wifi", {"kcm_networkmanagement"}}, {"network|hotspot", {"kcm_networkmanagement"}},
        {"bluetooth", {"kcm_bluetooth"}}, {"power", {"kcm_powerdevilprofilesconfig"}},
        {"power|powerSaver", {"kcm_powerdevilprofilesconfig"}}, {"keyboard", {"kcm_keyboard"}},
        {"mouse", {"kcm_mouse"}}, {"mouse|touchpad", {"kcm_touchpad"}}, {"personalization", {"kcm_lookandfeel"}},
        {"personalization|wallpaper", {"kcm_lookandfeel"}}, {"personalization|theme", {"kcm_lookandfeel"}},
        {"datetime", {"kcm_clock"}}, {"systeminfo", {"kcm_about-distro"}}, {"notification", {"kcm_notifications"}},
        {"privacy", {}}, {"accounts", {"kcm_users"}}, {"defapp", {"kcm_componentchooser"}}};
    // Plasma 6 differs from Plasma 5 only in these two pages.
    Pages plasma6 = plasma5;
    plasma6["display|brightness"] = QStringList{"kcm_kscreen"};
    plasma6["personalization|wallpaper"] = QStringList{"kcm_wallpaper"};

    // Read once; three installations derive their files from it.
    const QStringList plasma527 = desktopFiles(QStringLiteral("plasma-5.27"));
    const QString debianQt5 = QStringLiteral("usr/lib/x86_64-linux-gnu/qt5/");
    const QString debianQt6 = QStringLiteral("usr/lib/x86_64-linux-gnu/qt6/");
    // Describes one installed desktop; pages points into the maps above, which outlive the loop.
    struct Installation
    {
        const char *name;
        QString program;
        QByteArray desktop;
        QStringList files;
        const Pages *pages;
    };
    // The "plug-ins alone" entries use moved to keep only files under the Qt 5 library folder,
    // dropping the desktop entries, so modules must be found from plug-ins; the Arch and lib64
    // entries also move that folder to where those systems keep it.
    const QList<Installation> installations{
        {"GNOME 43", gnomeSettings, "GNOME", desktopFiles(QStringLiteral("gnome-43")), &gnome43},
        {"GNOME 48", gnomeSettings, "GNOME", desktopFiles(QStringLiteral("gnome-48")), &gnome46},
        {"GNOME 51", gnomeSettings, "GNOME", desktopFiles(QStringLiteral("gnome-51")), &gnome46},
        {"Plasma 5.27", kdeSettings, "KDE", plasma527, &plasma5},
        {"Plasma 5.27, plug-ins alone", kdeSettings, "KDE", moved(plasma527, debianQt5, debianQt5), &plasma5},
        {"Plasma 5.27, plug-ins alone in Arch's folder", kdeSettings, "KDE",
         moved(plasma527, debianQt5, QStringLiteral("usr/lib/qt/")), &plasma5},
        {"Plasma 6.3", kdeSettings, "KDE", desktopFiles(QStringLiteral("plasma-6.3")), &plasma6},
        {"Plasma 6.7", kdeSettings, "KDE", desktopFiles(QStringLiteral("plasma-6.7")), &plasma6},
        {"Plasma 6.7 in lib64", kdeSettings, "KDE",
         moved(desktopFiles(QStringLiteral("plasma-6.7")), debianQt6, QStringLiteral("usr/lib64/qt6/")), &plasma6},
    };
    // Adds one row for every installation and every configured target.
    for (const Installation &installation : installations) {
        QVERIFY2(!installation.files.isEmpty(), installation.name);
        for (auto it = mapping.begin(); it != mapping.end(); ++it) {
            const QString target = it.value().toString();
            // A target the configuration names but a desktop's map lacks stops the data function,
            // so a new configuration entry needs an expectation for every desktop.
            QVERIFY2(installation.pages->contains(target), qPrintable(target));
            const QStringList arguments = installation.pages->value(target);
            // What is expected to open is in the desktop's files.
            if (!arguments.isEmpty()) {
                const QString name = arguments.first();
                const bool listed = std::any_of(installation.files.begin(), installation.files.end(), [&](const QString &f) {
                    return f.endsWith(QStringLiteral("/gnome-") + name + QStringLiteral("-panel.desktop"))
                        || f.endsWith(QLatin1Char('/') + name + QStringLiteral(".desktop"))
                        || f.endsWith(QLatin1Char('/') + name + QStringLiteral(".so"));
                });
                QVERIFY2(listed, qPrintable(QLatin1String(installation.name) + QLatin1Char(' ') + name));
            }
            // Rows are named like "GNOME 43: network|wifi".
            QTest::addRow("%s: %s", installation.name, qPrintable(it.key()))
                << installation.program << installation.desktop << installation.files << target << arguments;
        }
    }
}

// Every page the shipped configuration names opens on each desktop the right
// page, as the settings application's command line; -10610 only where the
// desktop has none. Plasma's session sets no QT_PLUGIN_PATH.
void SystemDesktopTest::everyConfiguredPageOnEachDesktop()
{
    QFETCH(QString, program);
    QFETCH(QByteArray, desktop);
    QFETCH(QStringList, files);
    QFETCH(QString, target);
    QFETCH(QStringList, arguments);
    // Only this desktop's program and files are installed, so the lookup can rely on nothing else.
    installSettingsApplications({program}, files);
    qputenv("XDG_CURRENT_DESKTOP", desktop);
    // Plug-ins must then be found through the library folders set in initTestCase; cleanup sets
    // QT_PLUGIN_PATH again.
    qunsetenv("QT_PLUGIN_PATH");

    // Example: "network|wifi" calls showModulePage("network", "wifi") and "sound" calls
    // showModule("sound"). Parts after a second '|' are ignored.
    const QStringList parts = target.split(QLatin1Char('|'));
    const ScopedAbility ability = createAbility();
    const int status = parts.size() == 1 ? ability->showModule(parts.at(0))
                                         : ability->showModulePage(parts.at(0), parts.at(1));
    // An empty expectation requires the status the shipped configuration uses for a missing page,
    // and no record.
    if (arguments.isEmpty()) {
        QCOMPARE(status, -10610);
        QVERIFY(!recordedArguments(program));
        return;
    }
    QCOMPARE(status, 0);
    // The program runs on its own, so its record is awaited before it is read.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(recordOf(program)), 10000);
    const std::unique_ptr<QStringList> recorded = recordedArguments(program);
    QVERIFY(recorded);
    QCOMPARE(*recorded, arguments);
}

void SystemDesktopTest::applicationFailingAtOnce_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("behaviour"); // after recording its arguments
    QTest::addColumn<QString>("onBus"); // GNOME Settings on the session bus: "", "answers" or "dies"
    QTest::addColumn<Operation>("operation");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("recordedBy"); // the program, the bus name, or nobody
    QTest::addColumn<QStringList>("arguments");

    const auto show = Operation([](ControlCenterAbility &a) { return a.show(); });
    const auto module = [](const QString &name) {
        return Operation([name](ControlCenterAbility &a) { return a.showModule(name); });
    };
    const auto page = [](const QString &name, const QString &page) {
        return Operation([name, page](ControlCenterAbility &a) { return a.showModulePage(name, page); });
    };
    const QString gnomeOnBus = QStringLiteral("org.gnome.Settings");
    // $$ is the script's own shell, so the script dies by the signal after writing its record and
    // never reaches the .ended line.
    const QString abort = QStringLiteral("kill -s ABRT $$");
    // Ends at once with a nonzero exit status and a message on standard error.
    const QString failure = QStringLiteral("echo 'cannot open display' >&2; exit 1");
    // Exits at once with status 0.
    const QString handOver = QStringLiteral("exit 0");
    // Longer than the watch of the start: still running when it ends.
    const QString keepRunning = QStringLiteral("/bin/sleep 1");

    // The abort and failure rows expect -1 even though the program was started and wrote its
    // record.
    QTest::newRow("Plasma: System Settings aborts at once") << kdeSettings << abort << "" << module("sound") << -1
                                                            << kdeSettings << QStringList{"kcm_pulseaudio"};
    QTest::newRow("Plasma: System Settings fails at once") << kdeSettings << failure << "" << module("sound") << -1
                                                           << kdeSettings << QStringList{"kcm_pulseaudio"};
    QTest::newRow("Plasma: handed over to the running instance") << kdeSettings << handOver << "" << module("sound")
                                                                  << 0 << kdeSettings << QStringList{"kcm_pulseaudio"};
    QTest::newRow("Plasma: still running") << kdeSettings << keepRunning << "" << module("sound") << 0 << kdeSettings
                                           << QStringList{"kcm_pulseaudio"};
    // Not on the bus, GNOME Settings is started as a program like System Settings.
    QTest::newRow("GNOME Settings not on the bus: started") << gnomeSettings << keepRunning << ""
                                                            << page("network", "wifi") << 0 << gnomeSettings
                                                            << QStringList{"wifi"};
    QTest::newRow("GNOME Settings not on the bus aborts at once")
        << gnomeSettings << abort << "" << page("network", "wifi") << -1 << gnomeSettings << QStringList{"wifi"};
    // With the mock answering on the bus, the record comes from the mock under the bus name, and
    // the program writes none.
    QTest::newRow("GNOME Settings on the bus: asked there, nothing started")
        << gnomeSettings << handOver << "answers" << page("network", "wifi") << 0 << gnomeOnBus << QStringList{"wifi"};
    // A page inside a panel reaches the mock as the panel followed by its page.
    QTest::newRow("GNOME Settings on the bus: a page inside a panel")
        << gnomeSettings << handOver << "answers" << module("systeminfo") << 0 << gnomeOnBus
        << QStringList{"system", "about"};
    QTest::newRow("GNOME Settings on the bus: the whole application")
        << gnomeSettings << handOver << "answers" << show << 0 << gnomeOnBus << QStringList{"activated"};
    // The bus tries to start the name and the program exits at once; the row expects -1 and no
    // record from anyone.
    QTest::newRow("GNOME Settings dies while the bus starts it")
        << gnomeSettings << handOver << "dies" << page("network", "wifi") << -1 << QString() << QStringList();
}

// An application that fails at once is no page opened; where GNOME Settings
// is on the session bus it is asked there, and its answer counts.
void SystemDesktopTest::applicationFailingAtOnce()
{
    QFETCH(QString, program);
    QFETCH(QString, behaviour);
    QFETCH(QString, onBus);
    QFETCH(Operation, operation);
    QFETCH(int, status);
    QFETCH(QString, recordedBy);
    QFETCH(QStringList, arguments);
    const bool gnome = program == gnomeSettings;
    const QString busName = QStringLiteral("org.gnome.Settings");
    const QString busPath = QStringLiteral("/org/gnome/Settings");
    // GNOME gets the whole GNOME 48 file list; KDE gets only the plug-in for the sound module.
    installSettingsApplications({program},
                                gnome ? desktopFiles(QStringLiteral("gnome-48"))
                                      : QStringList{"plugins/plasma/kcms/systemsettings/kcm_pulseaudio.so"});
    // Rewrites the script installed just above with this row's behaviour.
    installBehaviour(program, behaviour);
    qputenv("XDG_CURRENT_DESKTOP", gnome ? "GNOME" : "KDE");

    std::unique_ptr<TestDaemon> mock;
    // Runs on every way out, so the bus name and the activatable service never outlive the row.
    auto stop = qScopeGuard([&] {
        m_sessionBus.stopMock(mock, busName);
        m_sessionBus.removeActivatableService(busName);
    });
    if (onBus == QLatin1String("answers")) {
        // The mock owns org.gnome.Settings at /org/gnome/Settings with the
        // org.freedesktop.Application interface.
        mock = m_sessionBus.startMock(busName, {busName, busPath, QStringLiteral("org.freedesktop.Application")});
        QVERIFY(mock);
        // Records the panel and what follows it, like the stand-in programs.
        const QString record = recordOf(busName);
        // Python appended to each method body below. It writes the `lines` that body sets, one a
        // line, to a .part file and renames it, the same pattern the scripts use, so
        // recordedArguments reads it the same way.
        const QString write = QStringLiteral("import os\n"
                                             "open('%1.part', 'w').write(''.join(str(l) + '\\n' for l in lines))\n"
                                             "os.rename('%1.part', '%1')\n")
                                  .arg(record);
        // ActivateAction takes an action name, an array of variant parameters and a dictionary;
        // Activate takes only the dictionary.
        for (const auto &method :
             {std::make_pair(QStringLiteral("ActivateAction"), QStringLiteral("sava{sv}")),
              std::make_pair(QStringLiteral("Activate"), QStringLiteral("a{sv}"))}) {
            // For ActivateAction, args[1][0] is the first parameter. When it is a variant holding
            // a string and a string array, e.g. ("system", ["about"]), the record is "system" then
            // "about".
            const QString lines = method.first == QLatin1String("Activate")
                ? QStringLiteral("lines = ['activated']\n")
                // The parameter is a variant holding (sav), not a variant
                // holding a variant: GNOME Settings refuses that.
                : QStringLiteral("lines = [args[1][0][0]] + list(args[1][0][1]) if args[1][0].variant_level == 1 "
                                 "else ['parameter of type v']\n");
            // Each method must be added with a plain reply before the ability is created.
            QCOMPARE(m_sessionBus
                         .call(busName, busPath, mockInterface, QStringLiteral("AddMethod"),
                               {QString(), method.first, method.second, QString(), lines + write})
                         .type(),
                     QDBusMessage::ReplyMessage);
        }
    } else if (onBus == QLatin1String("dies")) {
        // Activation runs /bin/false, which exits at once.
        QVERIFY(m_sessionBus.addActivatableService(busName, {QStringLiteral("/bin/false")}));
    }

    QCOMPARE(operation(*createAbility()), status);
    // Checks both the program's record and the bus mock's. Only the one named by recordedBy may
    // exist; when recordedBy is empty, as in the "dies" row, neither may.
    for (const QString &name : {program, busName}) {
        if (name != recordedBy) {
            QVERIFY2(!recordedArguments(name), qPrintable(name));
            continue;
        }
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(recordOf(name)), 10000);
        const std::unique_ptr<QStringList> recorded = recordedArguments(name);
        QVERIFY(recorded);
        QCOMPARE(*recorded, arguments);
    }
    // Nothing of the stand-in is left running after the test.
    if (behaviour == QLatin1String("/bin/sleep 1") && recordedBy == program)
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(recordOf(program) + QStringLiteral(".ended")), 10000);
}

// A started application has none of our streams, descriptors or process
// group: it runs in a session of its own.
void SystemDesktopTest::applicationDetached()
{
    installSettingsApplications({kdeSettings}, {"plugins/plasma/kcms/systemsettings/kcm_pulseaudio.so"});
    qputenv("XDG_CURRENT_DESKTOP", "KDE");
    // A descriptor of ours that a careless start would hand on.
    int inherited[2];
    // A pipe open in this process; if it were handed on, it would show among the started program's
    // descriptors.
    QCOMPARE(::pipe(inherited), 0);
    auto closePipe = qScopeGuard([&] {
        ::close(inherited[0]);
        ::close(inherited[1]);
    });
    struct stat pipeStat;
    QCOMPARE(::fstat(inherited[0], &pipeStat), 0);
    // readlink shows a pipe descriptor as "pipe:[inode]", so this text matches what the program
    // would see under /proc.
    const QString ourPipe = QStringLiteral("pipe:[%1]").arg(qulonglong(pipeStat.st_ino));

    const QString streams = m_records.filePath(QStringLiteral("streams"));
    // Writes descriptors 0, 1 and 2, then fields 5 and 6 of /proc/$$/stat (process group and
    // session), then every descriptor's target, one a line. Absolute paths are needed because PATH
    // holds only the scripts.
    installBehaviour(kdeSettings,
                     QStringLiteral("fds=$(for f in /proc/$$/fd/*; do /usr/bin/readlink \"$f\"; done)\n"
                                    "printf '%s\\n' \"$(/usr/bin/readlink /proc/$$/fd/0)\" \"$(/usr/bin/readlink /proc/$$/fd/1)\" "
                                    "\"$(/usr/bin/readlink /proc/$$/fd/2)\" \"$(/usr/bin/cut -d ' ' -f 5 /proc/$$/stat)\" "
                                    "\"$(/usr/bin/cut -d ' ' -f 6 /proc/$$/stat)\" \"$fds\" > '%1.part'\n"
                                    "/bin/mv '%1.part' '%1'")
                         .arg(streams));

    // The sound module is opened through the kcm_pulseaudio plug-in installed above.
    QCOMPARE(createAbility()->showModule(QStringLiteral("sound")), 0);
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(streams), 10000);
    QFile file(streams);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    // At least six lines; on failure every line is shown, joined by '|'.
    QVERIFY2(lines.size() >= 6, qPrintable(lines.join(QLatin1Char('|'))));
    // Standard input, output and error must all be /dev/null.
    QCOMPARE(lines.mid(0, 3), QStringList({"/dev/null", "/dev/null", "/dev/null"}));
    // The program's process group and session must both differ from this test's.
    QVERIFY(lines.at(3).toLongLong() != qlonglong(::getpgrp()));
    QVERIFY(lines.at(4).toLongLong() != qlonglong(::getsid(0)));
    // The descriptor list starts at the sixth line and may take several lines.
    QVERIFY2(!lines.mid(5).contains(ourPipe), qPrintable(lines.join(QLatin1Char('|'))));
    // Ended before the next test looks at its records.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(recordOf(kdeSettings) + QStringLiteral(".ended")), 10000);
}

// The reference host on a desktop whose settings application stays open:
// what reads the host's output to its end (here cat, through a pipe) is not
// held up by the application.
void SystemDesktopTest::hostOutputEndsWhileTheApplicationRuns()
{
    installSettingsApplications({kdeSettings}, {"plugins/plasma/kcms/systemsettings/kcm_pulseaudio.so"});
    // The program loops until this file exists, so it stays open as long as the test wants.
    const QString release = m_records.filePath(QStringLiteral("release"));
    // Open until the test lets it end.
    installBehaviour(kdeSettings, QStringLiteral("while [ ! -e '%1' ]; do /bin/sleep 0.05; done").arg(release));
    // Creating the release file lets the program end, and the guard then waits for its .ended so
    // it has ended before the next test clears the records.
    auto letItEnd = qScopeGuard([&] {
        QFile(release).open(QIODevice::WriteOnly);
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(recordOf(kdeSettings) + QStringLiteral(".ended")), 10000);
    });

    // The environment is read after installSettingsApplications, so the host sees the scripts'
    // folder as PATH. The host is named by its absolute path through HOST, and cat by its absolute
    // path.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CURRENT_DESKTOP"), QStringLiteral("KDE"));
    // The host gets its own platform, so it needs no display.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("HOST"), QStringLiteral(PLUGIN_HOST));
    // Only a guard against a pipe that is never closed.
    const ProgramRun shell = ProgramRun(QStringLiteral("/bin/sh")).environment(environment).guardMs(60000).run(
            {QStringLiteral("-c"),
             QStringLiteral("\"$HOST\" --backend system "
                            "'{\"intent\":{\"semantic\":[{\"intent\":\"SET\",\"slots\":"
                            "[{\"name\":\"object\",\"value\":\"声音\",\"normValue\":\"sound\"}]}]}}' | /bin/cat")});
    QVERIFY2(shell.finished(), "the host's output stayed open");
    QCOMPARE(shell.exitCode(), 0);
    const QJsonObject reply = QJsonDocument::fromJson(shell.standardOutput()).object();
    // A missing code reads as -1 and fails the comparison.
    QCOMPARE(reply.value(QStringLiteral("code")).toInt(-1), 0);
    // The application was started, and is still open.
    QVERIFY(QFile::exists(recordOf(kdeSettings)));
    QVERIFY(!QFile::exists(recordOf(kdeSettings) + QStringLiteral(".ended")));
}

// The platform the reference host picks for itself (off screen, on a
// Wayland session without X) is not the settings application's: started
// with it, System Settings drew no window, or aborted.
void SystemDesktopTest::hostPlatformNotHandedOn()
{
    installSettingsApplications({kdeSettings}, {"plugins/plasma/kcms/systemsettings/kcm_pulseaudio.so"});
    const QString platform = m_records.filePath(QStringLiteral("platform"));
    // ${QT_QPA_PLATFORM-unset} gives "unset" only when the variable is absent from the program's
    // environment; a variable set to an empty value would record empty text.
    installBehaviour(kdeSettings, QStringLiteral("printf '%s' \"${QT_QPA_PLATFORM-unset}\" > '%1.part'\n"
                                                 "/bin/mv '%1.part' '%1'")
                                      .arg(platform));

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // No DISPLAY, no QT_QPA_PLATFORM and a Wayland display nothing serves: a session where the
    // host cannot use X and has to pick a platform for itself.
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    environment.remove(QStringLiteral("DISPLAY"));
    environment.insert(QStringLiteral("WAYLAND_DISPLAY"), QStringLiteral("wayland-of-nobody"));
    environment.insert(QStringLiteral("XDG_SESSION_TYPE"), QStringLiteral("wayland"));
    environment.insert(QStringLiteral("XDG_CURRENT_DESKTOP"), QStringLiteral("KDE"));
    // Only a guard against a host that hangs.
    const ProgramRun host = ProgramRun().environment(environment).guardMs(60000).run(
            {QStringLiteral("--backend"), QStringLiteral("system"),
             QStringLiteral("{\"intent\":{\"semantic\":[{\"intent\":\"SET\",\"slots\":"
                            "[{\"name\":\"object\",\"value\":\"声音\",\"normValue\":\"sound\"}]}]}}")});
    QVERIFY(host.finished());
    QCOMPARE(host.exitCode(), 0);
    const QJsonObject reply = QJsonDocument::fromJson(host.standardOutput()).object();
    QCOMPARE(reply.value(QStringLiteral("code")).toInt(-1), 0);
    // The program runs on its own, so its record is awaited after the host has returned.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(platform), 10000);
    QFile file(platform);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The platform the host chose must not be in the program's environment.
    QCOMPARE(QString::fromUtf8(file.readAll()), QStringLiteral("unset"));
    // The program has ended before the next test clears the records.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(recordOf(kdeSettings) + QStringLiteral(".ended")), 10000);
}

void SystemDesktopTest::systemInformation_data()
{
    QTest::addColumn<TextOperation>("operation");
    // A shell command whose output, with whitespace simplified, is the expected text; an empty
    // command expects empty text.
    QTest::addColumn<QString>("oracle");

    QTest::newRow("kernel") << TextOperation([](ControlCenterAbility &a) { return a.getKernelVersion(); })
                            << QStringLiteral("uname -r");
    // Sources os-release in the shell and prints its PRETTY_NAME without a line break.
    QTest::newRow("system version") << TextOperation([](ControlCenterAbility &a) { return a.getSystemVersion(); })
                                    << QStringLiteral(". /etc/os-release && printf %s \"$PRETTY_NAME\"");
    // The number is getconf's LONG_BIT, with the suffix written in the command.
    QTest::newRow("system type") << TextOperation([](ControlCenterAbility &a) { return a.getSystemType(); })
                                 << QStringLiteral("printf %s位 $(getconf LONG_BIT)");
    // MemTotal is given in kB and multiplied by 1024 to get bytes. Example: 16303412 kB is
    // 16694693888 bytes, which formatSize divides by 1024 three times to reach 15.548, printed as
    // "15.5 GB".
    QTest::newRow("memory") << TextOperation([](ControlCenterAbility &a) { return a.getRAM(); })
                            << QStringLiteral("awk '/^MemTotal:/ { print $2 * 1024 }' /proc/meminfo") + formatSize;
    // Size of the file system holding / in bytes; tail drops df's header line.
    QTest::newRow("disk") << TextOperation([](ControlCenterAbility &a) { return a.getDisk(); })
                          << QStringLiteral("df -B1 --output=size / | tail -n 1") + formatSize;
    // The first "Model name" line from lscpu and the count of processor entries, joined by " × ".
    QTest::newRow("processor") << TextOperation([](ControlCenterAbility &a) { return a.getCPU(); })
                               << QStringLiteral("printf '%s × %s' \"$(lscpu | sed -n 's/^Model name: *//p' | head -n 1)\""
                                                 " $(grep -c ^processor /proc/cpuinfo)");
    // No command here, so the expected text is empty; QCOMPARE treats a null and an empty QString
    // as equal.
    QTest::newRow("graphics card") << TextOperation([](ControlCenterAbility &a) { return a.getGraphicsCard(); })
                                   << QString();
    QTest::newRow("network card") << TextOperation([](ControlCenterAbility &a) { return a.getNetworkCard(); })
                                  << QString();
}

void SystemDesktopTest::systemInformation()
{
    QFETCH(TextOperation, operation);
    QFETCH(QString, oracle);
    // simplified collapses runs of spaces, e.g. in a processor's model name, as well as the
    // trimming shellOutput already does.
    const QString expected = oracle.isEmpty() ? QString() : shellOutput(oracle).simplified();
    // A command that prints nothing would make the comparison pass on empty text, so expected
    // output must be non-empty.
    if (!oracle.isEmpty())
        QVERIFY(!expected.isEmpty());
    QCOMPARE(operation(*createAbility()), expected);
}

// The test needs no GUI: QCoreApplication is enough, and the X server is reached through Xlib
// directly.
QTEST_GUILESS_MAIN(SystemDesktopTest)
#include "tst_systemdesktop.moc"
