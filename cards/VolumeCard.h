#pragma once

#include "ControlCenterAbility.h"
#include "VolumeIcons.h"
#include "WSlider.h"

#include <QPoint>
#include <QWidget>

class QVBoxLayout;

namespace lum {
namespace widgets {
class TitledSliderItem;
}
}

// What the microphone and speaker cards share: the panel, the level written
// back on every slider move, and mute toggled from the left icon.
class VolumeCard : public QWidget
{
    Q_OBJECT
protected:
    // The ability operations of one volume device.
    struct Device {
        int (ControlCenterAbility::*getMute)(bool &);
        int (ControlCenterAbility::*setMute)(bool);
        int (ControlCenterAbility::*setVolume)(double);
        // Which pictures the slider's icons show.
        VolumeIcons::Device icons = VolumeIcons::Speaker;
    };

    VolumeCard(const Device &device, QWidget *parent);

    void paintEvent(QPaintEvent *event) override;

    // Wires the row's slider to the handlers. The mute gestures always run
    // directly with the slider as context; level changes too, unless
    // levelsOnCard is set, which makes the card their context instead.
    void connectSlider(bool levelsOnCard);

    QVBoxLayout *mainLayout;
    lum::widgets::TitledSliderItem *sliderItem = nullptr;

private:
    void onLevelChanged(int value);
    void onMouseClicked(QPoint pos);
    void onSliderReleased();
    void onIconClicked(Wtk::WSlider::SliderIcons icon, bool checked);
    void toggleMute();

    Device device;
};
