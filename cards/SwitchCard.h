// SPDX-License-Identifier: MIT
#pragma once

#include "ControlCenterAbility.h"
#include "SettingsWatcher.h"

#include <QString>
#include <QWidget>

class CardErrorLine;
class QVBoxLayout;
class SwitchStateReader;

namespace lum {
namespace widgets {
class SwitchWidget;
}
}

// What the Wi-Fi, Bluetooth and power-saver cards share: one titled on/off
// row on the card panel that shows the current state and switches the system
// at every toggle.
//
// The switch always shows the state the system is in: it follows changes
// made elsewhere (a watcher of its setting), and after every toggle the
// state is read back. A switch the system refused or that did not hold goes
// back to the real state, and the error line under it says so.
//
// Reads and writes go through the setting's SwitchStateReader: on the system
// backend they never hold the GUI thread, and the card shows their answers
// when they come. Until the state has been read, and whenever it cannot be
// read, the switch cannot be toggled; a state that cannot be read is said on
// the error line, until a read succeeds again.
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
        SettingsWatcher::Setting watched;
    };

    SwitchCard(const Setting &setting, QWidget *parent);

    void paintEvent(QPaintEvent *event) override;

    QVBoxLayout *mainLayout;
    lum::widgets::SwitchWidget *switchItem;
    CardErrorLine *errorLine;

private:
    void onCheckedChanged(bool checked);
    // Reads the state and shows it, without switching anything.
    void refresh();
    void showState(int status, bool enabled);
    // Gives the switch the failure shown, if any, as its description.
    void describeFailure();

    Setting setting;
    SwitchStateReader *reader;
    int writesUnderWay = 0;
    // Some read has been answered.
    bool answered = false;
    // The last read failed: the error line says so.
    bool stateUnknown = false;
};
