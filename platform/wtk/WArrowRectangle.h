// SPDX-License-Identifier: MIT
#pragma once

#include "WtkExport.h"

#include <QPointer>
#include <QWidget>

namespace Wtk {

// A floating rounded box with an arrow on one side, for tips and small
// pop-up content next to the widget they belong to. It is a window of its
// own that never takes the keyboard focus, so typing goes on in the widget
// it points at. The parent only owns it.
class WTK_EXPORT WArrowRectangle : public QWidget
{
    Q_OBJECT
    // The arrow's width along its side, in pixels (16 by default).
    Q_PROPERTY(int arrowWidth READ arrowWidth WRITE setArrowWidth)
    // How far the arrow stands out of the box, in pixels (8 by default).
    Q_PROPERTY(int arrowHeight READ arrowHeight WRITE setArrowHeight)
    // The radius of the box's rounded corners, in pixels (6 by default).
    Q_PROPERTY(int radius READ radius WRITE setRadius)
    // The space between the box's edge and its content, in pixels (2 by default).
    Q_PROPERTY(int margin READ margin WRITE setMargin)
    // The fill of the box; the palette's window colour unless set.
    Q_PROPERTY(QColor backgroundColor READ backgroundColor WRITE setBackgroundColor)

public:
    // The side of the box the arrow sits on.
    enum ArrowDirection : int {
        ArrowLeft = 0,
        ArrowRight = 1,
        ArrowTop = 2,
        ArrowBottom = 3,
    };
    Q_ENUM(ArrowDirection)

    // Constructs a hidden box with its arrow on the given side; the box is a
    // frameless tool-tip window that the parent owns.
    explicit WArrowRectangle(ArrowDirection direction, QWidget *parent = nullptr);
    ~WArrowRectangle() override;

    // The side of the box the arrow sits on.
    ArrowDirection arrowDirection() const;
    // Moves the arrow to another side and the content clear of it.
    void setArrowDirection(ArrowDirection direction);

    // The content is re-parented into the box; a previous content is
    // deleted later.
    void setContent(QWidget *content);
    // The content widget, or null when none is set or it was deleted.
    QWidget *getContent() const;
    // Sizes the box to the content's current size plus the margins and the
    // arrow.
    void resizeWithContent();

    // The arrow's width along its side, in pixels.
    int arrowWidth() const;
    // Sets the arrow's width in pixels; negative values count as 0.
    void setArrowWidth(int width);
    // How far the arrow stands out of the box, in pixels.
    int arrowHeight() const;
    // Sets how far the arrow stands out, in pixels (negative counts as 0),
    // and moves the content clear of it.
    void setArrowHeight(int height);
    // The corner radius in pixels.
    int radius() const;
    // Sets the corner radius in pixels; negative values count as 0.
    void setRadius(int radius);
    // The space around the content, in pixels.
    int margin() const;
    // Sets the space around the content in pixels (negative counts as 0) and
    // moves the content accordingly.
    void setMargin(int margin);
    // The fill of the box: the colour set, or else the palette's window colour.
    QColor backgroundColor() const;
    // Sets the fill of the box; an invalid colour returns to the palette's.
    void setBackgroundColor(const QColor &color);
    // The arrow's offset along its side from the box's left (top for a side
    // arrow); -1, the default, centres it.
    int arrowPosition() const;
    // Sets the arrow's offset in pixels; the arrow is kept clear of the
    // rounded corners where the side is long enough.
    void setArrowPosition(int position);

    using QWidget::show;
    // Shows the box so that the tip of its arrow is at the global point
    // (x, y).
    void show(int x, int y);

    // The content's size hint plus the margins and the arrow.
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QMargins frameMargins() const;
    int effectiveArrowPosition() const;
    void placeContent();

    ArrowDirection m_direction;
    QPointer<QWidget> m_content;
    int m_arrowWidth = 16;
    int m_arrowHeight = 8;
    int m_radius = 6;
    int m_margin = 2;
    int m_arrowPosition = -1;
    QColor m_backgroundColor;
};

} // namespace Wtk
