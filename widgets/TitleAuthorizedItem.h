// SPDX-License-Identifier: MIT
#pragma once

#include "SettingsItem.h"

class QPushButton;

namespace Wtk {
class WTipLabel;
}

namespace lum {
namespace widgets {

class TipsLabel;

// A title-value row with a button at the right (for example "Activate"
// beside an authorization state). The value's colour can be set.
class TitleAuthorizedItem : public SettingsItem
{
    Q_OBJECT
public:
    explicit TitleAuthorizedItem(QFrame *parent = nullptr);

    void setTitle(const QString &title);
    void setValue(const QString &value);
    void setWordWrap(bool wrap);
    void setButtonText(const QString &text);
    // Paints the value in color.
    void setValueForegroundRole(const QColor &color);

    TipsLabel *titleLabel() const;
    Wtk::WTipLabel *valueLabel() const;
    QPushButton *button() const;

Q_SIGNALS:
    void clicked();

private:
    TipsLabel *m_title;
    Wtk::WTipLabel *m_value;
    QPushButton *m_pushButton;
};

} // namespace widgets
} // namespace lum
