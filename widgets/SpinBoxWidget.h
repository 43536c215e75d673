// SPDX-License-Identifier: MIT
#pragma once

#include "SettingsItem.h"

class QLabel;
class QSpinBox;

namespace Wtk {
class WIconButton;
}

namespace lum {
namespace widgets {

// A titled spin box with a button that resets it to its default value. The
// mouse wheel changes the value only once the spin box has the focus, so
// scrolling a page over the row leaves the value alone.
class SpinBoxWidget : public SettingsItem
{
    Q_OBJECT
public:
    // Constructs a row with an empty 110 pixel wide title, a spin box focused
    // only by a click, and the reset button; default value 0. The parent owns it.
    explicit SpinBoxWidget(QWidget *parent = nullptr);

    // The spin box; the row owns it.
    QSpinBox *spinBox() const;
    // The button that sets the spin box to the default value; the row owns it.
    Wtk::WIconButton *resetButton() const;
    // The title label; the row owns it.
    QLabel *titleLabel() const;
    // Sets the word-wrapped title text.
    void setTitle(const QString &title);
    // The value the reset button sets (0 unless set).
    int defaultValue() const;
    // Sets the value the reset button sets, and sets the spin box to it now.
    void setDefaultVal(int value);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    int m_defaultValue;
    QLabel *m_title;
    QSpinBox *m_spinBox;
    Wtk::WIconButton *m_resetBtn;
};

} // namespace widgets
} // namespace lum
