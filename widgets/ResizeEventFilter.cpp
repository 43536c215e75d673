// SPDX-License-Identifier: MIT
#include "ResizeEventFilter.h"

#include <QEvent>
#include <QFontMetrics>
#include <QLabel>

namespace lum {
namespace widgets {

ResizeEventFilter::ResizeEventFilter(QObject *parent)
    : QObject(parent)
{
}

bool ResizeEventFilter::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Resize) {
        if (auto *label = qobject_cast<QLabel *>(watched)) {
            // Measures the text wrapped at the label's current width; the height 100 only seeds
            // the rectangle, and the result may be taller than it.
            const QRect wrapped = QFontMetrics(label->font())
                                      .boundingRect(QRect(0, 0, label->width(), 100), Qt::TextWordWrap,
                                                    label->text());
            label->setMinimumHeight(wrapped.height());
            // Returning true stops the resize event here, so the label itself never receives it;
            // other events and watched objects that are not labels pass on.
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace widgets
} // namespace lum
