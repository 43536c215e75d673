// SPDX-License-Identifier: MIT
#pragma once

#include "WLabel.h"

namespace Wtk {

// A label for hints and secondary values: a size class below the row text,
// painted in the toolkit's tips colour (WPalette::TextTips), which a widget
// palette set through WApplicationHelper can change (for example to a state
// colour). The colour is drawn in the shade of it that reads on any of the
// kit's panels.
class WTK_EXPORT WTipLabel : public WLabel
{
    Q_OBJECT

public:
    // Constructs a tip label showing text, with the given parent.
    explicit WTipLabel(const QString &text = QString(), QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace Wtk
