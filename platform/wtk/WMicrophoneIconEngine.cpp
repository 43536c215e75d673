// SPDX-License-Identifier: MIT
#include "WMicrophoneIconEngine.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPalette>
#include <QPixmap>

namespace Wtk {

WMicrophoneIconEngine::WMicrophoneIconEngine(Kind kind)
    : kind(kind)
{
}

void WMicrophoneIconEngine::paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state)
{
    Q_UNUSED(state)
    const QPalette palette = QGuiApplication::palette();
    const QColor color = palette.color(mode == QIcon::Disabled ? QPalette::Disabled : QPalette::Active,
                                       QPalette::WindowText);

    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    // Work on a 24 x 24 grid scaled into rect.
    const qreal side = qMin(rect.width(), rect.height());
    painter->translate(rect.x() + (rect.width() - side) / 2.0, rect.y() + (rect.height() - side) / 2.0);
    painter->scale(side / 24.0, side / 24.0);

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
    painter->restore();
}

QPixmap WMicrophoneIconEngine::pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state)
{
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    if (size.isEmpty())
        return pixmap;
    QPainter painter(&pixmap);
    paint(&painter, QRect(QPoint(0, 0), size), mode, state);
    return pixmap;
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
