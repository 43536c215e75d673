// SPDX-License-Identifier: MIT
#include "TipsLabel.h"

namespace lum {
namespace widgets {

// No setup beyond QLabel's; only the class name sets it apart, which style sheet type selectors
// match.
TipsLabel::TipsLabel(QWidget *parent, Qt::WindowFlags flags)
    : QLabel(parent, flags)
{
}

TipsLabel::TipsLabel(const QString &text, QWidget *parent, Qt::WindowFlags flags)
    : QLabel(text, parent, flags)
{
}

} // namespace widgets
} // namespace lum
