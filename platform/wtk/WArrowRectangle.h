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
    Q_PROPERTY(int arrowWidth READ arrowWidth WRITE setArrowWidth)
    Q_PROPERTY(int arrowHeight READ arrowHeight WRITE setArrowHeight)
    Q_PROPERTY(int radius READ radius WRITE setRadius)
    Q_PROPERTY(int margin READ margin WRITE setMargin)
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

    explicit WArrowRectangle(ArrowDirection direction, QWidget *parent = nullptr);
    ~WArrowRectangle() override;

    ArrowDirection arrowDirection() const;
    void setArrowDirection(ArrowDirection direction);

    // The content is re-parented into the box; a previous content is
    // deleted later.
    void setContent(QWidget *content);
    QWidget *getContent() const;
    // Sizes the box to the content's current size plus the margins and the
    // arrow.
    void resizeWithContent();

    int arrowWidth() const;
    void setArrowWidth(int width);
    int arrowHeight() const;
    void setArrowHeight(int height);
    int radius() const;
    void setRadius(int radius);
    int margin() const;
    void setMargin(int margin);
    QColor backgroundColor() const;
    void setBackgroundColor(const QColor &color);
    // The arrow's offset along its side from the box's left (top for a side
    // arrow); -1, the default, centres it.
    int arrowPosition() const;
    void setArrowPosition(int position);

    using QWidget::show;
    // Shows the box so that the tip of its arrow is at the global point
    // (x, y).
    void show(int x, int y);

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
