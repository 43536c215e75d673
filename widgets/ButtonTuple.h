// SPDX-License-Identifier: MIT
#pragma once

#include <QWidget>

class QPushButton;

namespace lum {
namespace widgets {

class LeftButton;

// Two buttons side by side, for example cancel and confirm. The right
// button is a plain, a recommended or a warning button.
class ButtonTuple : public QWidget
{
    Q_OBJECT
public:
    enum ButtonType : int {
        Normal = 0,
        Save = 1,   // recommended
        Delete = 2, // warning
    };
    Q_ENUM(ButtonType)

    explicit ButtonTuple(ButtonType type = Normal, QWidget *parent = nullptr);

    QPushButton *leftButton();
    QPushButton *rightButton();

Q_SIGNALS:
    void leftButtonClicked();
    void rightButtonClicked();

private:
    LeftButton *m_leftButton;
    QPushButton *m_rightButton;
};

} // namespace widgets
} // namespace lum
