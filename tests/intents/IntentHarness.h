// SPDX-License-Identifier: MIT
#pragma once

#include "ControlCenterService.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>

#include <memory>

// What one request left behind: the service's answer, the card request in
// the relay, the simulated system's state and the ability objects alive.
struct IntentOutcome
{
    int result = 0;
    QVariant code;
    QVariant displayText;
    QVariant ttsText;
    int messageType = 0;
    QString cardType;
    QString pageKey;
    QJsonArray calls;
    QJsonObject state;
    int liveBefore = 0;
    int liveAfter = 0;
};

// The service, keeping aside what its handler left in the card relay
// before the service takes it for its reply.
class RelayWatchingService : public ControlCenterService
{
public:
    using ControlCenterService::ControlCenterService;
    int handleIntent(const CloudIntent &intent) override;

    QString cardType;
    QString pageKey;
};

// Drives requests through the "controlCenter" service as the host does, on
// the simulated system whose state lives in a temporary file, with the test
// page mapping loaded into the configuration.
class IntentHarness
{
public:
    IntentHarness();

    // The set-up every suite starts with: a harness on a simulated system of
    // its own, with no settle pause after a SET in this process (nothing
    // here waits for a host); null when it could not be set up.
    static std::unique_ptr<IntentHarness> start();

    // False when the state file or the configuration could not be set up.
    bool isReady() const;

    // Runs one request of the given intent name and slots on a system whose
    // state is baseState() with startChanges laid over it.
    IntentOutcome run(const QString &intentName, const QJsonArray &slotList, const QJsonObject &startChanges);
    // The same for a request text given whole, whatever it holds.
    IntentOutcome runText(const QString &request, const QJsonObject &startChanges);
    // The text run() sends for an intent name and its slots.
    static QString requestText(const QString &intentName, const QJsonArray &slotList);

    // The whole starting state of every request: every key the system knows,
    // with values that differ from the backend's own defaults.
    static QJsonObject baseState();
    // object with changes laid over it, key by key and object by object.
    static QJsonObject overlay(const QJsonObject &object, const QJsonObject &changes);
    // The first place where two JSON values differ (numbers compared to
    // 1e-9), or an empty string when they agree.
    static QString difference(const QJsonValue &expected, const QJsonValue &actual, const QString &path = QString());

    // One slot as a speech front end sends it.
    static QJsonObject slot(const QString &name, const QString &spoken, const QString &normalized);
    // One recorded call of the simulated system.
    static QJsonObject call(const QString &operation, const QJsonArray &args = QJsonArray());
    // A start state in which the simulated system's `operation` answers
    // `status` (its "fail" table), to overlay on the base state.
    static QJsonObject failing(const QString &operation, int status);
    // The configuration key of a page target.
    static QString pageKey(const QString &target);

    // Where the test configuration lives, as an XDG configuration home.
    static QString configHome();

private:
    QTemporaryDir directory;
    QString stateFile;
    bool ready = false;
    RelayWatchingService service;
};
