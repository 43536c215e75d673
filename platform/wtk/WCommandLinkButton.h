// SPDX-License-Identifier: MIT
#pragma once

#include "WtkExport.h"

#include <QAbstractButton>

namespace Wtk {

// A button that looks like a link: its text in the highlight colour (in the
// shade that reads on the kit's panels), without a frame, underlined while
// the pointer is over it.
class WTK_EXPORT WCommandLinkButton : public QAbstractButton
{
    Q_OBJECT

public:
    // Constructs a command link showing text, with the given parent.
    explicit WCommandLinkButton(const QString &text, QWidget *parent = nullptr);

    // The size that shows the whole text.
    QSize sizeHint() const override;
    // The smallest size that still shows the text.
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool event(QEvent *event) override;
};

} // namespace Wtk
