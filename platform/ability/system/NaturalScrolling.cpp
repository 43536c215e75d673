// SPDX-License-Identifier: MIT
#include "NaturalScrolling.h"

#include "BusCalls.h"
#include "BusConnection.h"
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
    if (status != SystemStatus::Ok || !running) {
        qCWarning(lcSystemAbility) << "No desktop setting for natural scrolling that could be applied here";
        return SystemStatus::NoDevice;
    }
    QVariant names;
    int read = BusCalls::property(bus, kwinService, kwinDevicesPath, kwinManagerInterface,
                                  QStringLiteral("devicesSysNames"), m_deadline, names);
    if (read != SystemStatus::Ok) {
        // KWin on X11 has no input devices of its own to offer.
        qCWarning(lcSystemAbility) << "KWin offers no input devices";
        return read == SystemStatus::Unavailable ? read : SystemStatus::NoDevice;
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
        if (read == SystemStatus::Unavailable && m_deadline.expired())
            return read;
        if (read != SystemStatus::Ok)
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
        return SystemStatus::NoDevice;
    if (toSwitch.isEmpty())
        return SystemStatus::alreadyIn(enable);

    for (const QString &path : toSwitch) {
        const int written = BusCalls::setProperty(bus, kwinService, path, kwinDeviceInterface, naturalScrollProperty,
                                                  enable, m_deadline);
        QVariant value;
        if (written != SystemStatus::Ok
            || BusCalls::property(bus, kwinService, path, kwinDeviceInterface, naturalScrollProperty, m_deadline, value)
                != SystemStatus::Ok
            || value.toBool() != enable) {
            qCWarning(lcSystemAbility) << "KWin did not switch natural scrolling of" << path;
            return written == SystemStatus::Unavailable ? written : SystemStatus::Failed;
        }
    }
    return SystemStatus::Ok;
}

int NaturalScrolling::setInGSettings(bool enable) const
{
    GSettingsSchemaSource *source = g_settings_schema_source_get_default();
    if (!source)
        return SystemStatus::NoDevice;
    std::vector<std::unique_ptr<GSettingsSchema, SchemaUnref>> schemas;
    bool changeNeeded = false;
    for (const char *id : schemaIds) {
        std::unique_ptr<GSettingsSchema, SchemaUnref> schema(g_settings_schema_source_lookup(source, id, TRUE));
        if (!schema || !g_settings_schema_has_key(schema.get(), naturalScrollKey))
            continue;
        std::unique_ptr<GSettings, ObjectUnref> settings(g_settings_new_full(schema.get(), nullptr, nullptr));
        if (bool(g_settings_get_boolean(settings.get(), naturalScrollKey)) != enable)
            changeNeeded = true;
        schemas.push_back(std::move(schema));
    }
    if (schemas.empty())
        return SystemStatus::NoDevice;
    if (!changeNeeded)
        return SystemStatus::alreadyIn(enable);

    bool written = true;
    for (const auto &schema : schemas) {
        std::unique_ptr<GSettings, ObjectUnref> settings(g_settings_new_full(schema.get(), nullptr, nullptr));
        if (!g_settings_set_boolean(settings.get(), naturalScrollKey, enable ? TRUE : FALSE))
            written = false;
    }
    // Written through to the backend (dconf commits in the background), then
    // read back: a change the backend could not store has been dropped.
    if (!syncedBefore(m_deadline)) {
        qCWarning(lcSystemAbility) << "The desktop settings did not store" << naturalScrollKey << "in time";
        return SystemStatus::Unavailable;
    }
    for (const auto &schema : schemas) {
        std::unique_ptr<GSettings, ObjectUnref> settings(g_settings_new_full(schema.get(), nullptr, nullptr));
        if (bool(g_settings_get_boolean(settings.get(), naturalScrollKey)) != enable)
            written = false;
    }
    if (!written) {
        qCWarning(lcSystemAbility) << "The desktop settings did not keep" << naturalScrollKey;
        return SystemStatus::Failed;
    }
    return SystemStatus::Ok;
}
