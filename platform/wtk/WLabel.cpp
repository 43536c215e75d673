// SPDX-License-Identifier: MIT
#include "WLabel.h"

#include "WApplicationHelper.h"

#include <QPainter>
#include <QTextDocument>
#include <QStyle>
#include <QStyleOption>

namespace Wtk {

WLabel::WLabel(QWidget *parent, Qt::WindowFlags flags)
    : QLabel(parent, flags)
{
}

WLabel::WLabel(const QString &text, QWidget *parent)
    : QLabel(text, parent)
{
}

WPalette::ColorType WLabel::foregroundType() const
{
    return textType;
}

void WLabel::setForegroundRole(WPalette::ColorType type)
{
    if (type == textType)
        return;
    textType = type;
    update();
}

void WLabel::paintEvent(QPaintEvent *event)
{
    // Plain text in a toolkit colour; rich text, pictures and movies as QLabel draws them.
    if (textType == WPalette::NoType || text().isEmpty() || textFormat() == Qt::RichText
        || (textFormat() == Qt::AutoText && Qt::mightBeRichText(text()))) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    // The frame is drawn first, as QLabel would draw it, so a framed label keeps its frame under
    // the coloured text.
    drawFrame(&painter);
    const WPalette palette = WApplicationHelper::instance()->palette(this);
    QPalette textPalette(this->palette());
    // A copy of the widget's palette has only its window text replaced. drawItemText then uses it,
    // with isEnabled() choosing the group.
    textPalette.setBrush(QPalette::WindowText, palette.brush(textType));
    // Example: a margin of 4 shrinks the contents rectangle by 4 pixels on every side before the
    // text is laid out.
    const QRect area = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    int flags = int(alignment());
    if (wordWrap())
        flags |= Qt::TextWordWrap;
    style()->drawItemText(&painter, area, flags, textPalette, isEnabled(), text(), QPalette::WindowText);
}

} // namespace Wtk
