// SPDX-License-Identifier: MIT
#include "RightButton.h"

namespace lum {
namespace widgets {

RightButton::RightButton(QWidget *parent)
    : Wtk::WSuggestButton(parent)
{
}

} // namespace widgets
} // namespace lum
