#include "WWarningButton.h"

#include "WButtonPainting.h"

#include <QEvent>

namespace Wtk {

WWarningButton::WWarningButton(QWidget *parent)
    : WWarningButton(QString(), parent)
{
}

WWarningButton::WWarningButton(const QString &text, QWidget *parent)
    : QPushButton(text, parent)
{
    setAttribute(Qt::WA_Hover);
}

QSize WWarningButton::sizeHint() const
{
    return WButtonPainting::sizeHint(this);
}

bool WWarningButton::event(QEvent *event)
{
    if (event->type() == QEvent::HoverEnter || event->type() == QEvent::HoverLeave)
        update();
    return QPushButton::event(event);
}

void WWarningButton::paintEvent(QPaintEvent *)
{
    QColor background = palette().color(QPalette::Button);
    if (isDown())
        background = background.darker(115);
    else if (underMouse())
        background = background.lighter(105);
    WButtonPainting::paint(this, background, WButtonPainting::warningColor(this));
}

} // namespace Wtk
