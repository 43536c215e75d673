#pragma once

#include <QWidget>

class QVBoxLayout;

namespace lum {
namespace widgets {
class SwitchWidget;
}
}

// Card with the power saver on/off switch. Each toggle switches it at once.
class ControlCenterPowerSaverWidget : public QWidget
{
    Q_OBJECT
public:
    explicit ControlCenterPowerSaverWidget(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void onCheckedChanged(bool checked);

    QVBoxLayout *mainLayout;
    lum::widgets::SwitchWidget *switchItem;
};
