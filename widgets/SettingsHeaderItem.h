// SPDX-License-Identifier: MIT
#pragma once

#include "SettingsItem.h"

class QHBoxLayout;

namespace lum {
namespace widgets {

class TitleLabel;

// The header line of a settings group: an indented title and, optionally, a
// widget at the right.
class SettingsHeaderItem : public SettingsItem
{
    Q_OBJECT
public:
    // Constructs a header line without a title, with the given parent.
    explicit SettingsHeaderItem(QWidget *parent = nullptr);

    // The label that shows the title.
    TitleLabel *textLabel() const;
    // Shows title.
    void setTitle(const QString &title);
    // Appends widget at the right end of the line.
    void setRightWidget(QWidget *widget);

private:
    QHBoxLayout *m_layout;
    TitleLabel *m_titleLabel;
};

} // namespace widgets
} // namespace lum
