// SPDX-License-Identifier: MIT
#include "WMicrophoneIconEngine.h"

#include <QPainter>

namespace Wtk {

WMicrophoneIconEngine::WMicrophoneIconEngine(Kind kind)
    : kind(kind)
{
}

void WMicrophoneIconEngine::drawOnGrid(QPainter *painter, const QColor &color) const
{
    const QPen pen(color, 1.6, Qt::SolidLine, Qt::RoundCap);
    painter->setPen(pen);
    // The capsule, outlined when quiet.
    painter->setBrush(kind == Low ? QBrush(Qt::NoBrush) : QBrush(color));
    painter->drawRoundedRect(QRectF(9, 2.5, 6, 11.5), 3, 3);
    // The holder: a cup around the capsule's lower half, a stem and a foot.
    painter->setBrush(Qt::NoBrush);
    painter->drawArc(QRectF(5.5, 4, 13, 13), 180 * 16, 180 * 16);
    painter->drawLine(QPointF(12, 17), QPointF(12, 20.5));
    painter->drawLine(QPointF(8.5, 21), QPointF(15.5, 21));

    switch (kind) {
    case Low:
        break;
    case High: {
        // Sound on both sides of the capsule.
        const QRectF around(1.5, -1.5, 21, 21);
        painter->drawArc(around, -25 * 16, 50 * 16);
        painter->drawArc(around, 155 * 16, 50 * 16);
        break;
    }
    case Muted:
        painter->drawLine(QPointF(3.5, 3), QPointF(20.5, 20));
        break;
    }
}

QIconEngine *WMicrophoneIconEngine::clone() const
{
    return new WMicrophoneIconEngine(kind);
}

QString WMicrophoneIconEngine::key() const
{
    return QStringLiteral("WMicrophoneIconEngine");
}

} // namespace Wtk
