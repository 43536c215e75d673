// SPDX-License-Identifier: MIT
#pragma once

#include "VolumeCard.h"

// Card with the microphone (input) volume slider. Moving the slider sets the
// volume at once; the left icon toggles mute.
class ccMicrophoneWidget : public VolumeCard
{
    Q_OBJECT
public:
    explicit ccMicrophoneWidget(QWidget *parent = nullptr);

protected:
    void initSlider();
};
