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

QIcon back();
QIcon next();
QIcon edit();

} // namespace KitIcons

} // namespace widgets
} // namespace lum
