// SPDX-License-Identifier: MIT
#pragma once

#include <QLabel>

namespace lum {
namespace widgets {

// A medium-weight row title in the toolkit's row-title size (class T5), kept
// medium when the application font changes.
class TitleLabel : public QLabel
{
    Q_OBJECT
public:
    // Constructs an empty label with the given parent and window flags.
    explicit TitleLabel(QWidget *parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    // Constructs a label showing text, with the given parent and window flags.
    explicit TitleLabel(const QString &text, QWidget *parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());

protected:
    bool event(QEvent *event) override;
};

} // namespace widgets
} // namespace lum
