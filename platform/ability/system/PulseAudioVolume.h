// SPDX-License-Identifier: MIT
#pragma once

#include <pulse/volume.h>

// The volume arithmetic of the sound server's devices, as plain functions:
// levels (1.0 being the normal volume) read from and written to a device's
// channel volumes, keeping the balance between the channels.
namespace PulseAudioVolume {

// The average of the channel volumes.
double average(const pa_cvolume &volume);

// The level to report: the average, or the nearest whole hundredth of a
// percent when that lies within one step of the server's volume scale
// (1/65536). Levels are stored rounded up to such a step, so a level that
// was set (0.95, stored as 0.950012) reads back as exactly that level, and a
// level set by another client as "5%" (0.049988) reads as 0.05.
double level(const pa_cvolume &volume);

// `volume` with every channel scaled by the same factor so that the average
// is `average`. Each channel is rounded up, so that equal channels stay equal
// and a level read back is never a hair under the one set; none goes above
// `maximum` (a louder channel of an unbalanced device is held there, the
// others keep their share).
pa_cvolume scaled(const pa_cvolume &volume, double average, double maximum);

// The channel volumes that bring a device now at `current` to the level
// `level`, the device's limit being `maximum`: the level is kept at the
// limit and no channel goes above it, except that a device another program
// made louder than the limit may stay as loud as it is, not louder (so that
// it can always be turned down, step by step).
pa_cvolume limited(const pa_cvolume &current, double level, double maximum);

// Channel volumes the server shows for a change that held: equal, or off by
// the rounding of a server that keeps volumes in another scale (PipeWire).
bool same(const pa_cvolume &shown, const pa_cvolume &written);

// Levels that differ by no more than that rounding: the same level.
bool sameLevel(double shown, double read);

} // namespace PulseAudioVolume
