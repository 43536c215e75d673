// SPDX-License-Identifier: MIT
#include "NaturalScrolling.h"

#include "BusCalls.h"
#include "BusConnection.h"
#include "DconfCommitWatch.h"
#include "LogExcerpt.h"
#include "ReadBack.h"
#include "ServiceDeadline.h"
#include "SystemLog.h"
#include "SystemStatus.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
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
#include <mutex>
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
// to finish by itself when the deadline passes first. One such thread at a
// time: while one waits (a dconf service that does not answer), every caller
// waits for that one, which ends only once everything written before and
// after it has been committed. So no thread per request piles up.
bool syncedBefore(ServiceDeadline &deadline)
{
    static std::mutex mutex;
    static std::shared_future<void> running;
    std::shared_future<void> done;
    {
        const std::lock_guard<std::mutex> locker(mutex);
        if (!running.valid() || running.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
            auto synced = std::make_shared<std::promise<void>>();
            running = synced->get_future().share();
            std::thread([synced] {
                g_settings_sync();
                synced->set_value();
            }).detach();
        }
        done = running;
    }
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

// Settings of `schema` that read what the store holds now. The process's own
// dconf backend answers with what this process wrote until the dconf service
// has confirmed it, and for ever while the service does not answer: a write
// that was never stored would be taken for the state. So on dconf the
// settings are read through a backend of their own, which has written
// nothing and reads the database itself.
std::unique_ptr<GSettings, ObjectUnref> storedSettings(GSettingsSchema *schema, bool dconf)
{
    GSettingsBackend *backend = nullptr;
    if (dconf) {
        const GType type = g_type_from_name("DConfSettingsBackend");
        if (type != 0)
            backend = G_SETTINGS_BACKEND(g_object_new(type, nullptr));
    }
    std::unique_ptr<GSettings, ObjectUnref> settings(g_settings_new_full(schema, backend, nullptr));
    if (backend)
        g_object_unref(backend);
    return settings;
}

bool desktopIs(const char *name)
{
    const QStringList desktops = qEnvironmentVariable("XDG_CURRENT_DESKTOP").split(QLatin1Char(':'), Qt::SkipEmptyParts);
    return desktops.contains(QLatin1String(name), Qt::CaseInsensitive);
}

// A value KWin sent as the D-Bus type `signature` (Qt hands containers
// over as QDBusArgument) or as the Qt type T; false, logged, for anything
// else.
template<typename T>
bool demarshalled(const QVariant &value, const char *signature, const QString &name, T &result)
{
    if (value.userType() == qMetaTypeId<QDBusArgument>()
        && value.value<QDBusArgument>().currentSignature() == QLatin1String(signature)) {
        result = qdbus_cast<T>(value.value<QDBusArgument>());
        return true;
    }
    if (value.userType() == qMetaTypeId<T>()) {
        result = qvariant_cast<T>(value);
        return true;
    }
    return BusCalls::hasType(value, qMetaTypeId<T>(), kwinService, name);
}

// A boolean property of a KWin input device: false when absent, and
// unreadable (false returned) when of another type.
bool deviceFlag(const QVariantMap &properties, const QString &name, bool &flag)
{
    const QVariant value = properties.value(name);
    flag = false;
    if (!value.isValid())
        return true;
    if (!BusCalls::hasType(value, QMetaType::Bool, kwinService, name))
        return false;
    flag = value.toBool();
    return true;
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

    QStringList sysNames;
    if (!demarshalled(names, "as", QStringLiteral("devicesSysNames"), sysNames))
        return ReplyCode::Unavailable;
    QStringList toSwitch;
    int supporting = 0;
    for (const QString &name : qAsConst(sysNames)) {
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
        QVariantMap properties;
        if (reply.signature() != QLatin1String("a{sv}")
            || !demarshalled(reply.arguments().constFirst(), "a{sv}", QStringLiteral("the properties of a device"),
                             properties)) {
            return ReplyCode::Unavailable;
        }
        bool pointer = false;
        bool touchpad = false;
        bool supported = false;
        bool natural = false;
        if (!deviceFlag(properties, QStringLiteral("pointer"), pointer)
            || !deviceFlag(properties, QStringLiteral("touchpad"), touchpad)
            || !deviceFlag(properties, QStringLiteral("supportsNaturalScroll"), supported)
            || !deviceFlag(properties, naturalScrollProperty, natural)) {
            return ReplyCode::Unavailable;
        }
        if (!(pointer || touchpad) || !supported)
            continue;
        ++supporting;
        if (natural != enable)
            toSwitch << path;
    }
    if (supporting == 0)
        return ReplyCode::NoDevice;
    if (toSwitch.isEmpty())
        return SystemStatus::alreadyIn(enable);

    for (const QString &path : qAsConst(toSwitch)) {
        QDBusMessage message = QDBusMessage::createMethodCall(kwinService, path,
                                                              QStringLiteral("org.freedesktop.DBus.Properties"),
                                                              QStringLiteral("Set"));
        message << kwinDeviceInterface << naturalScrollProperty << QVariant::fromValue(QDBusVariant(enable));
        const QDBusMessage reply = BusCalls::call(bus, message, m_deadline);
        const int written = BusCalls::statusOf(reply);
        const bool sent = written == ReplyCode::Ok || BusCalls::unanswered(reply);
        if (!sent || !ReadBack::confirmed(m_deadline, [&bus, &path, enable](int waitMs, bool &shown) {
                QVariant value;
                const int read = BusCalls::property(bus, kwinService, path, kwinDeviceInterface, naturalScrollProperty,
                                                    waitMs, value);
                if (read != ReplyCode::Ok)
                    return read;
                if (!BusCalls::hasType(value, QMetaType::Bool, kwinService, naturalScrollProperty))
                    return ReplyCode::Unavailable;
                shown = value.toBool() == enable;
                return ReplyCode::Ok;
            })) {
            qCWarning(lcSystemAbility) << "KWin did not switch natural scrolling of" << logExcerpt(path);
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
    const bool dconf = settingsInDconf();
    std::vector<std::unique_ptr<GSettings, ObjectUnref>> toChange;
    QStringList changedKeys; // as dconf names them
    bool changeNeeded = false;
    for (const char *id : schemaIds) {
        std::unique_ptr<GSettingsSchema, SchemaUnref> schema(g_settings_schema_source_lookup(source, id, TRUE));
        if (!schema || !g_settings_schema_has_key(schema.get(), naturalScrollKey))
            continue;
        std::unique_ptr<GSettings, ObjectUnref> settings(g_settings_new_full(schema.get(), nullptr, nullptr));
        if (bool(g_settings_get_boolean(storedSettings(schema.get(), dconf).get(), naturalScrollKey)) != enable)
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
    if (dconf) {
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
