#include "WSuggestButton.h"

#include "WButtonPainting.h"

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
    QColor background = palette().color(QPalette::Highlight);
    if (isDown())
        background = background.darker(120);
    else if (underMouse())
        background = background.lighter(110);
    WButtonPainting::paint(this, background, palette().color(QPalette::HighlightedText));
}

} // namespace Wtk
