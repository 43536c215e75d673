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
    explicit SpinBoxWidget(QWidget *parent = nullptr);

    QSpinBox *spinBox() const;
    Wtk::WIconButton *resetButton() const;
    QLabel *titleLabel() const;
    void setTitle(const QString &title);
    int defaultValue() const;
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
