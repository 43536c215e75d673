// SPDX-License-Identifier: MIT
#include "VolumeIcons.h"

#include "WStyle.h"

namespace VolumeIcons {

// The host application may run any style; the toolkit's pictures are taken
// from a toolkit style in every case, so the icon buttons are never empty.
QIcon lowIcon(Device device)
{
    return Wtk::WStyle::toolkitIcon(device == Microphone ? Wtk::WStyle::SP_MicrophoneLowElement
                                                         : Wtk::WStyle::SP_VolumeLowElement);
}

QIcon highIcon(Device device)
{
    return Wtk::WStyle::toolkitIcon(device == Microphone ? Wtk::WStyle::SP_MicrophoneHighElement
                                                         : Wtk::WStyle::SP_VolumeHighElement);
}

QIcon mutedIcon(Device device)
{
    return Wtk::WStyle::toolkitIcon(device == Microphone ? Wtk::WStyle::SP_MicrophoneMutedElement
                                                         : Wtk::WStyle::SP_VolumeMutedElement);
}

} // namespace VolumeIcons
