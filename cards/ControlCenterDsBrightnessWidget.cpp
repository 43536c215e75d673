// SPDX-License-Identifier: MIT
#include "ControlCenterDsBrightnessWidget.h"

#include "LUMSlider.h"
#include "ReplyCodes.h"
#include "ScopedAbility.h"
#include "TitledSliderItem.h"

#include <QMap>
#include <QVBoxLayout>

using lum::widgets::LUMSlider;
using lum::widgets::TitledSliderItem;

namespace {
const QSize iconSize(24, 24);
const QString lightLowIcon = QStringLiteral(":widgets/themes/dark/icons/brightness_s_light.svg");
const QString lightHighIcon = QStringLiteral(":widgets/themes/dark/icons/brightness_l_light.svg");
const QString darkLowIcon = QStringLiteral(":widgets/themes/dark/icons/brightness_s_dark.svg");
const QString darkHighIcon = QStringLiteral(":widgets/themes/dark/icons/brightness_l_dark.svg");

// Tries the path as a theme icon name first and, when the theme has no such icon, loads the path
// itself as a file, so a resource path works either way.
QIcon iconFromPath(const QString &path)
{
    QIcon icon = QIcon::fromTheme(path);
    if (icon.isNull())
        icon = QIcon(path);
    return icon;
}
} // namespace

ControlCenterDsBrightnessWidget::ControlCenterDsBrightnessWidget(QWidget *parent)
    : LevelCard(SettingsWatcher::Brightness, parent)
{
    // Reads the level once; when no display reports one, the card is left without a slider.
    initSlider();
}

void ControlCenterDsBrightnessWidget::initSlider()
{
    QMap<QString, double> levels;
    // The status of this first read is not checked: only an empty map keeps the slider from being
    // made.
    createAbility()->getBrightness(levels);

    // Connected before the early return, so a card without a slider still gets the signal;
    // refreashIcon returns at once when sliderItem is null.
    connect(Wtk::WGuiApplicationHelper::instance(), &Wtk::WGuiApplicationHelper::themeTypeChanged, this,
            &ControlCenterDsBrightnessWidget::onOSThemeTypeChanged);

    if (levels.isEmpty())
        return;

    // QMap sorts its keys, so the card controls the display whose name sorts first: of "eDP-1" and
    // "HDMI-1" it takes "HDMI-1", since upper case sorts before lower.
    display = levels.firstKey();
    const double level = levels.first();
    const int position = percentOf(level);

    sliderItem = new TitledSliderItem(tr("亮度"), nullptr);
    sliderItem->addBackground();
    // Into the layout before it is made visible (see ccMicrophoneWidget).
    mainLayout->addWidget(sliderItem);
    sliderItem->setVisible(true);

    LUMSlider *slider = sliderItem->slider();
    // The lowest position is 10, so this slider can never turn the display fully dark.
    slider->setRange(10, 100);
    slider->setType(LUMSlider::Vernier);
    slider->setTickPosition(QSlider::NoTicks);
    refreashIcon();
    slider->setIconSize(iconSize);
    slider->setTickInterval(1);
    // Position and value are set before valueChanged is connected below, so the starting level is
    // not written back to the display.
    slider->setSliderPosition(position);
    slider->setPageStep(pageStep);
    slider->setValue(position);
    sliderItem->setValueLiteral(QString::number(position) + QStringLiteral("%"));

    connect(slider, &LUMSlider::valueChanged, this, &ControlCenterDsBrightnessWidget::onValueChanged);
    connect(slider, &LUMSlider::sliderMoved, this, &ControlCenterDsBrightnessWidget::onSliderMoved);
    followSystem();
}

void ControlCenterDsBrightnessWidget::refreashIcon()
{
    if (!sliderItem)
        return;
    const bool light = Wtk::WGuiApplicationHelper::instance()->themeType() == Wtk::WGuiApplicationHelper::LightType;
    LUMSlider *slider = sliderItem->slider();
    slider->setLeftIcon(iconFromPath(light ? lightLowIcon : darkLowIcon));
    slider->setRightIcon(iconFromPath(light ? lightHighIcon : darkHighIcon));
}

void ControlCenterDsBrightnessWidget::onOSThemeTypeChanged(Wtk::WGuiApplicationHelper::ColorType themeType)
{
    Q_UNUSED(themeType)
    refreashIcon();
}

int ControlCenterDsBrightnessWidget::readLevel(double &level)
{
    QMap<QString, double> levels;
    int status = createAbility()->getBrightness(levels);
    // The display has gone: nothing to show of it.
    if (status == 0 && !levels.contains(display))
        status = ReplyCode::Failed;
    if (status == 0)
        level = levels.value(display);
    showReadable(status);
    return status;
}

QString ControlCenterDsBrightnessWidget::unreadableText(int status) const
{
    // One text for every failing status, the vanished display included.
    Q_UNUSED(status)
    // The backlight device gone (a driver reloaded) or not readable.
    return tr("暂时无法读取亮度");
}

int ControlCenterDsBrightnessWidget::writeLevel(double level)
{
    // Always the display chosen in initSlider; it is never chosen again.
    return createAbility()->setBrightness(display, level);
}
