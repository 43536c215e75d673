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
    return QSize(fontMetrics().horizontalAdvance(texts.join(QStringLiteral("  "))), fontMetrics().height());
}

QSize WSliderTickLabels::minimumSizeHint() const
{
    return QSize(0, fontMetrics().height());
}

void WSliderTickLabels::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    QPainter painter(this);
    WStyle::drawTickmarkLabels(&painter, rect(), texts, palette(), font());
}

} // namespace Wtk
