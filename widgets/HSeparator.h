// SPDX-License-Identifier: MIT
#pragma once

#include <QFrame>

namespace lum {
namespace widgets {

// A horizontal line one pixel high across the available width. Its colour
// comes from the style sheet.
class HSeparator : public QFrame
{
    Q_OBJECT
public:
    // Constructs the separator with the given parent.
    explicit HSeparator(QWidget *parent = nullptr);
};

} // namespace widgets
} // namespace lum
