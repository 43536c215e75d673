// SPDX-License-Identifier: MIT
#include "SettingsWatcher.h"

#include "SettingsWatchHub.h"

SettingsWatcher::SettingsWatcher(Settings settings, QObject *parent)
    : QObject(parent)
    , m_settings(settings)
{
    // For queued connections and signal spies of the receivers.
    static const int registered = qRegisterMetaType<SettingsWatcher::Settings>("SettingsWatcher::Settings");
    // The static local makes the meta-type registration run once per process, whichever watcher is
    // built first; Q_UNUSED only silences the unused-variable warning.
    Q_UNUSED(registered)
    SettingsWatchHub::instance().add(this);
}

SettingsWatcher::~SettingsWatcher()
{
    SettingsWatchHub::instance().remove(this);
}

SettingsWatcher::Settings SettingsWatcher::settings() const
{
    return m_settings;
}

void SettingsWatcher::notifyChanged(Settings settings)
{
    SettingsWatchHub::instance().notify(AbilityBackend::chosen(), int(settings));
}

void SettingsWatcher::deliver()
{
    // exchange(0) takes and clears the pending flags in one atomic step, so flags set after this
    // read stay pending for the next deliver() rather than being lost; zero means an earlier call
    // already took them, and nothing is emitted.
    const int settings = m_pending.exchange(0);
    if (settings != 0)
        emit changed(Settings(settings));
}
