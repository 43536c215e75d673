// SPDX-License-Identifier: MIT
#pragma once

// A volume step on a private PulseAudio daemon through the ability library
// and through the plug-in, against one raw libpulse set-volume round trip
// and against pactl.
void benchVolume(bool quick);
