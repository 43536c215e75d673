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
                        &ControlCenterAbility::setSpkVolume},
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
    const int maxValue = int(maximum * 100);
    slider->setRange(0, maxValue);
    slider->setType(LUMSlider::Vernier);
    slider->setTickPosition(QSlider::NoTicks);
    slider->setLeftIcon(mute ? VolumeIcons::mutedIcon() : VolumeIcons::lowIcon());
    slider->setRightIcon(VolumeIcons::highIcon());
    slider->setIconSize(iconSize);
    slider->setTickInterval(1);

    qDebug().noquote() << QStringLiteral("speaker volume:") << volume;
    const int value = qMin(int(volume * 100), maxValue);
    slider->setValue(value);
    sliderItem->setValueLiteral(QString::number(value) + QStringLiteral("%"));
    slider->setPageStep(1);

    connectSlider(false);

    mainLayout->addWidget(sliderItem);
}
