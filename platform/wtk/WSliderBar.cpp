// SPDX-License-Identifier: MIT
#include "WSliderBar.h"

#include "WFocusRing.h"

#include <QPainter>

namespace Wtk {

namespace {
const qreal ringRadius = 4.0;
}

WSliderBar::WSliderBar(Qt::Orientation orientation, QWidget *parent)
    : QSlider(orientation, parent)
{
    setObjectName(QStringLiteral("WSliderBar"));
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
