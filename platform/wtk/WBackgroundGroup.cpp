// SPDX-License-Identifier: MIT
#include "WBackgroundGroup.h"

#include "WApplicationHelper.h"

#include <QEvent>
#include <QLayout>
#include <QPainter>
#include <QPainterPath>

namespace Wtk {

WBackgroundGroup::WBackgroundGroup(QLayout *layout, QWidget *parent)
    : QWidget(parent)
{
    // A null layout leaves the group without one. The spacing then reads as 0, and setting it does
    // nothing.
    if (layout)
        setLayout(layout);
}

int WBackgroundGroup::itemSpacing() const
{
    return layout() ? layout()->spacing() : 0;
}

void WBackgroundGroup::setItemSpacing(int spacing)
{
    if (layout())
        layout()->setSpacing(spacing);
}

bool WBackgroundGroup::useWidgetBackground() const
{
    return m_useWidgetBackground;
}

void WBackgroundGroup::setUseWidgetBackground(bool use)
{
    // The group repaints only on an actual change.
    if (m_useWidgetBackground == use)
        return;
    m_useWidgetBackground = use;
    update();
}

QMargins WBackgroundGroup::itemMargins() const
{
    return m_itemMargins;
}

void WBackgroundGroup::setItemMargins(const QMargins &margins)
{
    m_itemMargins = margins;
    update();
}

int WBackgroundGroup::radius() const
{
    return m_radius;
}

void WBackgroundGroup::setRadius(int radius)
{
    m_radius = qMax(0, radius);
    update();
}

QList<QRect> WBackgroundGroup::itemRects() const
{
    QList<QRect> rects;
    if (!layout())
        return rects;
    // Only items that hold a widget count, and hidden widgets are skipped. Nested layouts and
    // spacers get no panel.
    for (int i = 0; i < layout()->count(); ++i) {
        QWidget *widget = layout()->itemAt(i)->widget();
        if (!widget || widget->isHidden())
            continue;
        // Each panel is the widget's geometry grown by m_itemMargins. For example, a row at (0, 0,
        // 200x40) with margins of 4 gives (-4, -4, 208x48).
        rects << widget->geometry().marginsAdded(m_itemMargins);
    }
    return rects;
}

QColor WBackgroundGroup::panelColor() const
{
    if (m_useWidgetBackground)
        return palette().color(backgroundRole());
    // This is the toolkit palette for this widget, which is its own palette if one was set through
    // WApplicationHelper.
    return WApplicationHelper::instance()->palette(this).color(WPalette::ItemBackground);
}

bool WBackgroundGroup::event(QEvent *event)
{
    // Rows appearing, vanishing or moving change the panels.
    switch (event->type()) {
    case QEvent::LayoutRequest:
    case QEvent::ChildAdded:
    case QEvent::ChildRemoved:
        update();
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

void WBackgroundGroup::paintEvent(QPaintEvent *)
{
    const QList<QRect> rects = itemRects();
    // With no visible row, nothing is painted at all.
    if (rects.isEmpty())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(panelColor());
    const qreal r = m_radius;
    for (int i = 0; i < rects.size(); ++i) {
        const QRectF area(rects.at(i));
        const bool first = i == 0;
        const bool last = i == rects.size() - 1;
        // A lone row is rounded on all four corners.
        if (first && last) {
            painter.drawRoundedRect(area, r, r);
            continue;
        }
        // Middle rows are plain rectangles, so only the gaps between them separate the rows.
        if (!first && !last) {
            painter.drawRect(area);
            continue;
        }
        // A rounded rectangle united with a plain one over the side that
        // touches the neighbour leaves only the outer corners round.
        QPainterPath path;
        path.addRoundedRect(area, r, r);
        QRectF square = area;
        // For the first row, the square covers everything below its top r pixels; for the last
        // row, everything above its bottom r pixels. For example, with area top 0, height 40 and r
        // 8, the first row's square runs from 8 to 40.
        if (first)
            square.setTop(area.top() + r);
        else
            square.setBottom(area.bottom() - r);
        QPainterPath squarePath;
        squarePath.addRect(square);
        painter.drawPath(path.united(squarePath));
    }
}

} // namespace Wtk
