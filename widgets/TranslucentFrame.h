// SPDX-License-Identifier: MIT
#pragma once

#include <QFrame>

namespace lum {
namespace widgets {

// A frame that only groups children; the kit's style sheet makes its
// background transparent.
class TranslucentFrame : public QFrame
{
    Q_OBJECT
public:
    // Constructs the frame with the given parent.
    explicit TranslucentFrame(QWidget *parent = nullptr);
};

} // namespace widgets
} // namespace lum
