// SPDX-License-Identifier: MIT
#pragma once

#include "SettingsItem.h"

class QLabel;

namespace lum {
namespace widgets {

// A row with a title at the left and a value text at the right.
class PowerDisplayWidget : public SettingsItem
{
    Q_OBJECT
public:
    // A null label is replaced by a new empty one.
    explicit PowerDisplayWidget(QWidget *parent = nullptr, QLabel *left = nullptr, QLabel *right = nullptr);
    // Constructs a row with the given title and an empty value text.
    explicit PowerDisplayWidget(const QString &title, QWidget *parent = nullptr);

    // Sets the word-wrapped title and the row's accessible name.
    void setTitle(const QString &title);
    // Sets the word-wrapped value text at the right.
    void setText(const QString &text);
    // The title label; the row owns it.
    QLabel *leftLabel() const;
    // The value label; the row owns it.
    QLabel *rightLabel() const;

private:
    QLabel *m_leftWidget;
    QLabel *m_rightWidget;
};

} // namespace widgets
} // namespace lum
