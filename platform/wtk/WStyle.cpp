#include "WStyle.h"

#include "WVolumeIconEngine.h"

#include <QApplication>
#include <QPainter>
#include <QPointer>
#include <QStyleOption>
#include <QWidget>

namespace Wtk {

namespace {
const char frameRadiusProperty[] = "_wtk_frameRadius";
const int defaultFrameRadius = 8;
const int defaultIconSize = 24;

QPointer<WStyle> sharedStyle;
} // namespace

WStyle::WStyle(QStyle *base)
    : QProxyStyle(base)
{
}

WStyle::WStyle(const QString &baseKey)
    : QProxyStyle(baseKey)
{
}

QIcon WStyle::standardIcon(QStyle::StandardPixmap standardIcon, const QStyleOption *option,
                           const QWidget *widget) const
{
    switch (quint32(standardIcon)) {
    case SP_VolumeLowElement:
        return QIcon(new WVolumeIconEngine(WVolumeIconEngine::Low));
    case SP_VolumeHighElement:
        return QIcon(new WVolumeIconEngine(WVolumeIconEngine::High));
    case SP_VolumeMutedElement:
        return QIcon(new WVolumeIconEngine(WVolumeIconEngine::Muted));
    default:
        return QProxyStyle::standardIcon(standardIcon, option, widget);
    }
}

QPixmap WStyle::standardPixmap(QStyle::StandardPixmap standardPixmap, const QStyleOption *option,
                               const QWidget *widget) const
{
    switch (quint32(standardPixmap)) {
    case SP_VolumeLowElement:
    case SP_VolumeHighElement:
    case SP_VolumeMutedElement:
        return standardIcon(standardPixmap, option, widget).pixmap(defaultIconSize, defaultIconSize);
    default:
        return QProxyStyle::standardPixmap(standardPixmap, option, widget);
    }
}

void WStyle::drawControl(QStyle::ControlElement element, const QStyleOption *option, QPainter *painter,
                         const QWidget *widget) const
{
    if (quint32(element) == CE_SliderTickmarkLabels) {
        if (!option || !painter)
            return;
        const QStringList labels = widget ? widget->property("tickmarkLabels").toStringList() : QStringList();
        drawTickmarkLabels(painter, option->rect, labels, option->palette, widget ? widget->font() : QFont());
        return;
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}

QIcon WStyle::toolkitIcon(quint32 standardPixmap, const QWidget *widget)
{
    const auto pixmap = QStyle::StandardPixmap(standardPixmap);
    if (QStyle *appStyle = QApplication::style()) {
        if (auto *toolkitStyle = qobject_cast<const WStyle *>(appStyle->proxy()))
            return toolkitStyle->standardIcon(pixmap, nullptr, widget);
    }
    if (!sharedStyle) {
        sharedStyle = new WStyle(QStringLiteral("Fusion"));
        sharedStyle->setParent(QCoreApplication::instance());
    }
    return sharedStyle->standardIcon(pixmap, nullptr, widget);
}

void WStyle::drawTickmarkLabels(QPainter *painter, const QRect &rect, const QStringList &labels,
                                const QPalette &palette, const QFont &font)
{
    if (!painter || labels.isEmpty() || rect.isEmpty())
        return;
    painter->save();
    painter->setFont(font);
    QColor color = palette.color(QPalette::WindowText);
    color.setAlphaF(color.alphaF() * 0.7);
    painter->setPen(color);

    const int count = labels.size();
    for (int i = 0; i < count; ++i) {
        const QString &text = labels.at(i);
        int flags = Qt::AlignVCenter | Qt::TextSingleLine;
        QRect cell(rect);
        if (count == 1 || i == 0) {
            flags |= Qt::AlignLeft;
        } else if (i == count - 1) {
            flags |= Qt::AlignRight;
        } else {
            const int centre = rect.left() + int(qint64(rect.width()) * i / (count - 1));
            const int half = rect.width() / (2 * (count - 1));
            cell = QRect(centre - half, rect.top(), 2 * half, rect.height());
            flags |= Qt::AlignHCenter;
        }
        painter->drawText(cell, flags, text);
    }
    painter->restore();
}

void WStyle::setFrameRadius(QWidget *widget, int radius)
{
    if (!widget)
        return;
    widget->setProperty(frameRadiusProperty, radius);
    widget->update();
}

int WStyle::frameRadius(const QWidget *widget)
{
    if (!widget)
        return defaultFrameRadius;
    const QVariant radius = widget->property(frameRadiusProperty);
    return radius.isValid() ? radius.toInt() : defaultFrameRadius;
}

} // namespace Wtk
