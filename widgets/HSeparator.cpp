// SPDX-License-Identifier: MIT
#include "HSeparator.h"

namespace lum {
namespace widgets {

HSeparator::HSeparator(QWidget *parent)
    : QFrame(parent)
{
    setFixedHeight(1);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

} // namespace widgets
} // namespace lum
