// SPDX-License-Identifier: MIT
#include "ControlCenterSpeakerWidget.h"

#include "ControlCenterLog.h"
#include "LUMSlider.h"
#include "ScopedAbility.h"
#include "TitledSliderItem.h"
#include "VolumeIcons.h"

#include <QDebug>
#include <QSignalBlocker>
#include <QVBoxLayout>

using lum::widgets::LUMSlider;
using lum::widgets::TitledSliderItem;

ControlCenterSpeakerWidget::ControlCenterSpeakerWidget(QWidget *parent)
    : VolumeCard(Device{&ControlCenterAbility::getSpkMute, &ControlCenterAbility::setSpkMute,
                        &ControlCenterAbility::getSpkVolume, &ControlCenterAbility::setSpkVolume,
                        SettingsWatcher::Speaker, VolumeIcons::Speaker, &ControlCenterAbility::getSpkMaxVolume},
                 parent)
{
    initSlider();
}

void ControlCenterSpeakerWidget::initSlider()
{
    const Opening opening = readOpening(QStringLiteral("getSpkVolume"), QStringLiteral("getSpkMute"));

    sliderItem = new TitledSliderItem(QStringLiteral("输出音量"), this);
    sliderItem->addBackground();
    sliderItem->setVisible(true);

    qCDebug(lcCards).noquote() << QStringLiteral("max volume:") << opening.maximum;
    // Also shows a level another program set above the maximum.
    showRange(opening.maximum, opening.volume);
    shapeSlider([this, mute = opening.mute](LUMSlider *slider) {
        showMute(mute);
        slider->setRightIcon(VolumeIcons::highIcon());
    });
    LUMSlider *slider = sliderItem->slider();

    qCDebug(lcCards).noquote() << QStringLiteral("speaker volume:") << opening.volume;
    const int value = qMin(percentOf(opening.volume), slider->qtSlider()->maximum());
    slider->setValue(value);
    sliderItem->setValueLiteral(QString::number(value) + QStringLiteral("%"));
    slider->setPageStep(pageStep);

    mainLayout->addWidget(sliderItem);
    // After the row: the error line goes below it.
    connectSlider(false);
    showReadable(opening.status);
}

void ControlCenterSpeakerWidget::showRange(double maximum, double level)
{
    const int maxValue = qMax(percentOf(maximum), percentOf(level));
    LUMSlider *slider = sliderItem->slider();
    if (shownMaximum == maxValue)
        return;
    shownMaximum = maxValue;
    // The texts go below the slider: given while the tick position says so.
    QStringList ticks{QStringLiteral("0"), QStringLiteral(" "), QStringLiteral("100")};
    if (maxValue > 100)
        ticks << QString::number(maxValue);
    const QSlider::TickPosition position = slider->tickPosition();
    slider->setTickPosition(QSlider::TicksBelow);
    slider->setAnnotations(ticks);
    slider->setTickPosition(position);
    // A narrower range moves the slider: no change to write back.
    const QSignalBlocker blocker(slider);
    slider->setRange(0, maxValue);
}

int ControlCenterSpeakerWidget::readLevel(double &level)
{
    double maximum = 1.0;
    {
        ScopedAbility ability = createAbility();
        maximum = ability->getSpkMaxVolume();
    }
    const int status = VolumeCard::readLevel(level);
    // Amplification switched on or off, or the level set above the maximum.
    showRange(maximum, status == 0 ? level : 0.0);
    return status;
}
