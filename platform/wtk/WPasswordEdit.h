// SPDX-License-Identifier: MIT
#pragma once

#include "WLineEdit.h"

class QAbstractButton;

namespace Wtk {

// A password field: the text is hidden behind bullets until the user
// presses the eye button at the right end, which toggles between hidden and
// plain text.
class WTK_EXPORT WPasswordEdit : public WLineEdit
{
    Q_OBJECT
    // Whether the text is shown in plain letters.
    Q_PROPERTY(bool textVisible READ isTextVisible WRITE setTextVisible NOTIFY textVisibleChanged)

public:
    // Constructs an empty password field, text hidden, with the given parent.
    explicit WPasswordEdit(QWidget *parent = nullptr);

    // True while the text is shown in plain letters.
    bool isTextVisible() const;
    // Shows the text in plain letters, or hides it behind bullets.
    void setTextVisible(bool visible);

    // Whether the eye button is shown.
    bool isEchoButtonVisible() const;
    // Shows or hides the eye button.
    void setEchoButtonVisible(bool visible);
    // The eye button.
    QAbstractButton *echoButton() const;

Q_SIGNALS:
    // The text was shown in plain letters (visible) or hidden.
    void textVisibleChanged(bool visible);

private:
    void updateEchoIcon();

    QAbstractButton *m_echoButton;
};

} // namespace Wtk
