// SPDX-License-Identifier: MIT
#include "WIconButton.h"

#include "WButtonPainting.h"

#include <QEvent>
#include <QPainter>
#include <QStyleOption>

namespace Wtk {

namespace {
// kPadding is the space between the icon and each edge, used by sizeHint(). kRadius is the corner
// radius of the background and the focus ring.
constexpr int kPadding = 4;
constexpr qreal kRadius = 6.0;
}

WIconButton::WIconButton(QWidget *parent)
    : QAbstractButton(parent)
{
    // Without WA_Hover the widget gets no HoverEnter or HoverLeave events, so event() would never
    // repaint the hover background.
    setAttribute(Qt::WA_Hover);
    // Tab focus only, so clicking the button does not take the focus or show the focus ring.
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

QString WIconButton::normalPic() const
{
    return m_normalPic;
}

void WIconButton::setNormalPic(const QString &path)
{
    m_normalPic = WButtonPainting::picturePath(path);
    rebuildIcon();
}

QString WIconButton::hoverPic() const
{
    return m_hoverPic;
}

void WIconButton::setHoverPic(const QString &path)
{
    m_hoverPic = WButtonPainting::picturePath(path);
    rebuildIcon();
}

QString WIconButton::pressPic() const
{
    return m_pressPic;
}

void WIconButton::setPressPic(const QString &path)
{
    m_pressPic = WButtonPainting::picturePath(path);
    rebuildIcon();
}

// A fresh icon is built from all three paths on every call, so setting any picture replaces an
// icon given through setIcon(), even when no picture loads.
void WIconButton::rebuildIcon()
{
    QIcon pictures;
    const auto add = [&pictures](const QString &path, QIcon::Mode mode) {
        // Each file is loaded once here only to test it. An unreadable or empty path adds no
        // pixmap for its mode, and QIcon then falls back to another mode's pixmap.
        if (!path.isEmpty() && !QPixmap(path).isNull())
            pictures.addFile(path, QSize(), mode);
    };
    add(m_normalPic, QIcon::Normal);
    add(m_hoverPic, QIcon::Active);
    add(m_pressPic, QIcon::Selected);
    setIcon(pictures);
}

QSize WIconButton::sizeHint() const
{
    // Example: the default 16 × 16 icon size gives a 24 × 24 hint.
    return iconSize() + QSize(2 * kPadding, 2 * kPadding);
}

QSize WIconButton::minimumSizeHint() const
{
    return sizeHint();
}

bool WIconButton::event(QEvent *event)
{
    // The background depends on underMouse(), which this widget's paint reads directly, so hover
    // changes need an explicit repaint.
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
    // Background precedence: pressed or checked gives highlight at 35%, then hovering gives window
    // text at 10%, then a non-flat button gets the button colour. A flat idle button leaves the
    // colour invalid and draws no background.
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
        // Insetting by half a pixel keeps the 1-pixel pen wholly inside the widget instead of
        // being clipped at its edges.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kRadius, kRadius);
    }

    QIcon::Mode mode = QIcon::Normal;
    // The mode follows this precedence: disabled first, then pressed (Selected, the press
    // picture), then hovered (Active, the hover picture).
    if (!isEnabled())
        mode = QIcon::Disabled;
    else if (isDown())
        mode = QIcon::Selected;
    else if (hovered)
        mode = QIcon::Active;
    const QIcon::State state = isChecked() ? QIcon::On : QIcon::Off;
    // The icon never exceeds the widget. For example, a 16 × 16 icon in a 12 × 20 button is drawn
    // 12 × 16, centred.
    const QSize size = iconSize().boundedTo(rect().size());
    QRect target(QPoint(0, 0), size);
    target.moveCenter(rect().center());
    icon().paint(&painter, target, Qt::AlignCenter, mode, state);
}

} // namespace Wtk
