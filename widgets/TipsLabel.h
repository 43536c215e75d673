// SPDX-License-Identifier: MIT
#pragma once

#include <QLabel>

namespace lum {
namespace widgets {

// The kit's label for hints and secondary values; style sheets address it
// by class (the dark sheet gives it a softer white).
class TipsLabel : public QLabel
{
    Q_OBJECT
public:
    // Constructs an empty label with the given parent and window flags.
    explicit TipsLabel(QWidget *parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    // Constructs a label showing text, with the given parent and window flags.
    explicit TipsLabel(const QString &text, QWidget *parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
};

} // namespace widgets
} // namespace lum
