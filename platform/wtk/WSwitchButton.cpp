// SPDX-License-Identifier: MIT
#include "WSwitchButton.h"

#include "WStyle.h"

#include "WFocusRing.h"

#include <QPainter>
#include <QVariantAnimation>

namespace Wtk {

namespace {
const int animationMilliseconds = 150;
const QSize trackSize(48, 22);
// Room around the track for the focus ring and a gap between the two, so
// that the ring shows against the track in either state.
const int ringRoom = 3;
}

WSwitchButton::WSwitchButton(QWidget *parent)
    : QAbstractButton(parent)
    , animation(new QVariantAnimation(this))
{
    setCheckable(true);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    animation->setDuration(animationMilliseconds);
    animation->setEasingCurve(QEasingCurve::InOutCubic);
    connect(animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        position = value.toReal();
        update();
    });
    connect(this, &QAbstractButton::toggled, this, &WSwitchButton::animateTo);
}

QSize WSwitchButton::sizeHint() const
{
    return trackSize + QSize(2 * ringRoom, 2 * ringRoom);
}

qreal WSwitchButton::knobPosition() const
{
    return position;
}

void WSwitchButton::animateTo(bool checked)
{
    const qreal target = checked ? 1.0 : 0.0;
    animation->stop();
    if (!isVisible()) {
        position = target;
        update();
        return;
    }
    animation->setStartValue(position);
    animation->setEndValue(target);
    animation->start();
}

bool WSwitchButton::hitButton(const QPoint &pos) const
{
    return rect().contains(pos);
}

void WSwitchButton::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    // A button set checked while hidden (or with signals blocked) has no
    // animation running: draw it at its state.
    if (animation->state() != QAbstractAnimation::Running)
        position = isChecked() ? 1.0 : 0.0;

    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    const QRectF track = QRectF(rect()).adjusted(ringRoom, ringRoom, -ringRoom, -ringRoom);
    const qreal radius = track.height() / 2.0;

    // Both tracks stand out from the panels behind them (the toolkit style
    // picks the colours).
    const QColor offColor = WStyle::switchTrackColor(palette(), false, isEnabled());
    const QColor onColor = WStyle::switchTrackColor(palette(), true, isEnabled());
    QColor trackColor;
    trackColor.setRgbF(offColor.redF() + (onColor.redF() - offColor.redF()) * position,
                       offColor.greenF() + (onColor.greenF() - offColor.greenF()) * position,
                       offColor.blueF() + (onColor.blueF() - offColor.blueF()) * position,
                       offColor.alphaF() + (onColor.alphaF() - offColor.alphaF()) * position);
    painter.setPen(Qt::NoPen);
    painter.setBrush(trackColor);
    painter.drawRoundedRect(track, radius, radius);

    const qreal knobSide = track.height() - 4;
    const qreal knobLeft = track.left() + 2 + (track.width() - 4 - knobSide) * position;
    painter.setBrush(WStyle::switchKnobColor(palette(), trackColor));
    painter.drawEllipse(QRectF(knobLeft, track.top() + 2, knobSide, knobSide));

    if (hasFocus())
        WFocusRing::draw(&painter, QRectF(rect()), palette(), radius + ringRoom);
}

} // namespace Wtk
