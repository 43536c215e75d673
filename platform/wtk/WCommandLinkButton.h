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
    explicit WCommandLinkButton(const QString &text, QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool event(QEvent *event) override;
};

} // namespace Wtk
