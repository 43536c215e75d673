// SPDX-License-Identifier: MIT
#pragma once

#include <QLabel>

namespace lum {
namespace widgets {

// The kit's label for small print; style sheets address it by class.
class SmallLabel : public QLabel
{
    Q_OBJECT
public:
    // Constructs an empty label with the given parent and window flags.
    explicit SmallLabel(QWidget *parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    // Constructs a label showing text, with the given parent and window flags.
    explicit SmallLabel(const QString &text, QWidget *parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
};

} // namespace widgets
} // namespace lum
