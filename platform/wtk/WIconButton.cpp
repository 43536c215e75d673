#include "WIconButton.h"

#include <QEvent>
#include <QPainter>
#include <QStyleOption>

namespace Wtk {

namespace {
constexpr int kPadding = 4;
constexpr qreal kRadius = 6.0;
}

WIconButton::WIconButton(QWidget *parent)
    : QAbstractButton(parent)
{
    setAttribute(Qt::WA_Hover);
    setFocusPolicy(Qt::TabFocus);
    setIconSize(QSize(16, 16));
}

WIconButton::WIconButton(const QIcon &icon, QWidget *parent)
    : WIconButton(parent)
{
    setIcon(icon);
}

bool WIconButton::isFlat() const
{
    return m_flat;
}

void WIconButton::setFlat(bool flat)
{
    if (m_flat == flat)
        return;
    m_flat = flat;
    update();
}

QSize WIconButton::sizeHint() const
{
    return iconSize() + QSize(2 * kPadding, 2 * kPadding);
}

QSize WIconButton::minimumSizeHint() const
{
    return sizeHint();
}

bool WIconButton::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::HoverEnter:
    case QEvent::HoverLeave:
        update();
        break;
    default:
        break;
    }
    return QAbstractButton::event(event);
}

void WIconButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);

    const bool hovered = underMouse() && isEnabled();
    QColor background;
    if (isDown() || isChecked()) {
        background = palette().color(QPalette::Highlight);
        background.setAlphaF(0.35);
    } else if (hovered) {
        background = palette().color(QPalette::WindowText);
        background.setAlphaF(0.10);
    } else if (!m_flat) {
        background = palette().color(QPalette::Button);
    }
    if (background.isValid()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(background);
        painter.drawRoundedRect(QRectF(rect()), kRadius, kRadius);
    }

    if (hasFocus()) {
        QColor ring = palette().color(QPalette::Highlight);
        painter.setPen(QPen(ring, 1.0));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kRadius, kRadius);
    }

    const QIcon::Mode mode = !isEnabled() ? QIcon::Disabled
                                          : (hovered ? QIcon::Active : QIcon::Normal);
    const QIcon::State state = isChecked() ? QIcon::On : QIcon::Off;
    const QSize size = iconSize().boundedTo(rect().size());
    QRect target(QPoint(0, 0), size);
    target.moveCenter(rect().center());
    icon().paint(&painter, target, Qt::AlignCenter, mode, state);
}

} // namespace Wtk
