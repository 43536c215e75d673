#pragma once

#include "WSlider.h"

#include <QPoint>
#include <QWidget>

class QVBoxLayout;

namespace lum {
namespace widgets {
class TitledSliderItem;
}
}

// Card with the microphone (input) volume slider. Moving the slider sets the
// volume at once; the left icon toggles mute.
class ccMicrophoneWidget : public QWidget
{
    Q_OBJECT
public:
    explicit ccMicrophoneWidget(QWidget *parent = nullptr);

protected:
    void initSlider();
    void paintEvent(QPaintEvent *event) override;

private:
    void onLevelChanged(int value);
    void onMouseClicked(QPoint pos);
    void onSliderReleased();
    void onIconClicked(Wtk::WSlider::SliderIcons icon, bool checked);
    void toggleMute();

    QVBoxLayout *mainLayout;
    lum::widgets::TitledSliderItem *sliderItem = nullptr;
};
