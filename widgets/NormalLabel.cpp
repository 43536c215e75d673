// SPDX-License-Identifier: MIT
#include "NormalLabel.h"

namespace lum {
namespace widgets {

// Passes parent and window flags to QLabel and adds nothing else.
NormalLabel::NormalLabel(QWidget *parent, Qt::WindowFlags flags)
    : QLabel(parent, flags)
{
}

// The same, with the label's initial text.
NormalLabel::NormalLabel(const QString &text, QWidget *parent, Qt::WindowFlags flags)
    : QLabel(text, parent, flags)
{
}

} // namespace widgets
} // namespace lum
