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
    enum SliderType {
        Normal = 0,
        Vernier = 1,
        NoneHandle = 2
    };
    Q_ENUM(SliderType)

    explicit LUMSlider(Qt::Orientation orientation = Qt::Horizontal, QWidget *parent = nullptr);
    explicit LUMSlider(SliderType type, QWidget *parent = nullptr);

    // Publishes the type as the property "handleType": "Normal", "Vernier" or "None".
    void setType(SliderType type);
    QSlider *qtSlider() const;

    void setRange(int min, int max);
    // Only decides where setAnnotations() puts its texts.
    void setTickPosition(QSlider::TickPosition tick);
    QSlider::TickPosition tickPosition() const;
    void setTickInterval(int interval);
    void setSliderPosition(int position);
    // Above the slider for TicksAbove, below it for TicksBelow, else nowhere.
    void setAnnotations(const QStringList &labels);
    // The orientation is fixed at construction.
    void setOrientation(Qt::Orientation orientation);

Q_SIGNALS:
    void mouseClicked(QPoint pos);
    void mouseReleased(QPoint pos);

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    QSlider::TickPosition m_tickPosition = QSlider::TicksBelow;
};

} // namespace widgets
} // namespace lum
