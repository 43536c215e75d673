// SPDX-License-Identifier: MIT
#pragma once

// A flood of volume events while speaker and microphone cards are shown on
// the system backend, against a private PulseAudio daemon and, when it is
// installed, PipeWire: the GUI thread's worst stall, memory before and after,
// and the time until every card shows the flood's last level.
void benchSoundFlood(bool quick);
