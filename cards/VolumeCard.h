// SPDX-License-Identifier: MIT
#pragma once

#include "ControlCenterAbility.h"
#include "LevelCard.h"
#include "VolumeIcons.h"
#include "WSlider.h"

#include <QPoint>

// What the microphone and speaker cards share: the live level slider, and
// mute toggled from the left icon, taken back off by any change of the
// level made by the user (a drag, a key, a click on the groove).
//
// The card reads what the process keeps of the sound server's state
// (KeptStateReads), so the GUI thread never waits for the server; while
// the server or the device is gone the error line says so, and the card
// shows the level again when its watcher tells that they are back.
//
// The left icon is a toggle named "静音", checked while the device is
// muted (its tool tip says what a click does); the slider's description
// says "已静音" while muted, and taking mute off by a change of the level is
// announced ("已取消静音").
class VolumeCard : public LevelCard
{
    Q_OBJECT
protected:
    // The ability operations of one volume device.
    struct Device {
        int (ControlCenterAbility::*getMute)(bool &);
        int (ControlCenterAbility::*setMute)(bool);
        int (ControlCenterAbility::*getVolume)(double &);
        int (ControlCenterAbility::*setVolume)(double);
        SettingsWatcher::Setting setting;
        VolumeIcons::Device icons;
        // The device's maximum level, if the card shows one above 100 %.
        double (ControlCenterAbility::*getMaxVolume)() = nullptr;
    };

    // What the card opens with, read from what the process keeps of the
    // sound server (the GUI thread does not wait for it). A read that fails
    // is logged under its name (`volumeRead`, `muteRead`) and taken as level
    // 0, not muted; `status` is the level read's.
    struct Opening {
        double maximum = 1.0;
        double volume = 0.0;
        bool mute = false;
        int status = 0;
    };
    Opening readOpening(const QString &volumeRead, const QString &muteRead) const;

    VolumeCard(const Device &device, QWidget *parent);

    // Wires the row's slider to the handlers. The mute gestures always run
    // directly with the slider as context; level changes too, unless
    // levelsOnCard is set, which makes the card their context instead.
    void connectSlider(bool levelsOnCard);

    // The left icon (and its name) for a mute state.
    void showMute(bool muted);
    int readLevel(double &level) override;
    int writeLevel(double level) override;
    QString unreadableText(int status) const override;
    void levelChangedByUser() override;
    void refreshOthers() override;
    QString stateNote() const override;
    void updateDescriptions() override;

private:
    void onMouseClicked(QPoint pos);
    void onSliderReleased();
    void onIconClicked(Wtk::WSlider::SliderIcons icon, bool checked);
    void toggleMute();
    // Takes mute off if it is on; false when the system refused.
    void unmute();
    Wtk::WSliderIconButton *muteToggle() const;

    Device device;
    // The state the left icon shows: -1 none yet, else 0 or 1.
    int shownMute = -1;
};
