#pragma once

#include "WLabel.h"

namespace Wtk {

// A label for hints and secondary values: a size class below the row text,
// painted in the toolkit's tips colour (WPalette::TextTips), which a widget
// palette set through WApplicationHelper can change.
class WTK_EXPORT WTipLabel : public WLabel
{
    Q_OBJECT

public:
    explicit WTipLabel(const QString &text = QString(), QWidget *parent = nullptr);
};

} // namespace Wtk
