// SPDX-License-Identifier: MIT
#include "ccMicrophoneWidget.h"

#include "ControlCenterLog.h"
#include "LUMSlider.h"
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
    const Opening opening = readOpening(QStringLiteral("getMicVolume"), QStringLiteral("getMicMute"));

    sliderItem = new TitledSliderItem(tr("输入音量"), nullptr);
    sliderItem->addBackground();
    // Into the layout before it is made visible: a row shown while it has
    // no parent would open as a window of its own for a moment.
    mainLayout->addWidget(sliderItem);
    sliderItem->setVisible(true);

    sliderItem->slider()->setRange(0, 100);
    shapeSlider([this, mute = opening.mute](LUMSlider *slider) {
        showMute(mute);
        slider->setRightIcon(VolumeIcons::highIcon(VolumeIcons::Microphone));
    });
    placeSlider(percentOf(opening.volume));

    connectSlider(true);
    showReadable(opening.status);
}
