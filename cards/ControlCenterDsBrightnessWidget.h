// SPDX-License-Identifier: MIT
#pragma once

#include "LevelCard.h"
#include "WGuiApplicationHelper.h"

// Card with the brightness slider of the first display (by name). Moving the
// slider sets that display's brightness; the slider follows changes made
// elsewhere; the sun icons follow the desktop theme.
class ControlCenterDsBrightnessWidget : public LevelCard
{
    Q_OBJECT
public:
    explicit ControlCenterDsBrightnessWidget(QWidget *parent = nullptr);

public Q_SLOTS:
    void onOSThemeTypeChanged(Wtk::WGuiApplicationHelper::ColorType themeType);

protected:
    void initSlider();
    void refreashIcon();

    int readLevel(double &level) override;
    int writeLevel(double level) override;
    QString unreadableText(int status) const override;

private:
    // The display the card controls.
    QString display;
};
