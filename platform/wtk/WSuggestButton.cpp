// SPDX-License-Identifier: MIT
#include "WSuggestButton.h"

#include "WButtonPainting.h"
#include "WStyle.h"

#include <QEvent>

namespace Wtk {

WSuggestButton::WSuggestButton(QWidget *parent)
    : WSuggestButton(QString(), parent)
{
}

WSuggestButton::WSuggestButton(const QString &text, QWidget *parent)
    : QPushButton(text, parent)
{
    setAttribute(Qt::WA_Hover);
}

QSize WSuggestButton::sizeHint() const
{
    return WButtonPainting::sizeHint(this);
}

bool WSuggestButton::event(QEvent *event)
{
    if (event->type() == QEvent::HoverEnter || event->type() == QEvent::HoverLeave)
        update();
    return QPushButton::event(event);
}

void WSuggestButton::paintEvent(QPaintEvent *)
{
    // The highlight as a shade that carries its text and stands out from the
    // window behind the button; hovered and pressed move away from the text.
    const WStyle::AccentFill colors = WStyle::accentFill(
            palette().color(QPalette::Highlight), palette().color(QPalette::HighlightedText),
            palette().color(QPalette::Window));
    const bool lightText = WStyle::relativeLuminance(colors.text) > WStyle::relativeLuminance(colors.fill);
    QColor background = colors.fill;
    if (isDown())
        background = lightText ? background.darker(120) : background.lighter(115);
    else if (underMouse())
        background = lightText ? background.darker(108) : background.lighter(106);
    WButtonPainting::paint(this, background, colors.text);
}

} // namespace Wtk
