// SPDX-License-Identifier: MIT
#include "PrivateSystemBus.h"

#include <QDBusConnectionInterface>
#include <QDBusVariant>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QElapsedTimer>
#include <QThread>

namespace {

// Debian's interpreter, which has python3-dbusmock; another python3 may come
// first on PATH.
const QString python = QStringLiteral("/usr/bin/python3");
// Ten seconds, shared by the wait for the daemon's printed address and by the polling in
// waitForOwner().
constexpr int startTimeoutMs = 10000;

} // namespace

// The two kinds get different connection names, so a System and a Session bus can live in one test
// process with separate named QDBusConnections.
PrivateSystemBus::PrivateSystemBus(Kind kind)
    : m_kind(kind)
    , m_connectionName(kind == Kind::System ? QStringLiteral("test-private-system-bus")
                                            : QStringLiteral("test-private-session-bus"))
{
}

// m_daemon is destroyed only after this body, so a daemon frozen by pause() is thawed here first,
// and the named connection is dropped while the daemon still runs.
PrivateSystemBus::~PrivateSystemBus()
{
    if (m_daemon)
        m_daemon->resume();
    QDBusConnection::disconnectFromBus(m_connectionName);
}

// The variable start() sets in this process and startMock() hands to each mock, so both reach this
// bus.
QString PrivateSystemBus::variable() const
{
    return m_kind == Kind::System ? QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS") : QStringLiteral("DBUS_SESSION_BUS_ADDRESS");
}

// Before start() there is no daemon and this does nothing; the same holds for resume().
void PrivateSystemBus::pause()
{
    if (m_daemon)
        m_daemon->pause();
}

void PrivateSystemBus::resume()
{
    if (m_daemon)
        m_daemon->resume();
}

// Lives inside the temporary directory; start() names it as the only servicedir in the bus
// configuration, and every service file is written there.
QString PrivateSystemBus::serviceFolder() const
{
    return m_logs.filePath(QStringLiteral("services"));
}

// Example: busName "org.example.Foo" with command {"/bin/foo", "--x"} writes
// org.example.Foo.service holding "Name=org.example.Foo" and "Exec=/bin/foo --x"; the arguments
// are joined with single spaces as they stand.
bool PrivateSystemBus::addActivatableService(const QString &busName, const QStringList &command)
{
    if (!QDir().mkpath(serviceFolder()))
        return false;
    QSaveFile file(serviceFolder() + QLatin1Char('/') + busName + QStringLiteral(".service"));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // QSaveFile writes to a temporary file and only replaces the target on commit(), so a running
    // bus never reads a half-written file.
    file.write("[D-BUS Service]\nName=" + busName.toUtf8() + "\nExec=" + command.join(QLatin1Char(' ')).toUtf8() + '\n');
    // Before start(), reloadServices() returns true and the file is read when the daemon first
    // loads its configuration.
    return file.commit() && reloadServices();
}

// QFile::copy does not overwrite, so this is false when the machine has no such file and also when
// the name was already added.
bool PrivateSystemBus::addMachineService(const QString &busName)
{
    const QString name = busName + QStringLiteral(".service");
    return QDir().mkpath(serviceFolder())
        && QFile::copy(QStringLiteral("/usr/share/dbus-1/services/") + name, serviceFolder() + QLatin1Char('/') + name)
        && reloadServices();
}

void PrivateSystemBus::removeActivatableService(const QString &busName)
{
    // Reloads only when a file was really removed; an unknown name does nothing.
    if (QFile::remove(serviceFolder() + QLatin1Char('/') + busName + QStringLiteral(".service")))
        reloadServices();
}

bool PrivateSystemBus::reloadServices()
{
    // Without a daemon there is nothing to tell; start() will read the folder anyway.
    if (!m_daemon)
        return true;
    // ReloadConfig makes the daemon read its configuration and service folder again; an error
    // reply or a timeout gives false.
    return call(QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
                QStringLiteral("org.freedesktop.DBus"), QStringLiteral("ReloadConfig"))
               .type()
        == QDBusMessage::ReplyMessage;
}

// The order matters: the folder and configuration must exist before the daemon reads them, and the
// environment variable is set only once a real address is known.
bool PrivateSystemBus::start()
{
    // The session bus's own rules, but only our folder of services.
    if (!QDir().mkpath(serviceFolder()))
        return false;
    QSaveFile configuration(m_logs.filePath(QStringLiteral("bus.conf")));
    if (!configuration.open(QIODevice::WriteOnly))
        return false;
    // The permissive policy lets mocks own any name and tests send anywhere; the folder path is
    // HTML-escaped so a path containing & or < keeps the XML valid.
    configuration.write(QStringLiteral(
                            "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
                            " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                            "<busconfig>\n"
                            "  <type>session</type>\n"
                            "  <keep_umask/>\n"
                            "  <listen>unix:tmpdir=/tmp</listen>\n"
                            "  <auth>EXTERNAL</auth>\n"
                            "  <servicedir>%1</servicedir>\n"
                            "  <policy context=\"default\">\n"
                            "    <allow send_destination=\"*\" eavesdrop=\"true\"/>\n"
                            "    <allow eavesdrop=\"true\"/>\n"
                            "    <allow own=\"*\"/>\n"
                            "  </policy>\n"
                            "</busconfig>\n")
                            .arg(serviceFolder().toHtmlEscaped())
                            .toUtf8());
    if (!configuration.commit())
        return false;
    // --print-address=1 makes the daemon write its address to standard output, the line read just
    // below.
    m_daemon = std::make_unique<TestDaemon>(
        QStringLiteral("dbus-daemon"),
        QStringList{QStringLiteral("--config-file=") + m_logs.filePath(QStringLiteral("bus.conf")),
                    QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
    if (!m_daemon->start())
        return false;
    // Empty when the daemon printed nothing within the timeout.
    m_address = QString::fromUtf8(m_daemon->readLine(startTimeoutMs));
    if (m_address.isEmpty()) {
        qWarning() << "dbus-daemon gave no address:" << m_daemon->errorOutput();
        return false;
    }
    qputenv(variable().toUtf8().constData(), m_address.toUtf8());
    // The connection registered under m_connectionName is the one call() and waitForOwner() use.
    return QDBusConnection::connectToBus(m_address, m_connectionName).isConnected();
}

QString PrivateSystemBus::address() const
{
    return m_address;
}

// Each mock gets the system environment with the bus variable pointing here; --system makes
// dbusmock use the system bus, which that variable redirects to this daemon.
std::unique_ptr<TestDaemon> PrivateSystemBus::startMock(const QString &busName, const QStringList &arguments)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(variable(), m_address);
    QStringList command{QStringLiteral("-m"), QStringLiteral("dbusmock")};
    if (m_kind == Kind::System)
        command << QStringLiteral("--system");
    auto mock = std::make_unique<TestDaemon>(python, command + arguments, environment);
    // m_mocks numbers the logs: the first mock writes mock-1.log, the second mock-2.log.
    mock->setLogFile(m_logs.filePath(QStringLiteral("mock-%1.log").arg(++m_mocks)));
    // On failure the TestDaemon is destroyed when this returns null.
    if (!mock->start() || !waitForOwner(busName, true)) {
        qWarning() << "dbusmock for" << busName << "did not come up:" << mock->errorOutput();
        return nullptr;
    }
    return mock;
}

// The caller's pointer is reset so it cannot be used again; waiting for the name to vanish keeps a
// later startMock() of the same name from seeing the old owner.
void PrivateSystemBus::stopMock(std::unique_ptr<TestDaemon> &mock, const QString &busName)
{
    if (!mock)
        return;
    mock->stop();
    mock.reset();
    waitForOwner(busName, false);
}

// Polls every 20 ms for up to ten seconds; the sleep blocks this thread's event loop, and with no
// connection it gives false at once.
bool PrivateSystemBus::waitForOwner(const QString &busName, bool owned)
{
    QDBusConnectionInterface *bus = QDBusConnection(m_connectionName).interface();
    QElapsedTimer timer;
    timer.start();
    while (bus && timer.elapsed() < startTimeoutMs) {
        if (bus->isServiceRegistered(busName).value() == owned)
            return true;
        QThread::msleep(20);
    }
    return false;
}

QDBusMessage PrivateSystemBus::call(const QString &service, const QString &path, const QString &interface,
                                    const QString &method, const QVariantList &arguments)
{
    QDBusMessage message = QDBusMessage::createMethodCall(service, path, interface, method);
    message.setArguments(arguments);
    // Blocks up to five seconds; an error is logged, but the reply is still returned for the
    // caller to inspect.
    const QDBusMessage reply = QDBusConnection(m_connectionName).call(message, QDBus::Block, 5000);
    if (reply.type() == QDBusMessage::ErrorMessage)
        qWarning() << "Test call" << method << "on" << path << "failed:" << reply.errorMessage();
    return reply;
}

QVariant PrivateSystemBus::property(const QString &service, const QString &path, const QString &interface,
                                   const QString &name)
{
    const QDBusMessage reply = call(service, path, QStringLiteral("org.freedesktop.DBus.Properties"),
                                    QStringLiteral("Get"), {interface, name});
    // Get answers with the value wrapped in a QDBusVariant; an error reply has no arguments, which
    // gives an invalid QVariant.
    return reply.arguments().value(0).value<QDBusVariant>().variant();
}

bool PrivateSystemBus::setProperty(const QString &service, const QString &path, const QString &interface,
                                   const QString &name, const QVariant &value)
{
    // Set expects its value as a D-Bus variant, hence the QDBusVariant wrapping.
    const QDBusMessage reply = call(service, path, QStringLiteral("org.freedesktop.DBus.Properties"),
                                    QStringLiteral("Set"), {interface, name, QVariant::fromValue(QDBusVariant(value))});
    return reply.type() == QDBusMessage::ReplyMessage;
}
