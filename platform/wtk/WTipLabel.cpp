// SPDX-License-Identifier: MIT
#include "WTipLabel.h"

#include "WApplicationHelper.h"
#include "WFontSizeManager.h"
#include "WStyle.h"

#include <QPainter>
#include <QStyle>
#include <QTextDocument>

namespace Wtk {

WTipLabel::WTipLabel(const QString &text, QWidget *parent)
    : WLabel(text, parent)
{
    // The tips role holds a WPalette colour type rather than a QPalette role, and paintEvent()
    // reads it back through foregroundType().
    setForegroundRole(WPalette::TextTips);
    WFontSizeManager::instance()->bind(this, WFontSizeManager::T8);
}

void WTipLabel::paintEvent(QPaintEvent *event)
{
    const WPalette::ColorType type = foregroundType();
    // Anything this painter cannot do goes to WLabel: no toolkit colour type, no text, or text
    // that is or may be rich text, since drawItemText() draws only plain text.
    if (type == WPalette::NoType || text().isEmpty() || textFormat() == Qt::RichText
        || (textFormat() == Qt::AutoText && Qt::mightBeRichText(text()))) {
        WLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    drawFrame(&painter);
    // The wanted colour is kept in hue and only shaded until it reaches textContrast on
    // panelBackground(), the panel farthest towards the text.
    const QColor wanted = WApplicationHelper::instance()->palette(this).color(type);
    QPalette textPalette(palette());
    textPalette.setColor(QPalette::WindowText,
                         WStyle::accentTextColor(wanted, WStyle::panelBackground(palette())));
    // Inset by margin() on every side, as QLabel does.
    const QRect area = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    int flags = int(alignment());
    if (wordWrap())
        flags |= Qt::TextWordWrap;
    style()->drawItemText(&painter, area, flags, textPalette, isEnabled(), text(), QPalette::WindowText);
}

} // namespace Wtk
