// SPDX-License-Identifier: MIT
#pragma once

#include <QIcon>

namespace lum {
namespace widgets {

// The kit's own button icons from the "widgets" resource bundle: the normal
// picture, the hover picture as QIcon::Active and the pressed picture as
// QIcon::Selected. Where the bundle lacks a picture a plain drawn arrow or
// pen in the palette's text colour stands in, so a button is never blank.
namespace KitIcons {

// The back arrow (the bundle's "back" pictures).
QIcon back();
// The next-page arrow (the bundle's "enter_details" pictures).
QIcon next();
// The pen of an edit button (the bundle's "edit" pictures).
QIcon edit();

} // namespace KitIcons

} // namespace widgets
} // namespace lum
