// SPDX-License-Identifier: MIT
#include "WSliderBar.h"

#include "WFocusRing.h"
#include "WSliderBarAccessible.h"

#include <QPainter>

namespace Wtk {

namespace {
// Corner radius handed to WFocusRing::draw for the ring around the bar.
const qreal ringRadius = 4.0;
}

WSliderBar::WSliderBar(Qt::Orientation orientation, QWidget *parent)
    : QSlider(orientation, parent)
{
    // Each construction calls this; only the first call installs the factory that gives every
    // WSliderBar a WSliderBarAccessible.
    WSliderBarAccessible::installFactory();
    setObjectName(QStringLiteral("WSliderBar"));
}

void WSliderBar::setAccessibleRange(int minimum, int maximum)
{
    toldMinimum = minimum;
    toldMaximum = maximum;
}

int WSliderBar::accessibleMinimum() const
{
    // With the default pair (1, 0) the minimum exceeds the maximum, so the slider's own minimum()
    // is told instead.
    return toldMinimum <= toldMaximum ? toldMinimum : minimum();
}

int WSliderBar::accessibleMaximum() const
{
    return toldMinimum <= toldMaximum ? toldMaximum : maximum();
}

void WSliderBar::paintEvent(QPaintEvent *event)
{
    QSlider::paintEvent(event);
    if (!hasFocus())
        return;
    QPainter painter(this);
    WFocusRing::draw(&painter, QRectF(rect()), palette(), ringRadius);
}

} // namespace Wtk
