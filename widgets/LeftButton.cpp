// SPDX-License-Identifier: MIT
#include "LeftButton.h"

namespace lum {
namespace widgets {

LeftButton::LeftButton(QWidget *parent)
    : QPushButton(parent)
{
}

} // namespace widgets
} // namespace lum
