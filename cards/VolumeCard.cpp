#include "VolumeCard.h"

#include "CardPanel.h"
#include "LUMSlider.h"
#include "ScopedAbility.h"
#include "TitledSliderItem.h"
#include "VolumeIcons.h"

#include <QDebug>
#include <QVBoxLayout>

using lum::widgets::LUMSlider;

namespace {
// The square just left of the inner slider where the left icon sits.
const QSize iconSquareSize(24, 24);
}

VolumeCard::VolumeCard(const Device &volumeDevice, QWidget *parent)
    : QWidget(parent)
    , mainLayout(new QVBoxLayout(this))
    , device(volumeDevice)
{
    mainLayout->setContentsMargins(0, 0, 0, 0);
    mainLayout->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void VolumeCard::paintEvent(QPaintEvent *event)
{
    CardPanel::paint(this);
    QWidget::paintEvent(event);
}

void VolumeCard::connectSlider(bool levelsOnCard)
{
    LUMSlider *slider = sliderItem->slider();
    if (levelsOnCard) {
        connect(slider, &LUMSlider::valueChanged, this, &VolumeCard::onLevelChanged);
        connect(slider, &LUMSlider::sliderMoved, this, &VolumeCard::onLevelChanged);
    } else {
        connect(slider, &LUMSlider::valueChanged, slider, [this](int level) { onLevelChanged(level); },
                Qt::DirectConnection);
        connect(slider, &LUMSlider::sliderMoved, slider, [this](int level) { onLevelChanged(level); },
                Qt::DirectConnection);
    }
    connect(slider, &LUMSlider::mouseClicked, slider, [this](QPoint pos) { onMouseClicked(pos); },
            Qt::DirectConnection);
    connect(slider, &LUMSlider::sliderReleased, slider, [this]() { onSliderReleased(); }, Qt::DirectConnection);
    connect(slider, &LUMSlider::iconClicked, slider,
            [this](Wtk::WSlider::SliderIcons icon, bool checked) { onIconClicked(icon, checked); },
            Qt::DirectConnection);
}

void VolumeCard::onLevelChanged(int value)
{
    ScopedAbility ability = createAbility();
    (ability.get()->*device.setVolume)(value / 100.0);
    sliderItem->setValueLiteral(QString::number(value) + QStringLiteral("%"));
}

void VolumeCard::onMouseClicked(QPoint pos)
{
    const QRect inner = sliderItem->slider()->qtSlider()->geometry();
    const QRect iconSquare(QPoint(inner.x() - iconSquareSize.width(), inner.y()), iconSquareSize);
    if (iconSquare.contains(pos))
        toggleMute();
}

void VolumeCard::onSliderReleased()
{
    ScopedAbility ability = createAbility();
    bool mute = false;
    (ability.get()->*device.getMute)(mute);
    if (mute) {
        (ability.get()->*device.setMute)(false);
        sliderItem->slider()->setLeftIcon(VolumeIcons::lowIcon(device.icons));
    }
}

void VolumeCard::onIconClicked(Wtk::WSlider::SliderIcons icon, bool checked)
{
    qDebug().noquote() << QStringLiteral("iconClicked:") << int(icon) << checked;
    if (icon == Wtk::WSlider::LeftIcons)
        toggleMute();
}

void VolumeCard::toggleMute()
{
    ScopedAbility ability = createAbility();
    bool mute = false;
    (ability.get()->*device.getMute)(mute);
    (ability.get()->*device.setMute)(!mute);
    sliderItem->slider()->setLeftIcon(mute ? VolumeIcons::lowIcon(device.icons) : VolumeIcons::mutedIcon(device.icons));
}
