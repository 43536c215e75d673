// SPDX-License-Identifier: MIT
#pragma once

#include "VestraAbilityExport.h"

// While one lives on a thread, reads made on that thread through ability
// objects of the settings the process keeps up to date anyway (on the system
// backend: the speaker's and the microphone's volume and mute state, which
// the sound server's events keep) are answered from that kept state: they
// never ask the service nor wait for it, and fail at once (a generic
// failure) while the state is not known, for example while the sound server
// is gone. A watcher of the setting (SettingsWatcher) signals when it is
// known again. Other reads, and every change, work as usual.
//
// For a card, which reads on the GUI thread whenever its watcher signals.
// A request, which must see a change another program made just before it,
// reads without it.
class VESTRA_ABILITY_EXPORT KeptStateReads
{
public:
    KeptStateReads();
    ~KeptStateReads();
    KeptStateReads(const KeptStateReads &) = delete;
    KeptStateReads &operator=(const KeptStateReads &) = delete;

    // Whether one lives on the calling thread.
    static bool active();

private:
    bool m_outer;
};
