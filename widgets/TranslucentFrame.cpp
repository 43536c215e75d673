// SPDX-License-Identifier: MIT
#include "TranslucentFrame.h"

namespace lum {
namespace widgets {

TranslucentFrame::TranslucentFrame(QWidget *parent)
    : QFrame(parent)
{
}

} // namespace widgets
} // namespace lum
