// SPDX-License-Identifier: MIT
#include "BusNames.h"
#include "MockedSystemServices.h"
#include "PluginHostRun.h"
#include "PrivateDesktopFolders.h"
#include "PrivateSystemBus.h"

#include <QDBusMetaType>
#include <QDBusVariant>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// Xlib defines names Qt uses: it comes last.
#include <X11/XKBlib.h>
#include <X11/Xlib.h>

using namespace BusNames;

namespace {

// The five switches the tests drive. setState and state dispatch on it, and each case reaches a
// different store: a mocked service on the private system bus, the Xvfb keyboard, or GSettings.
enum class Setting {
    Wifi,
    Bluetooth,
    PowerSaver,
    CapsLock,
    NaturalScrolling,
};

// Builds the JSON intent the host takes as its last argument: a SET intent whose object slot has
// the spoken word as "value" and the object name as "normValue", and whose insType slot has "on"
// or "off" as "normValue". For example, request("WIFI", "无线网络", true) puts "无线网络" in value and
// "WIFI" in normValue.
QString request(const QString &object, const QString &objectWord, bool on)
{
    // The multi-argument arg() fills %1 to %4 in one pass, so a "%" inside a word is not
    // substituted again.
    return QStringLiteral(R"({"intent":{"semantic":[{"intent":"SET","slots":[{"name":"object","value":"%1","normValue":"%2"},)"
                          R"({"name":"insType","value":"%3","normValue":"%4"}]}]}})")
        .arg(objectWord, object, on ? QStringLiteral("打开") : QStringLiteral("关闭"),
             on ? QStringLiteral("on") : QStringLiteral("off"));
}

} // namespace

// Lets Setting serve as a QTest column type for addColumn and QFETCH. The macro must sit at global
// scope, so it comes after the anonymous namespace closes.
Q_DECLARE_METATYPE(Setting)

// The five switches through the reference host on the system backend, when
// the setting already has the state asked for: the "already" replies, and
// nothing written (the mocks refuse every write, so one would have shown as
// a failure).
class SystemSwitchStatesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs once before all rows. It starts the mocks, makes them refuse writes, and starts the X
    // server that caps lock needs.
    void initTestCase();

    void alreadyInState_data();
    void alreadyInState();
    void naturalScrollingNotStored();
    void naturalScrollingInTheSessionsDconf_data();
    void naturalScrollingInTheSessionsDconf();
    void nothingToSwitch_data();
    void nothingToSwitch();
    void powerSaverProfileOutlivesTheHost();

private:
    // Puts a switch into a state directly, without the host, then reads it back through state() so
    // that a setup that did not take fails here and not as a wrong reply later.
    void setState(Setting setting, bool on);
    // For natural scrolling this is true only when both the touchpad and the mouse schemas say
    // true.
    bool state(Setting setting);
    void refuseWrites(const QString &service, const QString &path);
    // Runs the host once as a separate process and returns its parsed reply. Variables in extra
    // override those runHost sets itself.
    QJsonObject runHost(const QString &request, const QProcessEnvironment &extra = {});
    // Returns gsettings' trimmed stdout. On a timeout or a non-zero exit it only warns, so callers
    // get whatever was printed, usually an empty string.
    QString gsettings(const QStringList &arguments);
    void setCapsLock(bool locked);
    bool capsLocked();

    // Declared before m_services, which is constructed from it. Members initialise in declaration
    // order, so this order must stay.
    PrivateSystemBus m_bus;
    MockedSystemServices m_services{m_bus};
    // Owns the Xvfb process. m_display holds its ":N" name once initTestCase has read the number.
    std::unique_ptr<TestDaemon> m_xServer;
    QString m_display;
    // Holds every folder the host and the helpers use: config, state, and the session's home,
    // config and runtime folders.
    QTemporaryDir m_home;
    PrivateDesktopFolders m_desktop;
    // A session of the test's own whose dconf service keeps its database in
    // m_home's session-config.
    PrivateSystemBus m_sessionBus{PrivateSystemBus::Kind::Session};
    // Empty until the first naturalScrollingInTheSessionsDconf row fills it. Later rows reuse it
    // and the session bus already started.
    QProcessEnvironment m_session;
};

void SystemSwitchStatesTest::initTestCase()
{
    QVERIFY(m_home.isValid());
    // Goes into m_home/config, the same XDG_CONFIG_HOME that runHost and gsettings() give their
    // processes.
    QVERIFY(PluginHostRun::installConfiguration(m_home.filePath(QStringLiteral("config"))));
    QVERIFY(m_services.start({QStringLiteral(BLUEZ_TEMPLATE)}));
    // Must follow start(): refuseWrites calls AddMethod on the running mocks' objects.
    refuseWrites(networkManager, networkManagerPath);
    refuseWrites(bluez, adapterPath);
    refuseWrites(powerProfiles, powerProfilesPath);

    // -displayfd 1 makes Xvfb print its display number on stdout once it is ready. -noreset keeps
    // the server from resetting when its last client leaves, which happens after each short
    // connection in setCapsLock and capsLocked.
    m_xServer = std::make_unique<TestDaemon>(
        QStringLiteral("Xvfb"), QStringList{QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"),
                                            QStringLiteral("tcp"), QStringLiteral("-noreset"), QStringLiteral("-screen"),
                                            QStringLiteral("0"), QStringLiteral("320x240x24")});
    QVERIFY(m_xServer->start());
    // Waits up to ten seconds for the number. An empty line means Xvfb failed or timed out, and
    // its stderr becomes the failure message.
    const QByteArray number = m_xServer->readLine(10000);
    QVERIFY2(!number.isEmpty(), m_xServer->errorOutput().constData());
    // A printed "99", for instance, gives ":99".
    m_display = QStringLiteral(":") + QString::fromLatin1(number);
}

// Any Properties.Set on the object fails from now on.
void SystemSwitchStatesTest::refuseWrites(const QString &service, const QString &path)
{
    // dbusmock's AddMethod takes the interface, the method name, the in-signature "ssv"
    // (interface, property, value), an empty out-signature and the Python body. It replaces the
    // object's Properties.Set.
    const QDBusMessage replaced = m_bus.call(
        service, path, mockInterface, QStringLiteral("AddMethod"),
        {propertiesInterface, QStringLiteral("Set"), QStringLiteral("ssv"), QString(),
         QStringLiteral("raise dbus.exceptions.DBusException('written', name='org.freedesktop.DBus.Error.AccessDenied')")});
    // An error reply here would mean the mock kept its normal Set, and later write checks would
    // prove nothing.
    QCOMPARE(replaced.type(), QDBusMessage::ReplyMessage);
}

QString SystemSwitchStatesTest::gsettings(const QStringList &arguments)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The keyfile backend needs no session bus or dconf. With the same XDG_CONFIG_HOME as runHost,
    // the test and the host read one keyfile.
    environment.insert(QStringLiteral("GSETTINGS_BACKEND"), QStringLiteral("keyfile"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), m_home.filePath(QStringLiteral("config")));
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral("gsettings"), arguments);
    if (!process.waitForFinished(10000) || process.exitCode() != 0)
        qWarning() << "gsettings" << arguments << "failed:" << process.readAllStandardError();
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

void SystemSwitchStatesTest::setCapsLock(bool locked)
{
    // Opens a fresh connection per call on the Xvfb display from initTestCase.
    Display *display = XOpenDisplay(m_display.toLatin1().constData());
    QVERIFY(display);
    // Affects only LockMask: it sets the locked Caps Lock modifier for LockMask and clears it for
    // 0.
    XkbLockModifiers(display, XkbUseCoreKbd, LockMask, locked ? LockMask : 0);
    // Waits until the server has applied the change before closing, so a following capsLocked()
    // sees it.
    XSync(display, False);
    XCloseDisplay(display);
}

bool SystemSwitchStatesTest::capsLocked()
{
    Display *display = XOpenDisplay(m_display.toLatin1().constData());
    // Without a display the state reads as unlocked.
    if (!display)
        return false;
    XkbStateRec state{};
    XkbGetState(display, XkbUseCoreKbd, &state);
    XCloseDisplay(display);
    return state.locked_mods & LockMask;
}

void SystemSwitchStatesTest::setState(Setting setting, bool on)
{
    // UpdateProperties is a separate method of dbusmock's mock interface, not Properties.Set, so
    // the refusal installed by refuseWrites does not block the test's own setup.
    const QString update = QStringLiteral("UpdateProperties");
    switch (setting) {
    case Setting::Wifi:
        // NetworkManager's main interface shares the service's name, so networkManager serves as
        // both.
        QCOMPARE(m_bus.call(networkManager, networkManagerPath, mockInterface, update,
                            {networkManager, QVariantMap{{QStringLiteral("WirelessEnabled"), on}}})
                     .type(),
                 QDBusMessage::ReplyMessage);
        break;
    case Setting::Bluetooth:
        QCOMPARE(m_bus.call(bluez, adapterPath, mockInterface, update,
                            {adapterInterface, QVariantMap{{QStringLiteral("Powered"), on}}})
                     .type(),
                 QDBusMessage::ReplyMessage);
        break;
    case Setting::PowerSaver:
        // Off is written as "balanced". state() only asks whether the profile equals
        // "power-saver".
        QCOMPARE(m_bus.call(powerProfiles, powerProfilesPath, mockInterface, update,
                            {powerProfiles, QVariantMap{{QStringLiteral("ActiveProfile"),
                                                         on ? QStringLiteral("power-saver") : QStringLiteral("balanced")}}})
                     .type(),
                 QDBusMessage::ReplyMessage);
        break;
    case Setting::CapsLock:
        setCapsLock(on);
        break;
    case Setting::NaturalScrolling:
        // Both schemas are set because state() requires both to agree.
        for (const QString &schema : {QStringLiteral("org.gnome.desktop.peripherals.touchpad"),
                                      QStringLiteral("org.gnome.desktop.peripherals.mouse")})
            gsettings({QStringLiteral("set"), schema, QStringLiteral("natural-scroll"),
                       on ? QStringLiteral("true") : QStringLiteral("false")});
        break;
    }
    QCOMPARE(state(setting), on);
}

bool SystemSwitchStatesTest::state(Setting setting)
{
    switch (setting) {
    case Setting::Wifi:
        return m_bus.property(networkManager, networkManagerPath, networkManager, QStringLiteral("WirelessEnabled")).toBool();
    case Setting::Bluetooth:
        return m_bus.property(bluez, adapterPath, adapterInterface, QStringLiteral("Powered")).toBool();
    case Setting::PowerSaver:
        return m_bus.property(powerProfiles, powerProfilesPath, powerProfiles, QStringLiteral("ActiveProfile")).toString()
            == QLatin1String("power-saver");
    case Setting::CapsLock:
        return capsLocked();
    case Setting::NaturalScrolling:
        return gsettings({QStringLiteral("get"), QStringLiteral("org.gnome.desktop.peripherals.touchpad"),
                          QStringLiteral("natural-scroll")})
                   == QLatin1String("true")
            && gsettings({QStringLiteral("get"), QStringLiteral("org.gnome.desktop.peripherals.mouse"),
                          QStringLiteral("natural-scroll")})
                   == QLatin1String("true");
    }
    // Reached only for a value outside the enum.
    return false;
}

QJsonObject SystemSwitchStatesTest::runHost(const QString &request, const QProcessEnvironment &extra)
{
    // Starts from the test's own environment, then points the host at the private bus, the Xvfb
    // display and m_home's folders.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The host's system bus becomes m_bus, where the mocks live.
    environment.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"), m_bus.address());
    environment.insert(QStringLiteral("DISPLAY"), m_display);
    // The host needs no window. DISPLAY is still set, so its caps lock path reaches Xvfb.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), m_home.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_STATE_HOME"), m_home.filePath(QStringLiteral("state")));
    // With GNOME as the desktop and the keyfile backend, natural scrolling goes through the same
    // keyfile that gsettings() reads.
    environment.insert(QStringLiteral("XDG_CURRENT_DESKTOP"), QStringLiteral("GNOME"));
    environment.insert(QStringLiteral("GSETTINGS_BACKEND"), QStringLiteral("keyfile"));
    // Both Wayland hints are removed so the host sees an X11 session. nothingToSwitch puts them
    // back through extra.
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.remove(QStringLiteral("XDG_SESSION_TYPE"));
    m_desktop.apply(environment);
    // Applied last so a row can override anything above, such as GSETTINGS_BACKEND.
    for (const QString &name : extra.keys())
        environment.insert(name, extra.value(name));
    return PluginHostRun::reply(environment, {QStringLiteral("--backend"), QStringLiteral("system"), request});
}

void SystemSwitchStatesTest::alreadyInState_data()
{
    QTest::addColumn<Setting>("setting");
    QTest::addColumn<QString>("object");
    QTest::addColumn<QString>("word");
    QTest::addColumn<bool>("on");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");

    // Per switch: the row name, the object name sent as normValue, and the word sent as value and
    // used in the reply text.
    const struct
    {
        Setting setting;
        const char *name;
        QString object;
        QString word;
    } settings[] = {
        {Setting::Wifi, "Wi-Fi", QStringLiteral("WIFI"), QStringLiteral("无线网络")},
        {Setting::Bluetooth, "Bluetooth", QStringLiteral("bluetooth"), QStringLiteral("蓝牙")},
        {Setting::PowerSaver, "power saver", QStringLiteral("ECO PRO"), QStringLiteral("节能模式")},
        {Setting::CapsLock, "caps lock", QStringLiteral("capsLocker"), QStringLiteral("大写锁定")},
        {Setting::NaturalScrolling, "natural scrolling", QStringLiteral("naturalRolling"), QStringLiteral("自然滚动")},
    };
    for (const auto &entry : settings) {
        // Each switch gets two rows. An "on" row expects -10605 with the word plus the "already
        // on" suffix, and an "off" row expects -10606 with the "already off" suffix.
        QTest::addRow("%s already on", entry.name) << entry.setting << entry.object << entry.word << true << -10605
                                                   << entry.word + QStringLiteral("已经是打开状态了。");
        QTest::addRow("%s already off", entry.name) << entry.setting << entry.object << entry.word << false << -10606
                                                    << entry.word + QStringLiteral("已经是关闭状态了。");
    }
}

void SystemSwitchStatesTest::alreadyInState()
{
    QFETCH(Setting, setting);
    QFETCH(QString, object);
    QFETCH(QString, word);
    QFETCH(bool, on);
    QFETCH(int, code);
    QFETCH(QString, text);
    setState(setting, on);

    // The request asks for the state the switch already has.
    const QJsonObject reply = runHost(request(object, word, on));
    QCOMPARE(reply.value(QStringLiteral("code")).toInt(), code);
    // displayText and ttsText must carry the same text.
    QCOMPARE(reply.value(QStringLiteral("displayText")).toString(), text);
    QCOMPARE(reply.value(QStringLiteral("ttsText")).toString(), text);
    // The state must be unchanged.
    QCOMPARE(state(setting), on);
}

// Without a session bus dconf cannot store the change: the reply must not
// claim it was made.
void SystemSwitchStatesTest::naturalScrollingNotStored()
{
    // Sends GSettings through dconf to a session bus socket the test never creates, with a HOME of
    // its own, so nothing can store the change.
    QProcessEnvironment extra;
    extra.insert(QStringLiteral("GSETTINGS_BACKEND"), QStringLiteral("dconf"));
    extra.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
                 QStringLiteral("unix:path=") + m_home.filePath(QStringLiteral("no-session-bus")));
    extra.insert(QStringLiteral("HOME"), m_home.filePath(QStringLiteral("home")));
    const QJsonObject reply = runHost(request(QStringLiteral("naturalRolling"), QStringLiteral("自然滚动"), true), extra);
    // -1 comes with the generic "tried, but failed" text, not with success.
    QCOMPARE(reply.value(QStringLiteral("code")).toInt(), -1);
    QCOMPARE(reply.value(QStringLiteral("displayText")).toString(), QStringLiteral("已尝试执行，但操作失败，请稍后重试。"));
}

void SystemSwitchStatesTest::naturalScrollingInTheSessionsDconf_data()
{
    QTest::addColumn<bool>("sessionsConfigHome"); // the host has the session's XDG_CONFIG_HOME
    QTest::addColumn<bool>("before");
    QTest::addColumn<bool>("on");
    QTest::addColumn<int>("code");

    // Each row gives the state set beforehand, the state requested, and the expected code.
    // "already on" expects -10605, as in alreadyInState.
    QTest::newRow("on") << true << false << true << 0;
    QTest::newRow("off") << true << true << false << 0;
    QTest::newRow("already on") << true << true << true << -10605;
    // Here the host's XDG_CONFIG_HOME is m_home/config and not session-config.
    QTest::newRow("on, the host given another XDG_CONFIG_HOME") << false << false << true << 0;
}

// GSettings on dconf, as on a GNOME session: the change goes through the
// session's dconf service, and the reply says what that service stored,
// also when the host was given another XDG_CONFIG_HOME than the session's
// (its own view of dconf's database is then another file).
void SystemSwitchStatesTest::naturalScrollingInTheSessionsDconf()
{
    QFETCH(bool, sessionsConfigHome);
    QFETCH(bool, before);
    QFETCH(bool, on);
    QFETCH(int, code);
    const QString sessionConfig = m_home.filePath(QStringLiteral("session-config"));
    // Runs only on the first row. The bus is started once and serves every row.
    if (m_session.isEmpty()) {
        m_session.insert(QStringLiteral("HOME"), m_home.filePath(QStringLiteral("session-home")));
        m_session.insert(QStringLiteral("XDG_CONFIG_HOME"), sessionConfig);
        m_session.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_home.filePath(QStringLiteral("session-runtime")));
        QVERIFY(QDir().mkpath(m_session.value(QStringLiteral("XDG_RUNTIME_DIR"))));
        // Owner-only access (0700), as the base directory spec expects of XDG_RUNTIME_DIR.
        QVERIFY(QFile::setPermissions(m_session.value(QStringLiteral("XDG_RUNTIME_DIR")),
                                      QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
        // The bus, and so dconf's service it starts, runs in the session's
        // folders.
        const QProcessEnvironment own = QProcessEnvironment::systemEnvironment();
        // The bus daemon inherits the test's environment when it starts, so the session's
        // variables are set just around start() and restored right after.
        for (const QString &name : m_session.keys())
            qputenv(name.toUtf8().constData(), m_session.value(name).toUtf8());
        // Registered before start() so the bus can activate dconf's service on demand.
        QVERIFY(m_sessionBus.addMachineService(QStringLiteral("ca.desrt.dconf")));
        // The result is kept and checked only after the variables are restored, so a failed start
        // still leaves the test's environment as it was.
        const bool started = m_sessionBus.start();
        for (const QString &name : m_session.keys())
            qputenv(name.toUtf8().constData(), own.value(name).toUtf8());
        QVERIFY(started);
        // The host and sessionSays both reach the session bus through this address, with dconf as
        // the backend.
        m_session.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), m_sessionBus.address());
        m_session.insert(QStringLiteral("GSETTINGS_BACKEND"), QStringLiteral("dconf"));
    }
    // What the session's own programs see.
    const auto sessionSays = [&](const QStringList &arguments) {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(m_session);
        process.setProcessEnvironment(environment);
        process.start(QStringLiteral("gsettings"), arguments);
        if (!process.waitForFinished(10000) || process.exitCode() != 0)
            qWarning() << "gsettings" << arguments << "failed:" << process.readAllStandardError();
        return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
    };
    const QStringList schemas{QStringLiteral("org.gnome.desktop.peripherals.touchpad"),
                              QStringLiteral("org.gnome.desktop.peripherals.mouse")};
    for (const QString &schema : schemas) {
        sessionSays({QStringLiteral("set"), schema, QStringLiteral("natural-scroll"),
                     before ? QStringLiteral("true") : QStringLiteral("false")});
    }

    // The host gets the session's variables, and in the last row another XDG_CONFIG_HOME.
    QProcessEnvironment extra = m_session;
    if (!sessionsConfigHome)
        extra.insert(QStringLiteral("XDG_CONFIG_HOME"), m_home.filePath(QStringLiteral("config")));
    const QJsonObject reply = runHost(request(QStringLiteral("naturalRolling"), QStringLiteral("自然滚动"), on), extra);
    QCOMPARE(reply.value(QStringLiteral("code")).toInt(), code);
    // Reads back through the session, not through the host's view, so the reply is checked against
    // what dconf actually stored.
    for (const QString &schema : schemas) {
        QCOMPARE(sessionSays({QStringLiteral("get"), schema, QStringLiteral("natural-scroll")}),
                 on ? QStringLiteral("true") : QStringLiteral("false"));
    }
}

void SystemSwitchStatesTest::nothingToSwitch_data()
{
    QTest::addColumn<Setting>("setting");
    QTest::addColumn<QString>("object");
    QTest::addColumn<QString>("word");
    // Extra variables for the host, each written as "NAME=value".
    QTest::addColumn<QStringList>("environment");

    // Given to the natural-scrolling rows so the host reaches no session bus.
    const QString noSessionBus = QStringLiteral("DBUS_SESSION_BUS_ADDRESS=unix:path=")
        + m_home.filePath(QStringLiteral("no-session-bus"));
    const QString capsLock = QStringLiteral("capsLocker");
    const QString capsLockWord = QStringLiteral("大写锁定");
    const QString scrolling = QStringLiteral("naturalRolling");
    const QString scrollingWord = QStringLiteral("自然滚动");
    QTest::newRow("caps lock on a Wayland session")
        << Setting::CapsLock << capsLock << capsLockWord << QStringList{QStringLiteral("XDG_SESSION_TYPE=wayland")};
    QTest::newRow("caps lock beside a Wayland display")
        << Setting::CapsLock << capsLock << capsLockWord << QStringList{QStringLiteral("WAYLAND_DISPLAY=wayland-0")};
    QTest::newRow("natural scrolling on Plasma without KWin")
        << Setting::NaturalScrolling << scrolling << scrollingWord
        << QStringList{QStringLiteral("XDG_CURRENT_DESKTOP=KDE"), noSessionBus};
    QTest::newRow("natural scrolling on another desktop")
        << Setting::NaturalScrolling << scrolling << scrollingWord
        << QStringList{QStringLiteral("XDG_CURRENT_DESKTOP=XFCE"), noSessionBus};
}

// Where the desktop offers no such switch the reply says so, in words.
void SystemSwitchStatesTest::nothingToSwitch()
{
    QFETCH(Setting, setting);
    QFETCH(QString, object);
    QFETCH(QString, word);
    QFETCH(QStringList, environment);
    // Starting from off means a host that did switch would show it in the check below.
    setState(setting, false);

    QProcessEnvironment extra;
    for (const QString &variable : environment)
        extra.insert(variable.section(QLatin1Char('='), 0, 0), variable.section(QLatin1Char('='), 1));
    const QJsonObject reply = runHost(request(object, word, true), extra);
    const QString text = QStringLiteral("没有找到您的") + word + QStringLiteral("调节项。");
    // -10602 comes with the "no such setting found" text built from the word.
    QCOMPARE(reply.value(QStringLiteral("code")).toInt(), -10602);
    QCOMPARE(reply.value(QStringLiteral("displayText")).toString(), text);
    QCOMPARE(reply.value(QStringLiteral("ttsText")).toString(), text);
    QCOMPARE(state(setting), false);
}

// The profile to return to is kept where the next host finds it.
void SystemSwitchStatesTest::powerSaverProfileOutlivesTheHost()
{
    // A daemon under the current name, which is asked first, that takes writes.
    std::unique_ptr<TestDaemon> daemon =
        m_bus.startMock(currentPowerProfiles, {currentPowerProfiles, currentPowerProfilesPath, currentPowerProfiles});
    // The mock must run before any call adds properties to it.
    QVERIFY(daemon);
    // Stops the mock on every exit, including the early return of a failed QCOMPARE.
    auto stop = qScopeGuard([&] { m_bus.stopMock(daemon, currentPowerProfiles); });
    // The daemon starts at "performance", the profile the second run must return to.
    QCOMPARE(m_bus.call(currentPowerProfiles, currentPowerProfilesPath, mockInterface, QStringLiteral("AddProperty"),
                        {currentPowerProfiles, QStringLiteral("ActiveProfile"),
                         QVariant::fromValue(QDBusVariant(QStringLiteral("performance")))})
                 .type(),
             QDBusMessage::ReplyMessage);
    // Like the real daemon, it lists its profiles: only a listed one is
    // restored.
    qDBusRegisterMetaType<QList<QVariantMap>>();
    // Each listed profile is a map with Profile and Driver. qDBusRegisterMetaType above lets the
    // list be marshalled as aa{sv}.
    QList<QVariantMap> offered;
    for (const char *name : {"power-saver", "balanced", "performance"})
        offered.append({{QStringLiteral("Profile"), QLatin1String(name)}, {QStringLiteral("Driver"), QStringLiteral("test")}});
    QCOMPARE(m_bus.call(currentPowerProfiles, currentPowerProfilesPath, mockInterface, QStringLiteral("AddProperty"),
                        {currentPowerProfiles, QStringLiteral("Profiles"),
                         QVariant::fromValue(QDBusVariant(QVariant::fromValue(offered)))})
                 .type(),
             QDBusMessage::ReplyMessage);
    // Reads ActiveProfile straight from the mock, without the host.
    const auto profile = [&] {
        return m_bus.property(currentPowerProfiles, currentPowerProfilesPath, currentPowerProfiles,
                              QStringLiteral("ActiveProfile"))
            .toString();
    };

    // With a default of -1, a reply without a code fails the test. The two hosts are separate
    // processes, so the second can return to "performance" only from what the first one kept.
    QCOMPARE(runHost(request(QStringLiteral("ECO PRO"), QStringLiteral("节能模式"), true)).value(QStringLiteral("code")).toInt(-1), 0);
    QCOMPARE(profile(), QStringLiteral("power-saver"));
    QCOMPARE(runHost(request(QStringLiteral("ECO PRO"), QStringLiteral("节能模式"), false)).value(QStringLiteral("code")).toInt(-1), 0);
    QCOMPARE(profile(), QStringLiteral("performance"));
}

// Runs with a QCoreApplication and no GUI. The X server is reached through Xlib directly.
QTEST_GUILESS_MAIN(SystemSwitchStatesTest)
#include "tst_systemswitchstates.moc"
