#include "WTipLabel.h"

#include "WFontSizeManager.h"

namespace Wtk {

WTipLabel::WTipLabel(const QString &text, QWidget *parent)
    : WLabel(text, parent)
{
    setForegroundRole(WPalette::TextTips);
    WFontSizeManager::instance()->bind(this, WFontSizeManager::T8);
}

} // namespace Wtk
