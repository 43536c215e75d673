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
    // Constructs a password row with its text hidden and the show button;
    // the parent owns it.
    explicit PasswdEditWidget(QFrame *parent = nullptr);

    // Shows or hides the show/hide button.
    void setSwitchBtnVisible(bool visible);
    // The show/hide button; the row owns it.
    Wtk::WImageButton *switchButton() const;

public Q_SLOTS:
    // Shows hidden text or hides shown text, and sets the button's pictures
    // for the next click.
    void switchMode();
    // Sets the button's pictures by the field's echo mode as it is now: the
    // "hide" pictures while the text is hidden, "show" while it is shown.
    // switchMode() calls it right before it switches.
    void updateBtnPic();

private:
    Wtk::WImageButton *m_switchBtn;
};

} // namespace widgets
} // namespace lum
