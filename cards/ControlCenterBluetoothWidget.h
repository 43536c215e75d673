#pragma once

#include <QWidget>

class QVBoxLayout;

namespace lum {
namespace widgets {
class SwitchWidget;
}
}

// Card with the Bluetooth on/off switch. Each toggle switches it at once.
class ControlCenterBluetoothWidget : public QWidget
{
    Q_OBJECT
public:
    explicit ControlCenterBluetoothWidget(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void onCheckedChanged(bool checked);

    QVBoxLayout *mainLayout;
    lum::widgets::SwitchWidget *switchItem;
};
