// SPDX-License-Identifier: MIT
#include "SimulatedStateFile.h"

#include "AbilityLog.h"
#include "SimulatedStateSchema.h"
#include "StateFileAccess.h"

#include <QByteArray>
#include <QDebug>
#include <QHash>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QMutex>
#include <QMutexLocker>
#include <QSet>

namespace {

// Process-wide memory shared by every thread; the mutex guards both containers.
struct Kept
{
    QMutex mutex;
    // By path: the last state read from the file or written there.
    QHash<QString, QJsonObject> lastGood;
    // The files already said to be unreadable.
    QSet<QString> warned;
};

Kept &kept()
{
    static Kept instance;
    return instance;
}

// The caller must hold the mutex; a path never seen gives the defaults.
QJsonObject lastGoodLocked(const QString &path)
{
    const auto found = kept().lastGood.constFind(path);
    return found != kept().lastGood.constEnd() ? found.value() : SimulatedStateSchema::defaults();
}

} // namespace

SimulatedStateFile::Outcome SimulatedStateFile::read(const QString &path, QJsonObject &state, QString &reason)
{
    QByteArray content;
    switch (StateFileAccess::read(path, maxBytes, content, reason)) {
    case StateFileAccess::Outcome::Missing: {
        // No file is the defaults, a state of its own.
        state = SimulatedStateSchema::defaults();
        // Remembering the defaults for a missing file makes a later empty or broken file fall back
        // to the defaults, not to a state read before the file went away.
        remember(path, state);
        return Outcome::Missing;
    }
    case StateFileAccess::Outcome::Read:
        break;
    case StateFileAccess::Outcome::NotRegular:
    case StateFileAccess::Outcome::TooLarge:
    case StateFileAccess::Outcome::Unreadable:
        // Here `state` and the remembered state are left untouched; `reason` is what
        // StateFileAccess filled in.
        return Outcome::Unusable;
    }

    Outcome outcome = Outcome::State;
    QJsonDocument document;
    // White space alone counts as empty, as with a file truncated before it is rewritten.
    if (content.trimmed().isEmpty()) {
        outcome = Outcome::Empty;
        reason = QStringLiteral("empty");
    } else {
        QJsonParseError error;
        document = QJsonDocument::fromJson(content, &error);
        if (error.error != QJsonParseError::NoError || !document.isObject()) {
            outcome = Outcome::Unparsable;
            reason = error.error != QJsonParseError::NoError
                    ? error.errorString() + QStringLiteral(" at offset ") + QString::number(error.offset)
                    : QStringLiteral("no JSON object");
        }
    }
    // Normalizing is done before the lock is taken, so the mutex covers only the shared
    // containers.
    if (outcome == Outcome::State)
        state = SimulatedStateSchema::normalized(document.object());

    QMutexLocker locker(&kept().mutex);
    if (outcome == Outcome::State) {
        kept().lastGood.insert(path, state);
        return outcome;
    }
    state = lastGoodLocked(path);
    // One warning per path for the life of the process: `warned` is never cleared here, so a path
    // that recovers and breaks again stays silent.
    if (!kept().warned.contains(path)) {
        kept().warned.insert(path);
        qCWarning(lcSimulated).noquote() << "The ability state file " + path + " could not be read (" + reason
                        + "): keeping the last good state while it holds none";
    }
    return outcome;
}

QJsonObject SimulatedStateFile::lastGood(const QString &path)
{
    QMutexLocker locker(&kept().mutex);
    return lastGoodLocked(path);
}

void SimulatedStateFile::remember(const QString &path, const QJsonObject &state)
{
    QMutexLocker locker(&kept().mutex);
    kept().lastGood.insert(path, state);
}
