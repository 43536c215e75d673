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
    explicit TipsLabel(QWidget *parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    explicit TipsLabel(const QString &text, QWidget *parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
};

} // namespace widgets
} // namespace lum
