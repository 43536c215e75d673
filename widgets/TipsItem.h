// SPDX-License-Identifier: MIT
#pragma once

#include "SettingsItem.h"

namespace lum {
namespace widgets {

class NormalLabel;

// A row of centred, wrapping hint text.
class TipsItem : public SettingsItem
{
    Q_OBJECT
public:
    // Constructs an empty hint row with the given parent.
    explicit TipsItem(QWidget *parent = nullptr);

    // Shows text as the hint.
    void setText(const QString &text);
    // The label that shows the hint.
    NormalLabel *label() const;

private:
    NormalLabel *m_label;
};

} // namespace widgets
} // namespace lum
