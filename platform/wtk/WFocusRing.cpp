// SPDX-License-Identifier: MIT
#include "WFocusRing.h"

#include <QPainter>
#include <QPalette>
#include <QPen>

namespace Wtk {

namespace {
const int ringWidth = 2;
}

int WFocusRing::width()
{
    return ringWidth;
}

QColor WFocusRing::color(const QPalette &palette)
{
    QColor ring = palette.color(QPalette::Active, QPalette::Highlight);
    // Alpha is forced to 255, so a translucent highlight colour still gives a solid ring.
    ring.setAlpha(255);
    return ring;
}

void WFocusRing::draw(QPainter *painter, const QRectF &rect, const QPalette &palette, qreal radius)
{
    if (!painter || rect.isEmpty())
        return;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setPen(QPen(color(palette), ringWidth));
    painter->setBrush(Qt::NoBrush);
    // A pen is centred on its path, so insetting by half the width keeps the 2-pixel stroke inside
    // rect. The radius shrinks by the same amount so the ring follows the shape's corners: radius
    // 8 gives 7, and a radius below 1 gives 0.
    const qreal half = ringWidth / 2.0;
    const QRectF path = rect.adjusted(half, half, -half, -half);
    const qreal pathRadius = qMax<qreal>(0.0, radius - half);
    painter->drawRoundedRect(path, pathRadius, pathRadius);
    painter->restore();
}

} // namespace Wtk
