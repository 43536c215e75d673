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
    // Constructs a row with an empty title and an empty word-wrapped value;
    // the parent owns it.
    explicit TitleValueItem(QFrame *parent = nullptr);

    // Sets the title text.
    void setTitle(const QString &title);
    // Sets the right-aligned value text.
    void setValue(const QString &value);
    // Sets whether the value wraps (it does by default).
    void setWordWrap(bool wrap);
    // The title label; the row owns it.
    TipsLabel *titleLabel() const;
    // The value label; the row owns it.
    Wtk::WTipLabel *valueLabel() const;

private:
    TipsLabel *m_title;
    Wtk::WTipLabel *m_value;
};

} // namespace widgets
} // namespace lum
