#include "ccMicrophoneWidget.h"

#include "CardPanel.h"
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

ccMicrophoneWidget::ccMicrophoneWidget(QWidget *parent)
    : QWidget(parent)
    , mainLayout(new QVBoxLayout(this))
{
    mainLayout->setContentsMargins(0, 0, 0, 0);
    mainLayout->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    initSlider();
}

void ccMicrophoneWidget::initSlider()
{
    double volume = 0.0;
    bool mute = false;
    {
        ScopedAbility ability = createAbility();
        if (ability->getMicVolume(volume) != 0) {
            qCritical().noquote() << QStringLiteral("initSlider") << QStringLiteral("getMicVolume failed");
            volume = 0.0;
        }
        if (ability->getMicMute(mute) != 0) {
            qCritical().noquote() << QStringLiteral("initSlider") << QStringLiteral("getMicMute failed");
            mute = false;
        }
    }

    sliderItem = new TitledSliderItem(tr("输入音量"), nullptr);
    sliderItem->addBackground();
    // Into the layout before it is made visible: a row shown while it has
    // no parent would open as a window of its own for a moment.
    mainLayout->addWidget(sliderItem);
    sliderItem->setVisible(true);

    LUMSlider *slider = sliderItem->slider();
    const int position = int(volume * 100);
    slider->setRange(0, 100);
    slider->setType(LUMSlider::Vernier);
    slider->setTickPosition(QSlider::NoTicks);
    slider->setLeftIcon(mute ? VolumeIcons::mutedIcon() : VolumeIcons::lowIcon());
    slider->setRightIcon(VolumeIcons::highIcon());
    slider->setIconSize(iconSize);
    slider->setTickInterval(1);
    slider->setSliderPosition(position);
    slider->setPageStep(1);
    slider->setValue(position);
    sliderItem->setValueLiteral(QString::number(volume * 100, 'g', 6) + QStringLiteral("%"));

    connect(slider, &LUMSlider::valueChanged, this, &ccMicrophoneWidget::onLevelChanged);
    connect(slider, &LUMSlider::sliderMoved, this, &ccMicrophoneWidget::onLevelChanged);
    connect(slider, &LUMSlider::mouseClicked, slider, [this](QPoint pos) { onMouseClicked(pos); },
            Qt::DirectConnection);
    connect(slider, &LUMSlider::sliderReleased, slider, [this]() { onSliderReleased(); }, Qt::DirectConnection);
    connect(slider, &LUMSlider::iconClicked, slider,
            [this](Wtk::WSlider::SliderIcons icon, bool checked) { onIconClicked(icon, checked); },
            Qt::DirectConnection);
}

void ccMicrophoneWidget::paintEvent(QPaintEvent *event)
{
    CardPanel::paint(this);
    QWidget::paintEvent(event);
}

void ccMicrophoneWidget::onLevelChanged(int value)
{
    createAbility()->setMicVolume(value / 100.0);
    sliderItem->setValueLiteral(QString::number(value) + QStringLiteral("%"));
}

void ccMicrophoneWidget::onMouseClicked(QPoint pos)
{
    const QRect inner = sliderItem->slider()->qtSlider()->geometry();
    const QRect iconSquare(inner.x() - iconSize.width(), inner.y(), iconSize.width(), iconSize.height());
    if (iconSquare.contains(pos))
        toggleMute();
}

void ccMicrophoneWidget::onSliderReleased()
{
    ScopedAbility ability = createAbility();
    bool mute = false;
    ability->getMicMute(mute);
    if (mute) {
        ability->setMicMute(false);
        sliderItem->slider()->setLeftIcon(VolumeIcons::lowIcon());
    }
}

void ccMicrophoneWidget::onIconClicked(Wtk::WSlider::SliderIcons icon, bool checked)
{
    qDebug().noquote() << QStringLiteral("iconClicked:") << int(icon) << checked;
    if (icon == Wtk::WSlider::LeftIcons)
        toggleMute();
}

void ccMicrophoneWidget::toggleMute()
{
    ScopedAbility ability = createAbility();
    bool mute = false;
    ability->getMicMute(mute);
    ability->setMicMute(!mute);
    sliderItem->slider()->setLeftIcon(mute ? VolumeIcons::lowIcon() : VolumeIcons::mutedIcon());
}
