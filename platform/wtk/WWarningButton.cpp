// SPDX-License-Identifier: MIT
#include "WWarningButton.h"

#include "WButtonPainting.h"
#include "WStyle.h"

#include <QEvent>

namespace Wtk {

WWarningButton::WWarningButton(QWidget *parent)
    : WWarningButton(QString(), parent)
{
}

WWarningButton::WWarningButton(const QString &text, QWidget *parent)
    : QPushButton(text, parent)
{
    // Without hover events, event() never sees HoverEnter or HoverLeave.
    setAttribute(Qt::WA_Hover);
}

QSize WWarningButton::sizeHint() const
{
    return WButtonPainting::sizeHint(this);
}

bool WWarningButton::event(QEvent *event)
{
    // Repaints on entering and leaving so the hover shade appears and disappears; the base
    // handling still runs.
    if (event->type() == QEvent::HoverEnter || event->type() == QEvent::HoverLeave)
        update();
    return QPushButton::event(event);
}

void WWarningButton::paintEvent(QPaintEvent *)
{
    QColor background = palette().color(QPalette::Button);
    // The pressed shade is tested first, so it wins over hover.
    if (isDown())
        background = background.darker(115);
    else if (underMouse())
        background = background.lighter(105);
    // The warning colour in the shade that reads on this fill.
    const QColor fill = WStyle::composited(background, palette().color(QPalette::Window));
    // The button colour may be translucent, so the text contrast is measured against it composited
    // over the window, the colour actually behind the text.
    WButtonPainting::paint(this, background, WStyle::accentTextColor(WButtonPainting::warningColor(this), fill));
}

} // namespace Wtk
