// SPDX-License-Identifier: MIT
#pragma once

#include "ControlCenterAbility.h"
#include "VestraAbilityExport.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>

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
// of its names), or else into the process state. Only the change itself is
// applied on top of what is stored at that moment, so objects that live at
// the same time do not undo each other's changes.
//
// A file that is empty or holds no JSON object (caught half written by
// someone rewriting it in place, or not a state at all) holds no state: an
// object reads the last good state the process read from the file or wrote
// there, and the process says once that the file could not be read. A change
// made meanwhile goes on from that state: it is written over an empty file;
// a file with other content is left as it is and the change kept in memory
// until the file holds a state again.
//
// A state file the process cannot use at all is never written: one that
// exists but is no regular file (or link to one), is larger than
// maxStateFileBytes or cannot be read, and one that cannot be locked or
// written when a change is stored. The process warns once and keeps its
// state in memory from then on, carrying on from the last state it saw, so
// no change it answered for is lost.
//
// State schema (JSON), with the defaults:
//   speaker, microphone: {"volume": 0.5, "mute": false, "min": 0.0, "max": 1.0}
//   brightness: {"min": 0.1, "max": 1.0, "levels": {"eDP-1": 0.8}, "names": ["eDP-1"]}
//     ("names" falls back to the keys of "levels" when absent)
//   wifi, bluetooth: true; powerSaver, capsLock, naturalScrolling: false
//   info: {"CPU", "RAM", "disk", "systemVersion", "systemType", "kernelVersion"}: texts
//   fail: {"<operation>": status}: that int operation returns the status and
//         does nothing else
//   calls: [{"op": "<operation>", "args": [...]}]: the last keptCalls
//          successful set…, switch… and show… calls, in order
class VESTRA_ABILITY_EXPORT SimulatedControlCenter : public ControlCenterAbility
{
public:
    // How many calls "calls" keeps: the oldest go first.
    static constexpr int keptCalls = 1000;
    // A state file larger than this is not read (and never written).
    static constexpr qint64 maxStateFileBytes = 4 * 1024 * 1024;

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
    // Sets `path` to `value` (unless `path` is empty) and records the call,
    // in this object's view and in the stored state.
    void store(const QStringList &path, const QJsonValue &value, const QString &operation, const QJsonArray &args);
    int setValue(const QString &operation, const QStringList &path, const QJsonValue &value);
    int getBool(const QString &operation, const QStringList &path, bool &out) const;
    int getNumber(const QString &operation, const QStringList &path, double &out) const;
    QString infoText(const QString &key) const;

    QString stateFile;
    QJsonObject state;
};
