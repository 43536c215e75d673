// SPDX-License-Identifier: MIT
#include "WVolumeIconEngine.h"

#include <QPainter>
#include <QPainterPath>

namespace Wtk {

WVolumeIconEngine::WVolumeIconEngine(Kind kind)
    : kind(kind)
{
}

void WVolumeIconEngine::drawOnGrid(QPainter *painter, const QColor &color) const
{
    QPainterPath speaker;
    // The speaker body is a box from x 2 to 6 and a cone from x 6 to 11 that widens from 9–15 to
    // 4.5–19.5, symmetric about y 12.
    speaker.moveTo(2, 9);
    speaker.lineTo(6, 9);
    speaker.lineTo(11, 4.5);
    speaker.lineTo(11, 19.5);
    speaker.lineTo(6, 15);
    speaker.lineTo(2, 15);
    speaker.closeSubpath();
    painter->setPen(Qt::NoPen);
    painter->setBrush(color);
    painter->drawPath(speaker);

    // Sound waves: arcs around the speaker's mouth at (11, 12), inside the grid.
    const auto arcRect = [](qreal radius) { return QRectF(11 - radius, 12 - radius, 2 * radius, 2 * radius); };
    QPen pen(color, 1.6, Qt::SolidLine, Qt::RoundCap);
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
    switch (kind) {
    case Low:
        // The angles are in sixteenths of a degree: a start of −50° and a span of 100° give an arc
        // 50° above and below the horizontal, opening to the right.
        painter->drawArc(arcRect(4), -50 * 16, 100 * 16);
        break;
    case High:
        painter->drawArc(arcRect(4), -50 * 16, 100 * 16);
        painter->drawArc(arcRect(7.5), -50 * 16, 100 * 16);
        // The widest arc spans only 90°, so its ends sit near y 4.2 and 19.8 (12 ± 11·sin 45°).
        painter->drawArc(arcRect(11), -45 * 16, 90 * 16);
        break;
    case Muted:
        // The mute cross is centred on (18, 12), level with the speaker's mouth.
        painter->drawLine(QPointF(15, 9), QPointF(21, 15));
        painter->drawLine(QPointF(21, 9), QPointF(15, 15));
        break;
    }
}

QIconEngine *WVolumeIconEngine::clone() const
{
    // The copy keeps kind, so a copied icon draws the same picture.
    return new WVolumeIconEngine(kind);
}

QString WVolumeIconEngine::key() const
{
    return QStringLiteral("WVolumeIconEngine");
}

} // namespace Wtk
