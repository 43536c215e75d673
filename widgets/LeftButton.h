// SPDX-License-Identifier: MIT
#pragma once

#include <QPushButton>

namespace lum {
namespace widgets {

// The left button of a ButtonTuple; style sheets address it by class.
class LeftButton : public QPushButton
{
    Q_OBJECT
public:
    // Constructs the button with the given parent.
    explicit LeftButton(QWidget *parent = nullptr);
};

} // namespace widgets
} // namespace lum
