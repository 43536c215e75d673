// SPDX-License-Identifier: MIT
#pragma once

#include "LineEditWidget.h"

namespace Wtk {
class WImageButton;
}

namespace lum {
namespace widgets {

// A password row: the text starts hidden; the picture button at the right
// shows and hides it. The button's pictures always name what the next click
// does: "show" while the text is hidden, "hide" while it is shown.
class PasswdEditWidget : public LineEditWidget
{
    Q_OBJECT
public:
    explicit PasswdEditWidget(QFrame *parent = nullptr);

    void setSwitchBtnVisible(bool visible);
    Wtk::WImageButton *switchButton() const;

public Q_SLOTS:
    void switchMode();
    void updateBtnPic();

private:
    Wtk::WImageButton *m_switchBtn;
};

} // namespace widgets
} // namespace lum
