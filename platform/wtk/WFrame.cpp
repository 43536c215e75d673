// SPDX-License-Identifier: MIT
#include "WFrame.h"

#include "WApplicationHelper.h"
#include "WContainerAccessible.h"
#include "WStyle.h"

#include <QPainter>

namespace Wtk {

WFrame::WFrame(QWidget *parent)
    : QFrame(parent)
{
    // Called by every constructor; a repeated registration is kept once, and it comes before Qt
    // makes any accessible interface for this frame.
    WContainerAccessible::registerContainerClass("Wtk::WFrame");
}

WPalette::ColorType WFrame::backgroundType() const
{
    return fillType;
}

void WFrame::setBackgroundRole(WPalette::ColorType type)
{
    if (type == fillType)
        return;
    fillType = type;
    update();
}

void WFrame::paintEvent(QPaintEvent *event)
{
    // NoType adds no fill. Otherwise the rounded fill is drawn before QFrame::paintEvent(), so the
    // frame's own drawing lies over it.
    if (fillType != WPalette::NoType) {
        const WPalette palette = WApplicationHelper::instance()->palette(this);
        const int radius = WStyle::frameRadius(this);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setPen(Qt::NoPen);
        painter.setBrush(palette.brush(fillType));
        // With Qt::AbsoluteSize the radius is in pixels, not a percentage of the rectangle.
        painter.drawRoundedRect(QRectF(rect()), radius, radius, Qt::AbsoluteSize);
    }
    QFrame::paintEvent(event);
}

} // namespace Wtk
