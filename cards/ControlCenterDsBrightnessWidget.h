#pragma once

#include "WGuiApplicationHelper.h"

#include <QWidget>

class QVBoxLayout;

namespace lum {
namespace widgets {
class TitledSliderItem;
}
}

// Card with the brightness slider of the first display (by name). Moving the
// slider sets that display's brightness at once; the sun icons follow the
// desktop theme.
class ControlCenterDsBrightnessWidget : public QWidget
{
    Q_OBJECT
public:
    explicit ControlCenterDsBrightnessWidget(QWidget *parent = nullptr);

public Q_SLOTS:
    void onOSThemeTypeChanged(Wtk::WGuiApplicationHelper::ColorType themeType);

protected:
    void initSlider();
    void refreashIcon();
    void paintEvent(QPaintEvent *event) override;

private:
    void onLevelChanged(const QString &display, int value);

    QVBoxLayout *mainLayout;
    lum::widgets::TitledSliderItem *sliderItem = nullptr;
};
