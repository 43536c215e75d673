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
    Q_PROPERTY(bool textVisible READ isTextVisible WRITE setTextVisible NOTIFY textVisibleChanged)

public:
    explicit WPasswordEdit(QWidget *parent = nullptr);

    // True while the text is shown in plain letters.
    bool isTextVisible() const;
    void setTextVisible(bool visible);

    bool isEchoButtonVisible() const;
    void setEchoButtonVisible(bool visible);
    QAbstractButton *echoButton() const;

Q_SIGNALS:
    void textVisibleChanged(bool visible);

private:
    void updateEchoIcon();

    QAbstractButton *m_echoButton;
};

} // namespace Wtk
