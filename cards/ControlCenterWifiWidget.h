#pragma once

#include <QWidget>

class QVBoxLayout;

namespace lum {
namespace widgets {
class SwitchWidget;
}
}

// Card with the Wi-Fi on/off switch. Each toggle switches Wi-Fi at once.
class ControlCenterWifiWidget : public QWidget
{
    Q_OBJECT
public:
    explicit ControlCenterWifiWidget(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void onCheckedChanged(bool checked);

    QVBoxLayout *mainLayout;
    lum::widgets::SwitchWidget *switchItem;
};
