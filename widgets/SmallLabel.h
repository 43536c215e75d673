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
    explicit SmallLabel(QWidget *parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    explicit SmallLabel(const QString &text, QWidget *parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
};

} // namespace widgets
} // namespace lum
