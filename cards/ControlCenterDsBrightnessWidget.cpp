#include "ControlCenterDsBrightnessWidget.h"

#include "CardPanel.h"
#include "LUMSlider.h"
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

QIcon iconFromPath(const QString &path)
{
    QIcon icon = QIcon::fromTheme(path);
    if (icon.isNull())
        icon = QIcon(path);
    return icon;
}
} // namespace

ControlCenterDsBrightnessWidget::ControlCenterDsBrightnessWidget(QWidget *parent)
    : QWidget(parent)
    , mainLayout(new QVBoxLayout(this))
{
    mainLayout->setContentsMargins(0, 0, 0, 0);
    mainLayout->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    initSlider();
}

void ControlCenterDsBrightnessWidget::initSlider()
{
    QMap<QString, double> levels;
    createAbility()->getBrightness(levels);

    connect(Wtk::WGuiApplicationHelper::instance(), &Wtk::WGuiApplicationHelper::themeTypeChanged, this,
            &ControlCenterDsBrightnessWidget::onOSThemeTypeChanged);

    if (levels.isEmpty())
        return;

    const QString display = levels.firstKey();
    const double level = levels.first();
    const int position = int(level * 100);

    sliderItem = new TitledSliderItem(tr("亮度"), nullptr);
    sliderItem->addBackground();
    // Into the layout before it is made visible (see ccMicrophoneWidget).
    mainLayout->addWidget(sliderItem);
    sliderItem->setVisible(true);

    LUMSlider *slider = sliderItem->slider();
    slider->setRange(10, 100);
    slider->setType(LUMSlider::Vernier);
    slider->setTickPosition(QSlider::NoTicks);
    refreashIcon();
    slider->setIconSize(iconSize);
    slider->setTickInterval(1);
    slider->setSliderPosition(position);
    slider->setPageStep(1);
    slider->setValue(position);
    sliderItem->setValueLiteral(QString::number(level * 100, 'g', 6) + QStringLiteral("%"));

    connect(slider, &LUMSlider::valueChanged, this, [this, display](int value) { onLevelChanged(display, value); });
    connect(slider, &LUMSlider::sliderMoved, this, [this, display](int value) { onLevelChanged(display, value); });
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

void ControlCenterDsBrightnessWidget::paintEvent(QPaintEvent *event)
{
    CardPanel::paint(this);
    QWidget::paintEvent(event);
}

void ControlCenterDsBrightnessWidget::onLevelChanged(const QString &display, int value)
{
    createAbility()->setBrightness(display, value / 100.0);
    sliderItem->setValueLiteral(QString::number(value) + QStringLiteral("%"));
}
