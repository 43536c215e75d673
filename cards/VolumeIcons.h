#pragma once

#include <QIcon>

// The speaker pictures of the volume cards, from the toolkit style.
namespace VolumeIcons {

QIcon lowIcon();
QIcon highIcon();
QIcon mutedIcon();

} // namespace VolumeIcons
