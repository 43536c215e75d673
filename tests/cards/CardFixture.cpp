// SPDX-License-Identifier: MIT
#include "CardFixture.h"

#include "ControlCenterBluetoothWidget.h"
#include "ControlCenterDsBrightnessWidget.h"
#include "ControlCenterPowerSaverWidget.h"
#include "ControlCenterSpeakerWidget.h"
#include "ControlCenterWifiWidget.h"
#include "SimulatedControlCenter.h"
#include "ccMicrophoneWidget.h"

namespace CardFixture {

// Maps a kind string to a new, unparented card widget owned by the caller. Kinds are compared
// exactly, so "Speaker" is not "speaker".
std::unique_ptr<QWidget> makeCard(const QString &kind)
{
    if (kind == QLatin1String("speaker"))
        return std::make_unique<ControlCenterSpeakerWidget>();
    if (kind == QLatin1String("microphone"))
        return std::make_unique<ccMicrophoneWidget>();
    if (kind == QLatin1String("brightness"))
        return std::make_unique<ControlCenterDsBrightnessWidget>();
    if (kind == QLatin1String("wifi"))
        return std::make_unique<ControlCenterWifiWidget>();
    if (kind == QLatin1String("bluetooth"))
        return std::make_unique<ControlCenterBluetoothWidget>();
    if (kind == QLatin1String("powersaver"))
        return std::make_unique<ControlCenterPowerSaverWidget>();
    // qFatal does not return, so an unknown kind aborts the test run instead of returning null.
    qFatal("no card of the kind %s", qPrintable(kind));
}

// Resets the simulated process state, then merges the overrides onto the defaults one key at a
// time. An object override onto an object default is merged one level deep. For example,
// {"speaker": {"mute": true}} keeps the default speaker volume.
void useState(const QJsonObject &overrides)
{
    SimulatedControlCenter::resetProcessState();
    QJsonObject state = SimulatedControlCenter::defaultState();
    for (auto it = overrides.constBegin(); it != overrides.constEnd(); ++it) {
        // "fail" is never merged: its object replaces the default whole, so a row lists exactly
        // the operations that fail. A non-object override, or a key the defaults lack, also
        // replaces or adds the value as given.
        if (it.value().isObject() && state.value(it.key()).isObject() && it.key() != QLatin1String("fail")) {
            QJsonObject merged = state.value(it.key()).toObject();
            const QJsonObject part = it.value().toObject();
            for (auto p = part.constBegin(); p != part.constEnd(); ++p)
                merged.insert(p.key(), p.value());
            state.insert(it.key(), merged);
        } else {
            state.insert(it.key(), it.value());
        }
    }
    // The merged state takes effect only here, after resetProcessState, so the calls recorded
    // since are the ones made afterwards.
    SimulatedControlCenter::setProcessState(state);
}

QJsonArray calls()
{
    // An empty array when the state has no "calls" entry.
    return SimulatedControlCenter::processState().value(QStringLiteral("calls")).toArray();
}

QJsonObject call(const QString &op, const QJsonArray &args)
{
    // Builds the same shape as a recorded call ("op" and "args"), so a whole QJsonArray of calls
    // can be compared with QCOMPARE.
    return QJsonObject{{QStringLiteral("op"), op}, {QStringLiteral("args"), args}};
}

QImage picture(const QIcon &icon)
{
    // Converting to one pixel format makes two icons compare equal by their pixels, whatever
    // format each pixmap had.
    return icon.pixmap(24, 24).toImage().convertToFormat(QImage::Format_ARGB32);
}

} // namespace CardFixture
