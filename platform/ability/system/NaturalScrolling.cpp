#include "NaturalScrolling.h"

#include "SystemLog.h"
#include "SystemStatus.h"

// GLib uses "signals" as a name, which Qt defines as a keyword.
#pragma push_macro("signals")
#undef signals
#include <gio/gio.h>
#pragma pop_macro("signals")

#include <memory>

namespace {

constexpr const char *schemaIds[] = {"org.gnome.desktop.peripherals.touchpad", "org.gnome.desktop.peripherals.mouse"};
constexpr char naturalScrollKey[] = "natural-scroll";

struct SchemaUnref
{
    void operator()(GSettingsSchema *schema) const { g_settings_schema_unref(schema); }
};

struct ObjectUnref
{
    void operator()(gpointer object) const { g_object_unref(object); }
};

} // namespace

int NaturalScrolling::setEnabled(bool enable) const
{
    GSettingsSchemaSource *source = g_settings_schema_source_get_default();
    if (!source)
        return SystemStatus::NotFound;
    bool found = false;
    bool written = true;
    for (const char *id : schemaIds) {
        std::unique_ptr<GSettingsSchema, SchemaUnref> schema(g_settings_schema_source_lookup(source, id, TRUE));
        if (!schema || !g_settings_schema_has_key(schema.get(), naturalScrollKey))
            continue;
        found = true;
        std::unique_ptr<GSettings, ObjectUnref> settings(g_settings_new_full(schema.get(), nullptr, nullptr));
        if (!g_settings_set_boolean(settings.get(), naturalScrollKey, enable ? TRUE : FALSE)) {
            qCWarning(lcSystemAbility) << "Cannot write" << naturalScrollKey << "of" << id;
            written = false;
        }
    }
    if (!found)
        return SystemStatus::NotFound;
    g_settings_sync();
    return written ? SystemStatus::Ok : SystemStatus::Failed;
}
