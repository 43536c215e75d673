// SPDX-License-Identifier: MIT
#include "WArrowRectangle.h"

#include <QPainter>
#include <QPainterPath>

namespace Wtk {

// As a frameless tool-tip window, the box floats on its own instead of being laid out inside the
// parent.
WArrowRectangle::WArrowRectangle(ArrowDirection direction, QWidget *parent)
    : QWidget(parent, Qt::ToolTip | Qt::FramelessWindowHint)
    , m_direction(direction)
{
    // A translucent background lets the corners and the area beside the arrow show through, since
    // paintEvent fills only the shape.
    setAttribute(Qt::WA_TranslucentBackground);
    // Showing without activation keeps the focus where it was.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
}

WArrowRectangle::~WArrowRectangle() = default;

WArrowRectangle::ArrowDirection WArrowRectangle::arrowDirection() const
{
    return m_direction;
}

void WArrowRectangle::setArrowDirection(ArrowDirection direction)
{
    m_direction = direction;
    placeContent();
    update();
}

void WArrowRectangle::setContent(QWidget *content)
{
    if (content == m_content)
        return;
    // deleteLater leaves the old content's deletion to the event loop. Because m_content is a
    // QPointer, it also becomes null if the content is deleted elsewhere.
    if (m_content)
        m_content->deleteLater();
    m_content = content;
    if (content) {
        content->setParent(this);
        content->show();
    }
    placeContent();
}

QWidget *WArrowRectangle::getContent() const
{
    return m_content;
}

void WArrowRectangle::resizeWithContent()
{
    // This uses the content's current size, not its size hint. For example, 100x40 content with
    // margin 2 and arrow height 8 on top gives 104x52.
    const QSize contentSize = m_content ? m_content->size() : QSize(0, 0);
    const QMargins margins = frameMargins();
    resize(contentSize.width() + margins.left() + margins.right(),
           contentSize.height() + margins.top() + margins.bottom());
    placeContent();
}

int WArrowRectangle::arrowWidth() const { return m_arrowWidth; }
// The arrow width does not enter frameMargins(), so setting it only repaints.
void WArrowRectangle::setArrowWidth(int width) { m_arrowWidth = qMax(0, width); update(); }
int WArrowRectangle::arrowHeight() const { return m_arrowHeight; }
// The arrow height does enter the margins, so the content is moved before the repaint.
void WArrowRectangle::setArrowHeight(int height) { m_arrowHeight = qMax(0, height); placeContent(); update(); }
int WArrowRectangle::radius() const { return m_radius; }
void WArrowRectangle::setRadius(int radius) { m_radius = qMax(0, radius); update(); }
int WArrowRectangle::margin() const { return m_margin; }
// The content is moved, but the box itself is neither resized nor repainted here.
void WArrowRectangle::setMargin(int margin) { m_margin = qMax(0, margin); placeContent(); }
int WArrowRectangle::arrowPosition() const { return m_arrowPosition; }
// The position is not clamped here. effectiveArrowPosition() bounds it when used, and any negative
// value centres the arrow.
void WArrowRectangle::setArrowPosition(int position) { m_arrowPosition = position; update(); }

QColor WArrowRectangle::backgroundColor() const
{
    // The default colour is invalid, so the palette's window colour is looked up at each call.
    return m_backgroundColor.isValid() ? m_backgroundColor : palette().color(QPalette::Window);
}

void WArrowRectangle::setBackgroundColor(const QColor &color)
{
    m_backgroundColor = color;
    update();
}

QMargins WArrowRectangle::frameMargins() const
{
    // Every side gets the margin, and the arrow's side also gets the arrow height. For example,
    // margin 2, height 8 and ArrowLeft give 10 on the left and 2 elsewhere.
    QMargins margins(m_margin, m_margin, m_margin, m_margin);
    switch (m_direction) {
    case ArrowLeft:
        margins.setLeft(margins.left() + m_arrowHeight);
        break;
    case ArrowRight:
        margins.setRight(margins.right() + m_arrowHeight);
        break;
    case ArrowTop:
        margins.setTop(margins.top() + m_arrowHeight);
        break;
    case ArrowBottom:
        margins.setBottom(margins.bottom() + m_arrowHeight);
        break;
    }
    return margins;
}

int WArrowRectangle::effectiveArrowPosition() const
{
    const bool horizontalSide = m_direction == ArrowTop || m_direction == ArrowBottom;
    const int length = horizontalSide ? width() : height();
    const int half = m_arrowWidth / 2;
    // The offset runs along the width for top and bottom arrows and along the height for side
    // arrows.
    const int position = m_arrowPosition < 0 ? length / 2 : m_arrowPosition;
    // Keep the whole arrow clear of the rounded corners where possible.
    const int low = m_radius + half;
    const int high = length - m_radius - half;
    // A side too short to clear both corners centres the arrow. For example, length 20, radius 6
    // and arrow width 16 give low 14 and high 6, so the result is 10.
    if (low > high)
        return length / 2;
    // For example, with width 100, radius 6 and arrow width 16, position 5 becomes 14 and position
    // 90 becomes 86.
    return qBound(low, position, high);
}

void WArrowRectangle::placeContent()
{
    if (!m_content)
        return;
    const QMargins margins = frameMargins();
    // The content sits at the top-left margins, so the extra margin on the arrow's side keeps it
    // off the arrow.
    m_content->move(margins.left(), margins.top());
}

void WArrowRectangle::show(int x, int y)
{
    // A box that was never resized, or that has an empty size, first takes the content's size.
    if (size().isEmpty() || !testAttribute(Qt::WA_Resized))
        resizeWithContent();
    // The tip lies on the outer edge at the arrow offset, so the top-left corner is the target
    // point minus that offset. For example, ArrowBottom with height 52, offset 50 and target (300,
    // 200) gives (250, 148).
    const int arrow = effectiveArrowPosition();
    QPoint topLeft;
    switch (m_direction) {
    case ArrowTop:
        topLeft = QPoint(x - arrow, y);
        break;
    case ArrowBottom:
        topLeft = QPoint(x - arrow, y - height());
        break;
    case ArrowLeft:
        topLeft = QPoint(x, y - arrow);
        break;
    case ArrowRight:
        topLeft = QPoint(x - width(), y - arrow);
        break;
    }
    move(topLeft);
    QWidget::show();
    raise();
}

QSize WArrowRectangle::sizeHint() const
{
    // expandedTo turns a negative, invalid hint into zero.
    const QSize contentSize = m_content ? m_content->sizeHint().expandedTo(QSize(0, 0)) : QSize(0, 0);
    const QMargins margins = frameMargins();
    return QSize(contentSize.width() + margins.left() + margins.right(),
                 contentSize.height() + margins.top() + margins.bottom());
}

void WArrowRectangle::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The content is placed again on every resize.
    placeContent();
}

void WArrowRectangle::paintEvent(QPaintEvent *)
{
    const qreal h = m_arrowHeight;
    const qreal half = m_arrowWidth / 2.0;
    const qreal arrow = effectiveArrowPosition();
    // The half-pixel inset puts the 1-pixel antialiased pen on whole pixels.
    QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPolygonF triangle;
    // The box gives up the arrow height on the arrow's side. The triangle's base reaches one pixel
    // into the box, and its tip touches the widget's outer edge.
    switch (m_direction) {
    case ArrowTop:
        box.setTop(box.top() + h);
        triangle << QPointF(arrow - half, box.top() + 1) << QPointF(arrow, 0.5)
                 << QPointF(arrow + half, box.top() + 1);
        break;
    case ArrowBottom:
        box.setBottom(box.bottom() - h);
        triangle << QPointF(arrow - half, box.bottom() - 1) << QPointF(arrow, height() - 0.5)
                 << QPointF(arrow + half, box.bottom() - 1);
        break;
    case ArrowLeft:
        box.setLeft(box.left() + h);
        triangle << QPointF(box.left() + 1, arrow - half) << QPointF(0.5, arrow)
                 << QPointF(box.left() + 1, arrow + half);
        break;
    case ArrowRight:
        box.setRight(box.right() - h);
        triangle << QPointF(box.right() - 1, arrow - half) << QPointF(width() - 0.5, arrow)
                 << QPointF(box.right() - 1, arrow + half);
        break;
    }
    QPainterPath shape;
    shape.addRoundedRect(box, m_radius, m_radius);
    QPainterPath tip;
    tip.addPolygon(triangle);
    tip.closeSubpath();
    // Uniting the two shapes gives one outline, so the border runs around the box and the arrow
    // with no line across the arrow's base.
    shape = shape.united(tip);

    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor border = palette().color(QPalette::WindowText);
    // The border is the window text colour at 15% opacity.
    border.setAlphaF(0.15);
    painter.setPen(QPen(border, 1.0));
    painter.setBrush(backgroundColor());
    painter.drawPath(shape);
}

} // namespace Wtk
