// SPDX-License-Identifier: MIT
#pragma once

#include "VolumeCard.h"

// Card with the speaker (output) volume slider. Moving the slider sets the
// volume at once; the left icon toggles mute.
class ControlCenterSpeakerWidget : public VolumeCard
{
    Q_OBJECT
public:
    explicit ControlCenterSpeakerWidget(QWidget *parent = nullptr);

protected:
    void initSlider();
    int readLevel(double &level) override;

private:
    // The slider's range and tick texts for the speaker's maximum and a
    // level that may lie above it.
    void showRange(double maximum, double level);

    int shownMaximum = -1;
};
