// SPDX-License-Identifier: MIT
#pragma once

#include "WSlider.h"

#include <QPoint>
#include <QSlider>

namespace lum {
namespace widgets {

// The kit's slider: the toolkit slider with tracking off (valueChanged comes
// on release, sliderMoved on every step), a handle type for the style, tick
// texts on the side chosen by setTickPosition(), and right-button releases
// reported as clicks.
class LUMSlider : public Wtk::WSlider
{
    Q_OBJECT
public:
    // The handle type published to style sheets: a normal handle, a vernier
    // or none.
    enum SliderType {
        Normal = 0,
        Vernier = 1,
        NoneHandle = 2
    };
    Q_ENUM(SliderType)

    // Constructs a slider of the given orientation with tracking off; the
    // parent owns it.
    explicit LUMSlider(Qt::Orientation orientation = Qt::Horizontal, QWidget *parent = nullptr);
    // Constructs a horizontal slider of the given handle type with tracking off.
    explicit LUMSlider(SliderType type, QWidget *parent = nullptr);

    // Publishes the type as the property "handleType": "Normal", "Vernier" or "None".
    void setType(SliderType type);
    // The inner slider; the slider owns it.
    QSlider *qtSlider() const;

    // Sets the lower and the upper end of the range.
    void setRange(int min, int max);
    // Only decides where setAnnotations() puts its texts.
    void setTickPosition(QSlider::TickPosition tick);
    // Where setAnnotations() puts its texts (QSlider::TicksBelow by default).
    QSlider::TickPosition tickPosition() const;
    // Sets the inner slider's tick interval.
    void setTickInterval(int interval);
    // Moves the handle without changing the value (tracking is off): the
    // value takes the handle's position when a drag of the handle ends.
    void setSliderPosition(int position);
    // Above the slider for TicksAbove, below it for TicksBelow, else nowhere.
    void setAnnotations(const QStringList &labels);
    // The orientation is fixed at construction.
    void setOrientation(Qt::Orientation orientation);

Q_SIGNALS:
    // Emitted on a right-button release, with the position in the slider's
    // coordinates.
    void mouseClicked(QPoint pos);
    // Emitted right after mouseClicked(), with the same position.
    void mouseReleased(QPoint pos);

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    QSlider::TickPosition m_tickPosition = QSlider::TicksBelow;
};

} // namespace widgets
} // namespace lum
