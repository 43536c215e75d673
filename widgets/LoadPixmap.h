// SPDX-License-Identifier: MIT
#pragma once

#include <QPixmap>
#include <QString>

namespace lum {
namespace widgets {

// Loads a picture for the application's device pixel ratio: the "@Nx"
// variant of the file when there is one, scaled to fit the ratio. A file that
// cannot be read gives a null pixmap.
QPixmap loadPixmap(const QString &path);

} // namespace widgets
} // namespace lum
