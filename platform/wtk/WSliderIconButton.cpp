// SPDX-License-Identifier: MIT
#include "WSliderIconButton.h"

#include "WFocusRing.h"
#include "WSliderIconAccessible.h"

#include <QKeyEvent>
#include <QPainter>

namespace Wtk {

namespace {
const qreal ringRadius = 4.0;
}

WSliderIconButton::WSliderIconButton(const QString &name, QWidget *parent)
    : QToolButton(parent)
{
    WSliderIconAccessible::installFactory();
    setObjectName(name);
    setAutoRaise(true);
    setFocusPolicy(Qt::NoFocus);
    setToolButtonStyle(Qt::ToolButtonIconOnly);
    setVisible(false);
}

void WSliderIconButton::setFocusable(bool focusable)
{
    // Tab only: a click on the icon leaves the focus where it was.
    setFocusPolicy(focusable ? Qt::TabFocus : Qt::NoFocus);
}

bool WSliderIconButton::isFocusable() const
{
    return focusPolicy() != Qt::NoFocus;
}

void WSliderIconButton::paintEvent(QPaintEvent *event)
{
    QToolButton::paintEvent(event);
    if (!hasFocus())
        return;
    QPainter painter(this);
    WFocusRing::draw(&painter, QRectF(rect()), palette(), ringRadius);
}

void WSliderIconButton::keyPressEvent(QKeyEvent *event)
{
    // Space clicks every button already (on release); Return and Enter do
    // here, as on the toolkit's other buttons.
    const int key = event->key();
    if (isFocusable() && !event->isAutoRepeat() && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
        click();
        event->accept();
        return;
    }
    QToolButton::keyPressEvent(event);
}

} // namespace Wtk
