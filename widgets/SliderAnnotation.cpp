// SPDX-License-Identifier: MIT
#include "SliderAnnotation.h"

#include "WStyle.h"

#include <QFontMetrics>
#include <QPainter>
#include <QVariant>
#include <QStyleOption>

namespace lum {
namespace widgets {

// One line of the default application font tall, so a single line of tick text fits; the height is
// fixed here and does not follow later font changes.
SliderAnnotation::SliderAnnotation(QWidget *parent)
    : QWidget(parent)
{
    setFixedHeight(QFontMetrics(QFont()).height());
}

void SliderAnnotation::setContents(const QStringList &labels)
{
    // The list is kept as a dynamic property rather than a member so the style's drawing code can
    // read it off the widget; update() repaints with the new list.
    setProperty("tickmarkLabels", QVariant(labels));
    update();
}

void SliderAnnotation::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    QPainter painter(this);
    QStyleOption option;
    option.initFrom(this);
    // The kit's element value is cast so it can pass through the standard drawControl() entry
    // point; option carries this widget's rect, palette and state.
    style()->drawControl(QStyle::ControlElement(Wtk::WStyle::CE_SliderTickmarkLabels), &option, &painter, this);
}

} // namespace widgets
} // namespace lum
