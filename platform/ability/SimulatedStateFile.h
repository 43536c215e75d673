// SPDX-License-Identifier: MIT
#pragma once

#include <QJsonObject>
#include <QString>

// What the simulated backend's state file holds, as this process reads it.
// Internal to the library: the ability objects and the file's watch read
// through it, so that both see one state.
//
// A file may be caught empty or half written (a person or a program
// rewriting it in place truncates it first), or hold something that is no
// JSON object. Such a read is no state: the process keeps the last good state
// it read from that file, or wrote there (the defaults before any, and after
// the file was found missing), and says once that the file could not be read.
// The next read that finds a state takes it again.
class SimulatedStateFile
{
public:
    // A state file larger than this is not read (and never written).
    static constexpr qint64 maxBytes = 4 * 1024 * 1024;

    enum class Outcome {
        State,      // the file held a state: `state` is it, normalized
        Missing,    // there is no file: `state` is the defaults
        Empty,      // empty or only white space: `state` is the last good one
        Unparsable, // no JSON object: `state` is the last good one
        Unusable,   // no regular file, too large or unreadable: `reason` says why
    };

    // Reads the state file at `path` (absolute, as named). Any thread.
    static Outcome read(const QString &path, QJsonObject &state, QString &reason);

    // The last good state of the file at `path`.
    static QJsonObject lastGood(const QString &path);
    // Remembers `state` as the last good state of the file at `path`: a
    // change written there, or kept in memory while the file holds no state.
    static void remember(const QString &path, const QJsonObject &state);
};
