// SPDX-License-Identifier: MIT
#pragma once

#include "SettingsItem.h"

namespace Wtk {
class WTipLabel;
}

namespace lum {
namespace widgets {

class TipsLabel;

// A row with a title at the left and a right-aligned value that wraps and
// makes the row taller when it does not fit in one line.
class TitleValueItem : public SettingsItem
{
    Q_OBJECT
public:
    explicit TitleValueItem(QFrame *parent = nullptr);

    void setTitle(const QString &title);
    void setValue(const QString &value);
    void setWordWrap(bool wrap);
    TipsLabel *titleLabel() const;
    Wtk::WTipLabel *valueLabel() const;

private:
    TipsLabel *m_title;
    Wtk::WTipLabel *m_value;
};

} // namespace widgets
} // namespace lum
