// SPDX-License-Identifier: MIT
#include "WCommandLinkButton.h"

#include "WStyle.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>

namespace Wtk {

namespace {
// The text's padding in pixels: sizeHint() adds it on each side and paintEvent() takes the
// horizontal one off the text rectangle. For example, text 60 px wide in a font 16 px high gives a
// hint of 64 × 20.
constexpr int kHorizontalMargin = 2;
constexpr int kVerticalMargin = 2;
}

WCommandLinkButton::WCommandLinkButton(const QString &text, QWidget *parent)
    : QAbstractButton(parent)
{
    setText(text);
    // Without WA_Hover no HoverEnter or HoverLeave events arrive, so event() could not repaint
    // when the underline should appear or go.
    setAttribute(Qt::WA_Hover);
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize WCommandLinkButton::sizeHint() const
{
    const QFontMetrics metrics(font());
    return QSize(metrics.horizontalAdvance(text()) + 2 * kHorizontalMargin,
                 metrics.height() + 2 * kVerticalMargin);
}

// Together with the fixed size policy set in the constructor, a layout can neither stretch the
// link nor squeeze it below its text.
QSize WCommandLinkButton::minimumSizeHint() const
{
    return sizeHint();
}

bool WCommandLinkButton::event(QEvent *event)
{
    // underMouse() changes on hover, but nothing else repaints the button, so update() redraws the
    // underline in its new state.
    if (event->type() == QEvent::HoverEnter || event->type() == QEvent::HoverLeave)
        update();
    return QAbstractButton::event(event);
}

void WCommandLinkButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The highlight in a shade that reads on any of the kit's panels.
    QColor color = isEnabled()
            ? WStyle::accentTextColor(palette().color(QPalette::Highlight), WStyle::panelBackground(palette()))
            : palette().color(QPalette::Disabled, QPalette::WindowText);
    // QColor::darker(130) divides the colour's value by 1.3, so a pressed link is dimmer than its
    // normal colour.
    if (isDown())
        color = color.darker(130);
    QFont textFont = font();
    textFont.setUnderline(underMouse() && isEnabled());
    painter.setFont(textFont);
    painter.setPen(color);
    painter.drawText(rect().adjusted(kHorizontalMargin, 0, -kHorizontalMargin, 0),
                     Qt::AlignCenter | Qt::TextSingleLine, text());
    // The dotted focus rectangle uses the text colour. It is shrunk by one pixel at the right and
    // bottom because a 1-pixel pen drawing a rectangle covers width + 1 pixels.
    if (hasFocus()) {
        painter.setPen(QPen(color, 1.0, Qt::DotLine));
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

} // namespace Wtk
