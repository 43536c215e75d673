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
    explicit PowerDisplayWidget(const QString &title, QWidget *parent = nullptr);

    void setTitle(const QString &title);
    void setText(const QString &text);
    QLabel *leftLabel() const;
    QLabel *rightLabel() const;

private:
    QLabel *m_leftWidget;
    QLabel *m_rightWidget;
};

} // namespace widgets
} // namespace lum
