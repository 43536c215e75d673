// SPDX-License-Identifier: MIT
#pragma once

#include <QFrame>

namespace lum {
namespace widgets {

// A vertical line one pixel wide across the available height. Its colour
// comes from the style sheet.
class VSeparator : public QFrame
{
    Q_OBJECT
public:
    // Constructs the separator with the given parent.
    explicit VSeparator(QWidget *parent = nullptr);
};

} // namespace widgets
} // namespace lum
