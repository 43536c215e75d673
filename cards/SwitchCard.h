#pragma once

#include "ControlCenterAbility.h"

#include <QString>
#include <QWidget>

class QVBoxLayout;

namespace lum {
namespace widgets {
class SwitchWidget;
}
}

// What the Wi-Fi, Bluetooth and power-saver cards share: one titled on/off
// row on the card panel that shows the current state and switches the system
// at every toggle.
class SwitchCard : public QWidget
{
    Q_OBJECT
protected:
    // One on/off setting: its title, its ability operations and log texts.
    struct Setting {
        QString title;
        int (ControlCenterAbility::*read)(bool &);
        int (ControlCenterAbility::*write)(bool);
        QString readFailure;
        QString toggleLog;
    };

    SwitchCard(const Setting &setting, QWidget *parent);

    void paintEvent(QPaintEvent *event) override;

    QVBoxLayout *mainLayout;
    lum::widgets::SwitchWidget *switchItem;

private:
    void onCheckedChanged(bool checked);

    Setting setting;
};
