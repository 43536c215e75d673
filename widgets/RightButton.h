// SPDX-License-Identifier: MIT
#pragma once

#include "WSuggestButton.h"

namespace lum {
namespace widgets {

// A recommended button for the right side of a button pair; style sheets
// address it by class.
class RightButton : public Wtk::WSuggestButton
{
    Q_OBJECT
public:
    // Constructs the button with the given parent.
    explicit RightButton(QWidget *parent = nullptr);
};

} // namespace widgets
} // namespace lum
