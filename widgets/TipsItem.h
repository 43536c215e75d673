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
    explicit TipsItem(QWidget *parent = nullptr);

    void setText(const QString &text);
    NormalLabel *label() const;

private:
    NormalLabel *m_label;
};

} // namespace widgets
} // namespace lum
