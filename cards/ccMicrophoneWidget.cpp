// SPDX-License-Identifier: MIT
#include "ccMicrophoneWidget.h"

#include "ControlCenterLog.h"
#include "KeptStateReads.h"
#include "LUMSlider.h"
#include "ScopedAbility.h"
#include "TitledSliderItem.h"
#include "VolumeIcons.h"

#include <QDebug>
#include <QVBoxLayout>

using lum::widgets::LUMSlider;
using lum::widgets::TitledSliderItem;

ccMicrophoneWidget::ccMicrophoneWidget(QWidget *parent)
    : VolumeCard(Device{&ControlCenterAbility::getMicMute, &ControlCenterAbility::setMicMute,
                        &ControlCenterAbility::getMicVolume, &ControlCenterAbility::setMicVolume,
                        SettingsWatcher::Microphone, VolumeIcons::Microphone},
                 parent)
{
    initSlider();
}

void ccMicrophoneWidget::initSlider()
{
    double volume = 0.0;
    bool mute = false;
    int readStatus = 0;
    {
        // What the process keeps of the sound server: the GUI thread does
        // not wait for it.
        const KeptStateReads kept;
        ScopedAbility ability = createAbility();
        readStatus = ability->getMicVolume(volume);
        if (readStatus != 0) {
            qCCritical(lcCards).noquote() << QStringLiteral("initSlider") << QStringLiteral("getMicVolume failed");
            volume = 0.0;
        }
        if (ability->getMicMute(mute) != 0) {
            qCCritical(lcCards).noquote() << QStringLiteral("initSlider") << QStringLiteral("getMicMute failed");
            mute = false;
        }
    }

    sliderItem = new TitledSliderItem(tr("输入音量"), nullptr);
    sliderItem->addBackground();
    // Into the layout before it is made visible: a row shown while it has
    // no parent would open as a window of its own for a moment.
    mainLayout->addWidget(sliderItem);
    sliderItem->setVisible(true);

    sliderItem->slider()->setRange(0, 100);
    shapeSlider([this, mute](LUMSlider *slider) {
        showMute(mute);
        slider->setRightIcon(VolumeIcons::highIcon(VolumeIcons::Microphone));
    });
    placeSlider(percentOf(volume));

    connectSlider(true);
    showReadable(readStatus);
}
