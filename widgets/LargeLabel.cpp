// SPDX-License-Identifier: MIT
#include "LargeLabel.h"

namespace lum {
namespace widgets {

// Passes parent and window flags to QLabel and adds nothing else.
LargeLabel::LargeLabel(QWidget *parent, Qt::WindowFlags flags)
    : QLabel(parent, flags)
{
}

// The same, with the label's initial text.
LargeLabel::LargeLabel(const QString &text, QWidget *parent, Qt::WindowFlags flags)
    : QLabel(text, parent, flags)
{
}

} // namespace widgets
} // namespace lum
