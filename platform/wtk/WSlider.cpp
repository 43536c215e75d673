// SPDX-License-Identifier: MIT
#include "WSlider.h"

#include "WSliderBar.h"
#include "WSliderIconButton.h"
#include "WSliderTickLabels.h"
#include "WStyle.h"

#include <QGridLayout>

namespace Wtk {

// Assembles a slider control from an inner WSliderBar, two WSliderIconButtons and two
// WSliderTickLabels rows, arranged in a three-by-three grid whose placement depends on
// orientation. The bar's signals and the buttons' clicks are forwarded as this widget's own.
// Range, value and page-step accessors pass straight through to the bar, which holds that state.
// The icon size lives in buttonIconSize, and applyIconSize() pushes it to the buttons and to the
// bar's minimum thickness; both the constructor and setIconSize() call it.
WSlider::WSlider(Qt::Orientation orientation, QWidget *parent)
    : QWidget(parent)
    , leftButton(new WSliderIconButton(QStringLiteral("WSliderLeftIcon"), this))
    , innerSlider(new WSliderBar(orientation, this))
    , rightButton(new WSliderIconButton(QStringLiteral("WSliderRightIcon"), this))
    , leftTickRow(new WSliderTickLabels(this))
    , rightTickRow(new WSliderTickLabels(this))
    , grid(new QGridLayout(this))
{
    // Registering SliderIcons with the meta-type system lets iconClicked() carry it through queued
    // connections and QVariant.
    qRegisterMetaType<SliderIcons>();
    // The toolkit style draws the groove (legible in any host style) and the
    // icons (at the screen's pixel ratio).
    for (QWidget *part : {static_cast<QWidget *>(innerSlider), static_cast<QWidget *>(leftButton), static_cast<QWidget *>(rightButton)})
        part->setStyle(WStyle::toolkitStyle());
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(0);
    grid->setVerticalSpacing(2);
    // When horizontal, the tick rows sit in rows 0 and 2 of column 1, the icons in columns 0 and 2
    // of row 1, and column 1 stretches so only the bar grows. When vertical, the layout is
    // mirrored: tick columns 0 and 2, icon rows 0 and 2, and row 1 stretches.
    if (orientation == Qt::Horizontal) {
        innerSlider->setMinimumHeight(buttonIconSize.height());
        grid->addWidget(leftTickRow, 0, 1);
        grid->addWidget(leftButton, 1, 0, Qt::AlignTop);
        grid->addWidget(innerSlider, 1, 1);
        grid->addWidget(rightButton, 1, 2, Qt::AlignTop);
        grid->addWidget(rightTickRow, 2, 1);
        grid->setColumnStretch(1, 1);
    } else {
        innerSlider->setMinimumWidth(buttonIconSize.width());
        grid->addWidget(leftTickRow, 1, 0);
        grid->addWidget(leftButton, 0, 1, Qt::AlignLeft);
        grid->addWidget(innerSlider, 1, 1);
        grid->addWidget(rightButton, 2, 1, Qt::AlignLeft);
        grid->addWidget(rightTickRow, 1, 2);
        grid->setRowStretch(1, 1);
    }
    applyIconSize();

    // Connecting signal to signal re-emits each of the bar's signals with the same arguments.
    connect(innerSlider, &QSlider::valueChanged, this, &WSlider::valueChanged);
    connect(innerSlider, &QSlider::sliderMoved, this, &WSlider::sliderMoved);
    connect(innerSlider, &QSlider::sliderPressed, this, &WSlider::sliderPressed);
    connect(innerSlider, &QSlider::sliderReleased, this, &WSlider::sliderReleased);
    connect(innerSlider, &QSlider::rangeChanged, this, &WSlider::rangeChanged);
    // Each lambda adds which side was clicked; checked stays false unless the button is checkable.
    connect(leftButton, &QAbstractButton::clicked, this, [this](bool checked) { Q_EMIT iconClicked(LeftIcons, checked); });
    connect(rightButton, &QAbstractButton::clicked, this, [this](bool checked) { Q_EMIT iconClicked(RightIcons, checked); });
}

QSlider *WSlider::slider() const
{
    return innerSlider;
}

Qt::Orientation WSlider::orientation() const
{
    return innerSlider->orientation();
}

int WSlider::minimum() const
{
    return innerSlider->minimum();
}

void WSlider::setMinimum(int minimum)
{
    innerSlider->setMinimum(minimum);
}

int WSlider::maximum() const
{
    return innerSlider->maximum();
}

void WSlider::setMaximum(int maximum)
{
    innerSlider->setMaximum(maximum);
}

int WSlider::value() const
{
    return innerSlider->value();
}

void WSlider::setValue(int value)
{
    innerSlider->setValue(value);
}

int WSlider::pageStep() const
{
    return innerSlider->pageStep();
}

void WSlider::setPageStep(int pageStep)
{
    innerSlider->setPageStep(pageStep);
}

void WSlider::setLeftIcon(const QIcon &icon)
{
    leftButton->setIcon(icon);
    // A hidden button takes no space in the grid, so the bar extends into its cell.
    leftButton->setVisible(!icon.isNull());
}

void WSlider::setRightIcon(const QIcon &icon)
{
    rightButton->setIcon(icon);
    rightButton->setVisible(!icon.isNull());
}

QIcon WSlider::leftIcon() const
{
    return leftButton->icon();
}

QIcon WSlider::rightIcon() const
{
    return rightButton->icon();
}

void WSlider::setIconAccessibleName(SliderIcons icon, const QString &name)
{
    // Screen readers are told of every new name, also the same one again.
    if (iconButton(icon)->accessibleName() != name)
        iconButton(icon)->setAccessibleName(name);
}

void WSlider::setIconToolTip(SliderIcons icon, const QString &toolTip)
{
    if (iconButton(icon)->toolTip() != toolTip)
        iconButton(icon)->setToolTip(toolTip);
}

void WSlider::setIconFocusable(SliderIcons icon, bool focusable)
{
    iconButton(icon)->setFocusable(focusable);
}

WSliderIconButton *WSlider::iconButton(SliderIcons icon) const
{
    // Any value other than LeftIcons selects the right button.
    return icon == LeftIcons ? leftButton : rightButton;
}

void WSlider::setIconSize(const QSize &size)
{
    // QSize::isValid() rejects a negative width or height, but a 0 × 0 size passes.
    if (!size.isValid())
        return;
    buttonIconSize = size;
    applyIconSize();
}

QSize WSlider::iconSize() const
{
    return buttonIconSize;
}

void WSlider::setLeftTicks(const QStringList &labels)
{
    leftTickRow->setLabels(labels);
}

void WSlider::setRightTicks(const QStringList &labels)
{
    rightTickRow->setLabels(labels);
}

QStringList WSlider::leftTicks() const
{
    return leftTickRow->labels();
}

QStringList WSlider::rightTicks() const
{
    return rightTickRow->labels();
}

void WSlider::applyIconSize()
{
    // Each button's fixed size equals its icon size, so no padding surrounds the icon.
    for (WSliderIconButton *button : {leftButton, rightButton}) {
        button->setIconSize(buttonIconSize);
        button->setFixedSize(buttonIconSize);
    }
    // The bar's thickness is raised to match the buttons that share its grid row or column. With
    // 32 × 32 icons, a horizontal bar is at least 32 pixels high.
    if (innerSlider->orientation() == Qt::Horizontal)
        innerSlider->setMinimumHeight(buttonIconSize.height());
    else
        innerSlider->setMinimumWidth(buttonIconSize.width());
}

} // namespace Wtk
