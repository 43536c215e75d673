// SPDX-License-Identifier: MIT
#pragma once

#include "ControlCenterAbility.h"
#include "SimulatedStateFile.h"
#include "SimulatedStateSchema.h"
#include "SimulatedStateStore.h"
#include "VestraAbilityExport.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>

#include <memory>
#include <optional>

// A control center that keeps the settings in memory instead of reaching the
// desktop.
//
// Without VESTRA_ABILITY_STATE every object starts from one state shared by
// the whole process. When VESTRA_ABILITY_STATE names a file, each new object
// reads its state from that file instead (a missing file, missing keys or
// values of the wrong type give the defaults; unknown keys are kept).
//
// Every change and every recorded call is stored at once, in the order the
// calls are made: into the file (under a lock file beside the file the path
// resolves to, so that several processes can share one state file, by any
// of its names), or else into the process state (SimulatedStateStore). Only
// the change itself is applied on top of what is stored at that moment, so
// objects that live at the same time do not undo each other's changes.
//
// A read of a level (a volume or the brightness) by a request holds the
// state from then until the object is deleted: the level is read again as
// stored at that moment, and no other object of the process nor any other
// process stores a change meanwhile, so a step computed from the level and
// written back is exact however many hosts step at once. A change of a
// setting whose stored value is no longer the one this object read is not
// made (a generic failure): the step did not hold. Reads made under
// KeptStateReads (the cards') hold nothing.
//
// What happens to a state file that is empty, holds no JSON object, or
// cannot be used at all is described in SimulatedStateStore and
// SimulatedStateFile; the state's schema and its defaults in
// SimulatedStateSchema:
//   fail: {"<operation>": status}: that int operation returns the status and
//         does nothing else
//   calls: [{"op": "<operation>", "args": [...]}]: the last keptCalls
//          successful set…, switch… and show… calls, in order
class VESTRA_ABILITY_EXPORT SimulatedControlCenter : public ControlCenterAbility
{
public:
    // How many calls "calls" keeps: the oldest go first.
    static constexpr int keptCalls = SimulatedStateSchema::keptCalls;
    // A state file larger than this is not read (and never written).
    static constexpr qint64 maxStateFileBytes = SimulatedStateFile::maxBytes;

    SimulatedControlCenter();
    ~SimulatedControlCenter() override;

    // The state every object starts from when there is no state file.
    static QJsonObject defaultState();
    // Brings a state read from outside into the schema: defaults for what is
    // missing or has the wrong type, unknown keys kept.
    static QJsonObject normalizedState(const QJsonObject &state);

    // The in-memory process state (used when VESTRA_ABILITY_STATE is unset).
    static QJsonObject processState();
    static void setProcessState(const QJsonObject &state);
    // Back to the defaults, for tests.
    static void resetProcessState();

    int show() override;
    int showModule(const QString &module) override;
    int showModulePage(const QString &module, const QString &page) override;

    QString getCPU() override;
    QString getSystemVersion() override;
    QString getSystemType() override;
    QString getKernelVersion() override;
    QString getGraphicsCard() override;
    QString getNetworkCard() override;
    QString getRAM() override;
    QString getDisk() override;

    double getMaxBrightness() override;
    double getMinBrightness() override;
    int getMonitorNames(QStringList &names) override;
    int getBrightness(QMap<QString, double> &levels) override;
    int setBrightness(const QString &name, double level) override;

    double getMicMaxVolume() override;
    double getMicMinVolume() override;
    int getMicMute(bool &mute) override;
    int setMicMute(bool mute) override;
    int getMicVolume(double &volume) override;
    int setMicVolume(double volume) override;

    double getSpkMaxVolume() override;
    double getSpkMinVolume() override;
    int getSpkMute(bool &mute) override;
    int setSpkMute(bool mute) override;
    int getSpkVolume(double &volume) override;
    int setSpkVolume(double volume) override;

    int switchPowerSaver(bool enable) override;
    int getPowerSaverEnable(bool &enabled) override;
    int switchBluetooth(bool enable) override;
    int getBluetoothEnabled(bool &enabled) override;
    int switchWIFI(bool enable) override;
    int getWIFIEnabled(bool &enabled) override;
    int switchCapsLocker(bool enable) override;
    int switchNaturalRolling(bool enable) override;

private:
    // The status the "fail" table gives the operation, if it names it.
    std::optional<int> failure(const QString &operation) const;
    QJsonValue valueAt(const QStringList &path) const;
    // Holds the state for a step, from a request's first read of a level
    // until the object is deleted, and reads it again as stored now.
    void holdForStep();
    // Notes what a read handed out, so that a change made from it can be
    // refused when the stored value has moved on since.
    void noteRead(const QStringList &path, const QJsonValue &value);
    // Sets `path` to `value` (unless `path` is empty) and records the call,
    // in this object's view and in the stored state; false when refused.
    bool store(const QStringList &path, const QJsonValue &value, const QString &operation, const QJsonArray &args);
    int setValue(const QString &operation, const QStringList &path, const QJsonValue &value);
    int getBool(const QString &operation, const QStringList &path, bool &out);
    int getNumber(const QString &operation, const QStringList &path, double &out, bool level);
    QString infoText(const QString &key) const;

    SimulatedStateStore::Location stateFile;
    QJsonObject state;
    std::unique_ptr<SimulatedStateStore::Hold> hold;
    // By path joined with "/": the values this object's reads handed out.
    QHash<QString, QJsonValue> readValues;
};
