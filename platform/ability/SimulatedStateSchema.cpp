// SPDX-License-Identifier: MIT
#include "SimulatedStateSchema.h"

namespace {

// Speaker and microphone each get their own object from separate calls.
QJsonObject deviceDefaults()
{
    return {{QStringLiteral("volume"), 0.5},
            {QStringLiteral("mute"), false},
            {QStringLiteral("min"), 0.0},
            {QStringLiteral("max"), 1.0}};
}

QJsonObject infoDefaults()
{
    return {{QStringLiteral("CPU"), QStringLiteral("Vestra Q8 八核处理器 @ 2.60GHz")},
            {QStringLiteral("RAM"), QStringLiteral("16GB")},
            {QStringLiteral("disk"), QStringLiteral("512GB")},
            {QStringLiteral("systemVersion"), QStringLiteral("Vestra 桌面版 23")},
            {QStringLiteral("systemType"), QStringLiteral("64位")},
            {QStringLiteral("kernelVersion"), QStringLiteral("6.1.0-vestra-amd64")}};
}

QJsonObject buildDefaults()
{
    return {{QStringLiteral("speaker"), deviceDefaults()},
            {QStringLiteral("microphone"), deviceDefaults()},
            {QStringLiteral("brightness"),
             QJsonObject{{QStringLiteral("min"), 0.1},
                         {QStringLiteral("max"), 1.0},
                         {QStringLiteral("levels"), QJsonObject{{QStringLiteral("eDP-1"), 0.8}}},
                         {QStringLiteral("names"), QJsonArray{QStringLiteral("eDP-1")}}}},
            {QStringLiteral("wifi"), true},
            {QStringLiteral("bluetooth"), true},
            {QStringLiteral("powerSaver"), false},
            {QStringLiteral("capsLock"), false},
            {QStringLiteral("naturalScrolling"), false},
            {QStringLiteral("info"), infoDefaults()},
            {QStringLiteral("fail"), QJsonObject()},
            {QStringLiteral("calls"), QJsonArray()}};
}

QJsonObject normalizedBrightness(const QJsonValue &given)
{
    // Anything but an object for "brightness" gives the whole default brightness.
    const QJsonObject defaults = SimulatedStateSchema::defaults().value(QStringLiteral("brightness")).toObject();
    if (!given.isObject())
        return defaults;

    QJsonObject brightness = given.toObject();
    // A non-number limit takes the default, so "max": "full" becomes 1.0.
    for (const QString &key : {QStringLiteral("min"), QStringLiteral("max")}) {
        if (!brightness.value(key).isDouble())
            brightness.insert(key, defaults.value(key));
    }

    const QJsonValue levels = brightness.value(QStringLiteral("levels"));
    if (levels.isObject()) {
        QJsonObject kept;
        const QJsonObject given = levels.toObject();
        // Non-number levels are dropped: {"eDP-1": 0.8, "HDMI-1": "x"} keeps only eDP-1, and an
        // object left empty stays empty rather than taking the defaults.
        for (auto it = given.begin(); it != given.end(); ++it) {
            if (it.value().isDouble())
                kept.insert(it.key(), it.value());
        }
        brightness.insert(QStringLiteral("levels"), kept);
    } else {
        brightness.insert(QStringLiteral("levels"), defaults.value(QStringLiteral("levels")));
    }

    // "names" is optional: without it the monitors are the keys of "levels".
    const QJsonValue names = brightness.value(QStringLiteral("names"));
    // An absent "names" stays absent; an empty array is valid, and one non-string element removes
    // the whole array.
    if (!names.isUndefined()) {
        bool valid = names.isArray();
        for (const QJsonValue &name : names.toArray())
            valid = valid && name.isString();
        if (!valid)
            brightness.remove(QStringLiteral("names"));
    }
    return brightness;
}

// The path must be non-empty. A step that is not an object becomes an empty object through
// toObject, and each child is changed as a copy and then inserted back, because value() returns a
// copy.
void setPath(QJsonObject &object, const QStringList &path, int index, const QJsonValue &value)
{
    const QString &key = path.at(index);
    if (index == path.size() - 1) {
        object.insert(key, value);
        return;
    }
    QJsonObject child = object.value(key).toObject();
    setPath(child, path, index + 1, value);
    object.insert(key, child);
}

} // namespace

QJsonObject SimulatedStateSchema::defaults()
{
    // Built once, on first use, and returned by value.
    static const QJsonObject defaults = buildDefaults();
    return defaults;
}

QJsonObject SimulatedStateSchema::merged(const QJsonObject &defaults, const QJsonObject &given)
{
    QJsonObject merged = given;
    for (auto it = defaults.begin(); it != defaults.end(); ++it) {
        const QJsonValue value = given.value(it.key());
        // Only the top-level JSON type is compared: "wifi": "yes" becomes true, while any number
        // stays, because all numbers share one type. Keys the defaults lack are kept, since the
        // result starts from `given`.
        if (value.type() != it.value().type())
            merged.insert(it.key(), it.value());
    }
    return merged;
}

QJsonObject SimulatedStateSchema::normalized(const QJsonObject &given)
{
    const QJsonObject defaultState = defaults();
    QJsonObject state = merged(defaultState, given);
    // These three objects are merged one level deeper; values inside them are not checked further.
    for (const QString &key : {QStringLiteral("speaker"), QStringLiteral("microphone"), QStringLiteral("info")})
        state.insert(key, merged(defaultState.value(key).toObject(), state.value(key).toObject()));
    // Brightness is normalized from `given` itself, replacing whatever the top-level merge put
    // there.
    state.insert(QStringLiteral("brightness"), normalizedBrightness(given.value(QStringLiteral("brightness"))));
    return state;
}

void SimulatedStateSchema::apply(QJsonObject &state, const QStringList &path, const QJsonValue &value,
                                 const QJsonObject &call)
{
    if (!path.isEmpty())
        setPath(state, path, 0, value);
    // Taken out of the state first, so that the array is not shared while
    // it changes.
    QJsonArray calls = state.take(QStringLiteral("calls")).toArray();
    calls.append(call);
    // A loop, not a single removal, so a state that arrived with many more calls is cut down to
    // the last keptCalls at once.
    while (calls.size() > keptCalls)
        calls.removeFirst();
    state.insert(QStringLiteral("calls"), calls);
}

QJsonValue SimulatedStateSchema::valueAt(const QJsonObject &state, const QStringList &path)
{
    // A missing key at any depth gives an undefined value, and an empty path gives the whole
    // state.
    QJsonValue value = state;
    for (const QString &key : path)
        value = value.toObject().value(key);
    return value;
}
