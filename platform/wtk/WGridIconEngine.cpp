// SPDX-License-Identifier: MIT
#include "WGridIconEngine.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPalette>
#include <QPixmap>

namespace Wtk {

// The colour is the application palette's window text, taken from the Disabled group for a
// disabled icon and from the Active group for every other mode; the on/off state does not change
// the picture.
void WGridIconEngine::paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state)
{
    Q_UNUSED(state)
    const QColor color = QGuiApplication::palette().color(
        mode == QIcon::Disabled ? QPalette::Disabled : QPalette::Active, QPalette::WindowText);

    // Saving here and restoring at the end keeps the translation, scale and antialiasing from
    // leaking into the caller's painter.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    // Example: a 40 × 30 rect gives side 30, a shift of 5 pixels to the right, and a scale of
    // 30/24 = 1.25, so the 24-unit grid fills the centred square.
    const qreal side = qMin(rect.width(), rect.height());
    painter->translate(rect.x() + (rect.width() - side) / 2.0, rect.y() + (rect.height() - side) / 2.0);
    painter->scale(side / 24.0, side / 24.0);
    drawOnGrid(painter, color);
    painter->restore();
}

QPixmap WGridIconEngine::pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state)
{
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    // An empty size leaves nothing to draw into, so the cleared pixmap is returned unpainted.
    if (size.isEmpty())
        return pixmap;
    QPainter painter(&pixmap);
    paint(&painter, QRect(QPoint(0, 0), size), mode, state);
    return pixmap;
}

} // namespace Wtk
