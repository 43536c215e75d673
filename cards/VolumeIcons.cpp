#include "VolumeIcons.h"

#include "WStyle.h"

namespace VolumeIcons {

// The host application may run any style; the toolkit's pictures are taken
// from a toolkit style in every case, so the icon buttons are never empty.
QIcon lowIcon()
{
    return Wtk::WStyle::toolkitIcon(Wtk::WStyle::SP_VolumeLowElement);
}

QIcon highIcon()
{
    return Wtk::WStyle::toolkitIcon(Wtk::WStyle::SP_VolumeHighElement);
}

QIcon mutedIcon()
{
    return Wtk::WStyle::toolkitIcon(Wtk::WStyle::SP_VolumeMutedElement);
}

} // namespace VolumeIcons
