// SPDX-License-Identifier: MIT
#pragma once

#include <QIcon>

// The pictures of the volume cards, from the toolkit style: a speaker for the
// output volume, a microphone for the input volume.
namespace VolumeIcons {

enum Device { Speaker, Microphone };

QIcon lowIcon(Device device = Speaker);
QIcon highIcon(Device device = Speaker);
QIcon mutedIcon(Device device = Speaker);

} // namespace VolumeIcons
