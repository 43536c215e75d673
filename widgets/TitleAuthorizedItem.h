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
    // Constructs a row with an empty title, an empty word-wrapped value and a
    // button without text that takes no focus; the parent owns it.
    explicit TitleAuthorizedItem(QFrame *parent = nullptr);

    // Sets the title text.
    void setTitle(const QString &title);
    // Sets the right-aligned value text.
    void setValue(const QString &value);
    // Sets whether the value wraps (it does by default).
    void setWordWrap(bool wrap);
    // Sets the button's text.
    void setButtonText(const QString &text);
    // Paints the value in color.
    void setValueForegroundRole(const QColor &color);

    // The title label; the row owns it.
    TipsLabel *titleLabel() const;
    // The value label; the row owns it.
    Wtk::WTipLabel *valueLabel() const;
    // The button at the right; the row owns it.
    QPushButton *button() const;

Q_SIGNALS:
    // Emitted when the button is clicked.
    void clicked();

private:
    TipsLabel *m_title;
    Wtk::WTipLabel *m_value;
    QPushButton *m_pushButton;
};

} // namespace widgets
} // namespace lum
