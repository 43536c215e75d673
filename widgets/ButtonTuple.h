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
    // What the right button is: plain, recommended (Save) or warning (Delete).
    enum ButtonType : int {
        Normal = 0,
        Save = 1,   // recommended
        Delete = 2, // warning
    };
    Q_ENUM(ButtonType)

    // Constructs the two buttons, the right one of the given type, without
    // texts; the parent owns the tuple.
    explicit ButtonTuple(ButtonType type = Normal, QWidget *parent = nullptr);

    // The left button; the tuple owns it.
    QPushButton *leftButton();
    // The right button; the tuple owns it.
    QPushButton *rightButton();

Q_SIGNALS:
    // Emitted when the left button is clicked.
    void leftButtonClicked();
    // Emitted when the right button is clicked.
    void rightButtonClicked();

private:
    LeftButton *m_leftButton;
    QPushButton *m_rightButton;
};

} // namespace widgets
} // namespace lum
