// SPDX-License-Identifier: MIT
#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QStringList>

// The simulated backend's state as JSON: its defaults, how a state read from
// outside is brought into shape, and how a change is applied to a state.
// Plain functions of their arguments: the control center, the state file
// and anything else of the backend use it alike.
//
// Schema, with the defaults:
//   speaker, microphone: {"volume": 0.5, "mute": false, "min": 0.0, "max": 1.0}
//   brightness: {"min": 0.1, "max": 1.0, "levels": {"eDP-1": 0.8}, "names": ["eDP-1"]}
//     ("names" falls back to the keys of "levels" when absent)
//   wifi, bluetooth: true; powerSaver, capsLock, naturalScrolling: false
//   info: {"CPU", "RAM", "disk", "systemVersion", "systemType", "kernelVersion"}: texts
//   fail: {"<operation>": status}
//   calls: [{"op": "<operation>", "args": [...]}]: the last keptCalls calls
class SimulatedStateSchema
{
public:
    // How many calls "calls" keeps: the oldest go first.
    static constexpr int keptCalls = 1000;

    // The default state. Built once; a copy shares it until it is changed.
    static QJsonObject defaults();
    // Brings a state read from outside into the schema: defaults for what is
    // missing or has the wrong type, unknown keys kept.
    static QJsonObject normalized(const QJsonObject &state);
    // Takes every key of `defaults` from `given` when it has the same JSON
    // type there, else the default; keys of `given` that `defaults` does not
    // know stay.
    static QJsonObject merged(const QJsonObject &defaults, const QJsonObject &given);

    // Sets `path` to `value` in `state` (unless `path` is empty) and appends
    // `call` to its "calls", dropping the oldest beyond keptCalls.
    static void apply(QJsonObject &state, const QStringList &path, const QJsonValue &value, const QJsonObject &call);
    // The value at `path` in `state` (undefined when missing).
    static QJsonValue valueAt(const QJsonObject &state, const QStringList &path);

private:
    SimulatedStateSchema() = delete;
};
