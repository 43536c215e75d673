// SPDX-License-Identifier: MIT
#include "VSeparator.h"

namespace lum {
namespace widgets {

VSeparator::VSeparator(QWidget *parent)
    : QFrame(parent)
{
    setFixedWidth(1);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
}

} // namespace widgets
} // namespace lum
