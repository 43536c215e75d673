// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>

namespace lum {
namespace widgets {

// Installed on a word-wrapping label, keeps its minimum height at the height
// of its wrapped text whenever the label is resized.
class ResizeEventFilter : public QObject
{
    Q_OBJECT
public:
    // Constructs the filter with the given parent; install it on word-wrapping labels.
    explicit ResizeEventFilter(QObject *parent = nullptr);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

} // namespace widgets
} // namespace lum
