// SPDX-License-Identifier: MIT
#include "TranslucentFrame.h"

#include "WContainerAccessible.h"

namespace lum {
namespace widgets {

TranslucentFrame::TranslucentFrame(QWidget *parent)
    : QFrame(parent)
{
    // A box for assistive tools, not a window of its own.
    Wtk::WContainerAccessible::registerContainerClass("lum::widgets::TranslucentFrame");
}

} // namespace widgets
} // namespace lum
