// SPDX-License-Identifier: MIT
#include "NaturalScrolling.h"

#include "BusCalls.h"
#include "BusConnection.h"
#include "DconfCommitWatch.h"
#include "ServiceDeadline.h"
#include "SystemLog.h"
#include "SystemStatus.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QStringList>
#include <QVariantMap>

// GLib uses "signals" as a name, which Qt defines as a keyword.
#pragma push_macro("signals")
#undef signals
#include <gio/gio.h>
#define G_SETTINGS_ENABLE_BACKEND
#include <gio/gsettingsbackend.h>
#pragma pop_macro("signals")

#include <chrono>
#include <future>
#include <memory>
#include <thread>
#include <vector>

namespace {

constexpr const char *schemaIds[] = {"org.gnome.desktop.peripherals.touchpad", "org.gnome.desktop.peripherals.mouse"};
constexpr char naturalScrollKey[] = "natural-scroll";

const QString kwinService = QStringLiteral("org.kde.KWin");
const QString kwinDevicesPath = QStringLiteral("/org/kde/KWin/InputDevice");
const QString kwinManagerInterface = QStringLiteral("org.kde.KWin.InputDeviceManager");
const QString kwinDeviceInterface = QStringLiteral("org.kde.KWin.InputDevice");
const QString naturalScrollProperty = QStringLiteral("naturalScroll");

struct SchemaUnref
{
    void operator()(GSettingsSchema *schema) const { g_settings_schema_unref(schema); }
};

struct ObjectUnref
{
    void operator()(gpointer object) const { g_object_unref(object); }
};

// g_settings_sync() waits for the backend (dconf commits over the session
// bus) with no limit of ours, so it runs on a thread of its own that is left
// to finish by itself when the deadline passes first.
bool syncedBefore(ServiceDeadline &deadline)
{
    auto synced = std::make_shared<std::promise<void>>();
    std::future<void> done = synced->get_future();
    std::thread([synced] {
        g_settings_sync();
        synced->set_value();
    }).detach();
    return done.wait_for(std::chrono::milliseconds(deadline.remainingMs())) == std::future_status::ready;
}

// GSettings keeps its values in dconf (the desktop's own store, written by
// the session's dconf service) rather than in memory or a key file.
bool settingsInDconf()
{
    GSettingsBackend *backend = g_settings_backend_get_default();
    const bool dconf = g_strcmp0(G_OBJECT_TYPE_NAME(backend), "DConfSettingsBackend") == 0;
    g_object_unref(backend);
    return dconf;
}

bool desktopIs(const char *name)
{
    const QStringList desktops = qEnvironmentVariable("XDG_CURRENT_DESKTOP").split(QLatin1Char(':'), Qt::SkipEmptyParts);
    return desktops.contains(QLatin1String(name), Qt::CaseInsensitive);
}

template<typename T>
T demarshalled(const QVariant &value)
{
    if (value.canConvert<QDBusArgument>())
        return qdbus_cast<T>(value.value<QDBusArgument>());
    return qvariant_cast<T>(value);
}

} // namespace

NaturalScrolling::NaturalScrolling(ServiceDeadline &deadline)
    : m_deadline(deadline)
{
}

int NaturalScrolling::setEnabled(bool enable) const
{
    if (desktopIs("GNOME"))
        return setInGSettings(enable);
    return setOnKWin(enable);
}

int NaturalScrolling::setOnKWin(bool enable) const
{
    const QDBusConnection bus = BusConnection::session(m_deadline);
    bool running = false;
    const int status = BusCalls::hasOwner(bus, kwinService, m_deadline, running);
    if (status != ReplyCode::Ok || !running) {
        qCWarning(lcSystemAbility) << "No desktop setting for natural scrolling that could be applied here";
        return ReplyCode::NoDevice;
    }
    QVariant names;
    int read = BusCalls::property(bus, kwinService, kwinDevicesPath, kwinManagerInterface,
                                  QStringLiteral("devicesSysNames"), m_deadline, names);
    if (read != ReplyCode::Ok) {
        // KWin on X11 has no input devices of its own to offer.
        qCWarning(lcSystemAbility) << "KWin offers no input devices";
        return read == ReplyCode::Unavailable ? read : ReplyCode::NoDevice;
    }

    QStringList toSwitch;
    int supporting = 0;
    for (const QString &name : demarshalled<QStringList>(names)) {
        const QString path = kwinDevicesPath + QLatin1Char('/') + name;
        QDBusMessage message = QDBusMessage::createMethodCall(kwinService, path,
                                                              QStringLiteral("org.freedesktop.DBus.Properties"),
                                                              QStringLiteral("GetAll"));
        message << kwinDeviceInterface;
        const QDBusMessage reply = BusCalls::call(bus, message, m_deadline);
        read = BusCalls::statusOf(reply);
        if (read == ReplyCode::Unavailable && m_deadline.expired())
            return read;
        if (read != ReplyCode::Ok)
            continue; // unplugged meanwhile
        const QVariantMap properties = demarshalled<QVariantMap>(reply.arguments().value(0));
        const bool pointing = properties.value(QStringLiteral("pointer")).toBool()
            || properties.value(QStringLiteral("touchpad")).toBool();
        if (!pointing || !properties.value(QStringLiteral("supportsNaturalScroll")).toBool())
            continue;
        ++supporting;
        if (properties.value(naturalScrollProperty).toBool() != enable)
            toSwitch << path;
    }
    if (supporting == 0)
        return ReplyCode::NoDevice;
    if (toSwitch.isEmpty())
        return SystemStatus::alreadyIn(enable);

    for (const QString &path : toSwitch) {
        const int written = BusCalls::setProperty(bus, kwinService, path, kwinDeviceInterface, naturalScrollProperty,
                                                  enable, m_deadline);
        QVariant value;
        if (written != ReplyCode::Ok
            || BusCalls::property(bus, kwinService, path, kwinDeviceInterface, naturalScrollProperty, m_deadline, value)
                != ReplyCode::Ok
            || value.toBool() != enable) {
            qCWarning(lcSystemAbility) << "KWin did not switch natural scrolling of" << path;
            return written == ReplyCode::Unavailable ? written : ReplyCode::Failed;
        }
    }
    return ReplyCode::Ok;
}

int NaturalScrolling::setInGSettings(bool enable) const
{
    GSettingsSchemaSource *source = g_settings_schema_source_get_default();
    if (!source)
        return ReplyCode::NoDevice;
    // Every key is written when one needs the change: what this process
    // reads need not be what the session's dconf service has (see
    // DconfCommitWatch), and a key written with the value it has is harmless.
    std::vector<std::unique_ptr<GSettings, ObjectUnref>> toChange;
    QStringList changedKeys; // as dconf names them
    bool changeNeeded = false;
    for (const char *id : schemaIds) {
        std::unique_ptr<GSettingsSchema, SchemaUnref> schema(g_settings_schema_source_lookup(source, id, TRUE));
        if (!schema || !g_settings_schema_has_key(schema.get(), naturalScrollKey))
            continue;
        std::unique_ptr<GSettings, ObjectUnref> settings(g_settings_new_full(schema.get(), nullptr, nullptr));
        if (bool(g_settings_get_boolean(settings.get(), naturalScrollKey)) != enable)
            changeNeeded = true;
        changedKeys << QString::fromUtf8(g_settings_schema_get_path(schema.get())) + QLatin1String(naturalScrollKey);
        toChange.push_back(std::move(settings));
    }
    if (toChange.empty())
        return ReplyCode::NoDevice;
    if (!changeNeeded)
        return SystemStatus::alreadyIn(enable);

    // On dconf the session's dconf service confirms what it stored; it is
    // listened to before anything is written.
    std::unique_ptr<DconfCommitWatch> commits;
    if (settingsInDconf()) {
        commits = std::make_unique<DconfCommitWatch>(BusConnection::session(m_deadline), m_deadline);
        const int watching = commits->start();
        if (watching != ReplyCode::Ok) {
            qCWarning(lcSystemAbility) << "The session's dconf service cannot store" << naturalScrollKey
                                       << (watching == ReplyCode::Unavailable ? "(the session bus gave no answer in time)"
                                                                                 : "(no session bus)");
            return watching;
        }
    }

    bool written = true;
    for (const auto &settings : toChange) {
        if (!g_settings_set_boolean(settings.get(), naturalScrollKey, enable ? TRUE : FALSE))
            written = false;
    }
    if (!written) {
        qCWarning(lcSystemAbility) << "The desktop settings do not let" << naturalScrollKey << "be changed";
        return ReplyCode::Failed;
    }
    // Written through to the backend (dconf commits in the background).
    const bool synced = syncedBefore(m_deadline);
    if (commits) {
        if (!commits->waitFor(changedKeys)) {
            qCWarning(lcSystemAbility) << "The session's dconf service did not store" << naturalScrollKey
                                       << (synced ? "" : "in time");
            return synced ? ReplyCode::Failed : ReplyCode::Unavailable;
        }
        // Stored where the desktop reads it; this process may read another
        // database, which it would then answer from next time.
        for (const auto &settings : toChange) {
            if (bool(g_settings_get_boolean(settings.get(), naturalScrollKey)) != enable) {
                qCWarning(lcSystemAbility).noquote()
                    << "This process reads the desktop settings from another database than the session's dconf "
                       "service writes (its XDG_CONFIG_HOME is not the session's): what it reads of them may be out "
                       "of date";
                break;
            }
        }
        return ReplyCode::Ok;
    }
    if (!synced) {
        qCWarning(lcSystemAbility) << "The desktop settings did not store" << naturalScrollKey << "in time";
        return ReplyCode::Unavailable;
    }
    // Read back: a change the backend could not store has been dropped.
    for (const auto &settings : toChange) {
        if (bool(g_settings_get_boolean(settings.get(), naturalScrollKey)) != enable) {
            qCWarning(lcSystemAbility) << "The desktop settings did not keep" << naturalScrollKey;
            return ReplyCode::Failed;
        }
    }
    return ReplyCode::Ok;
}
