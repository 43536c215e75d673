// SPDX-License-Identifier: MIT
#include "SmallLabel.h"

namespace lum {
namespace widgets {

// No setup beyond QLabel's; only the class name sets it apart, which style sheet type selectors
// match.
SmallLabel::SmallLabel(QWidget *parent, Qt::WindowFlags flags)
    : QLabel(parent, flags)
{
}

SmallLabel::SmallLabel(const QString &text, QWidget *parent, Qt::WindowFlags flags)
    : QLabel(text, parent, flags)
{
}

} // namespace widgets
} // namespace lum
