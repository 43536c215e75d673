// SPDX-License-Identifier: MIT
#include "LUMSlider.h"

#include <QMouseEvent>
#include <QWheelEvent>

namespace lum {
namespace widgets {

LUMSlider::LUMSlider(Qt::Orientation orientation, QWidget *parent)
    : Wtk::WSlider(orientation, parent)
{
    // With tracking off, the slider's value changes when the handle is released, not at every step
    // of a drag.
    slider()->setTracking(false);
}

LUMSlider::LUMSlider(SliderType type, QWidget *parent)
    : Wtk::WSlider(Qt::Horizontal, parent)
{
    setType(type);
    slider()->setTracking(false);
}

void LUMSlider::setType(SliderType type)
{
    QString name;
    switch (type) {
    case Vernier:
        name = QStringLiteral("Vernier");
        break;
    case NoneHandle:
        name = QStringLiteral("None");
        break;
    default:
        name = QStringLiteral("Normal");
        break;
    }
    // The type is exposed as the dynamic property handleType; Vernier gives "Vernier", NoneHandle
    // gives "None", and any other type gives "Normal".
    setProperty("handleType", name);
}

QSlider *LUMSlider::qtSlider() const
{
    return slider();
}

void LUMSlider::setRange(int min, int max)
{
    setMinimum(min);
    setMaximum(max);
}

void LUMSlider::setTickPosition(QSlider::TickPosition tick)
{
    // The position is only stored and used by setAnnotations(), so it must be set before the
    // annotations.
    m_tickPosition = tick;
}

QSlider::TickPosition LUMSlider::tickPosition() const
{
    return m_tickPosition;
}

void LUMSlider::setTickInterval(int interval)
{
    slider()->setTickInterval(interval);
}

void LUMSlider::setSliderPosition(int position)
{
    slider()->setSliderPosition(position);
}

void LUMSlider::setAnnotations(const QStringList &labels)
{
    // Labels go to the left ticks for TicksAbove and to the right ticks for TicksBelow; any other
    // tick position drops them.
    switch (m_tickPosition) {
    case QSlider::TicksAbove:
        setLeftTicks(labels);
        break;
    case QSlider::TicksBelow:
        setRightTicks(labels);
        break;
    default:
        break;
    }
}

void LUMSlider::setOrientation(Qt::Orientation orientation)
{
    Q_UNUSED(orientation)
}

void LUMSlider::mouseReleaseEvent(QMouseEvent *event)
{
    // Only a right-button release emits; releases of other buttons return before any handling.
    if (event->button() != Qt::RightButton)
        return;
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    const QPoint pos = event->position().toPoint();
#else
    const QPoint pos = event->localPos().toPoint();
#endif
    // Both signals carry the same local point, with mouseClicked() emitted first.
    Q_EMIT mouseClicked(pos);
    Q_EMIT mouseReleased(pos);
}

void LUMSlider::wheelEvent(QWheelEvent *event)
{
    // Ignoring the wheel event passes it to the parent, so wheeling over the slider can scroll a
    // surrounding page without moving the slider.
    event->ignore();
}

} // namespace widgets
} // namespace lum
