// SPDX-License-Identifier: MIT
#include "WSliderTickLabels.h"

#include "WStyle.h"

#include <QPainter>
#include <QVariant>

namespace Wtk {

WSliderTickLabels::WSliderTickLabels(QWidget *parent)
    : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setVisible(false);
}

QStringList WSliderTickLabels::labels() const
{
    return texts;
}

void WSliderTickLabels::setLabels(const QStringList &labels)
{
    texts = labels;
    setProperty("tickmarkLabels", QVariant(labels));
    setVisible(!labels.isEmpty());
    updateGeometry();
    update();
}

QSize WSliderTickLabels::sizeHint() const
{
    const int joined = fontMetrics().horizontalAdvance(texts.join(QStringLiteral("  ")));
    return QSize(qMax(joined, minimumSizeHint().width()), fontMetrics().height());
}

QSize WSliderTickLabels::minimumSizeHint() const
{
    // Never so narrow that two texts touch: at least the width of two
    // average characters between them, whatever the font.
    const int gap = 2 * fontMetrics().averageCharWidth();
    return QSize(WStyle::tickmarkLabelsMinimumWidth(texts, fontMetrics(), gap), fontMetrics().height());
}

void WSliderTickLabels::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    QPainter painter(this);
    WStyle::drawTickmarkLabels(&painter, rect(), texts, palette(), font());
}

} // namespace Wtk
