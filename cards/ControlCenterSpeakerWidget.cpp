// SPDX-License-Identifier: MIT
#include "ControlCenterSpeakerWidget.h"

#include "LUMSlider.h"
#include "ScopedAbility.h"
#include "TitledSliderItem.h"
#include "VolumeIcons.h"

#include <QDebug>
#include <QVBoxLayout>

using lum::widgets::LUMSlider;
using lum::widgets::TitledSliderItem;

namespace {
const QSize iconSize(24, 24);
}

ControlCenterSpeakerWidget::ControlCenterSpeakerWidget(QWidget *parent)
    : VolumeCard(Device{&ControlCenterAbility::getSpkMute, &ControlCenterAbility::setSpkMute,
                        &ControlCenterAbility::getSpkVolume, &ControlCenterAbility::setSpkVolume,
                        SettingsWatcher::Speaker, VolumeIcons::Speaker},
                 parent)
{
    initSlider();
}

void ControlCenterSpeakerWidget::initSlider()
{
    double maximum = 1.0;
    double volume = 0.0;
    bool mute = false;
    {
        ScopedAbility ability = createAbility();
        maximum = ability->getSpkMaxVolume();
        if (ability->getSpkVolume(volume) != 0) {
            qCritical().noquote() << QStringLiteral("initSlider") << QStringLiteral("getSpkVolume failed");
            volume = 0.0;
        }
        if (ability->getSpkMute(mute) != 0) {
            qCritical().noquote() << QStringLiteral("initSlider") << QStringLiteral("getSpkMute failed");
            mute = false;
        }
    }

    sliderItem = new TitledSliderItem(QStringLiteral("输出音量"), this);
    sliderItem->addBackground();
    sliderItem->setVisible(true);

    // Set while the tick position is still the default, so the texts go below.
    QStringList ticks{QStringLiteral("0"), QStringLiteral(" "), QStringLiteral("100")};
    if (maximum > 1.0)
        ticks << QStringLiteral("150");
    LUMSlider *slider = sliderItem->slider();
    slider->setAnnotations(ticks);

    qDebug().noquote() << QStringLiteral("max volume:") << maximum;
    const int maxValue = percentOf(maximum);
    slider->setRange(0, maxValue);
    slider->setType(LUMSlider::Vernier);
    slider->setTickPosition(QSlider::NoTicks);
    showMute(mute);
    slider->setRightIcon(VolumeIcons::highIcon());
    slider->setIconSize(iconSize);
    slider->setTickInterval(1);

    qDebug().noquote() << QStringLiteral("speaker volume:") << volume;
    const int value = qMin(percentOf(volume), maxValue);
    slider->setValue(value);
    sliderItem->setValueLiteral(QString::number(value) + QStringLiteral("%"));
    slider->setPageStep(pageStep);

    mainLayout->addWidget(sliderItem);
    // After the row: the error line goes below it.
    connectSlider(false);
}
