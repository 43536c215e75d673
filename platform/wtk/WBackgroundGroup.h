// SPDX-License-Identifier: MIT
#pragma once

#include "WtkExport.h"

#include <QMargins>
#include <QWidget>

class QLayout;

namespace Wtk {

// Draws one shared background behind the widgets of a layout: each widget
// gets a panel, the first with rounded top corners and the last with
// rounded bottom corners, so that the item spacing shows as thin lines
// between the rows of one rounded block. The layout given to the
// constructor becomes the group's own layout.
class WTK_EXPORT WBackgroundGroup : public QWidget
{
    Q_OBJECT
    // The gap between two panels in pixels: the layout's spacing.
    Q_PROPERTY(int itemSpacing READ itemSpacing WRITE setItemSpacing)
    // Whether the panels take the background role's colour instead of the
    // toolkit's item background.
    Q_PROPERTY(bool useWidgetBackground READ useWidgetBackground WRITE setUseWidgetBackground)

public:
    // Constructs a group that takes over the given layout (none when null) as
    // its own; the parent owns the group.
    explicit WBackgroundGroup(QLayout *layout, QWidget *parent = nullptr);

    // The gap between two panels (the layout's spacing).
    int itemSpacing() const;
    // Sets the layout's spacing in pixels; nothing happens without a layout.
    void setItemSpacing(int spacing);

    // True: the panels take the colour of the group's background role.
    // False (the default): the toolkit's item-background colour.
    bool useWidgetBackground() const;
    // Switches the panels' colour between the background role's and the
    // toolkit's item background, and repaints.
    void setUseWidgetBackground(bool use);

    // How far each panel reaches beyond its widget's geometry, in pixels.
    QMargins itemMargins() const;
    // Sets how far each panel reaches beyond its widget, in pixels, and repaints.
    void setItemMargins(const QMargins &margins);

    // The radius of the block's outer corners, in pixels (8 by default).
    int radius() const;
    // Sets the outer corner radius in pixels (negative counts as 0) and repaints.
    void setRadius(int radius);

    // The rectangles the panels are painted in, top to bottom.
    QList<QRect> itemRects() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool event(QEvent *event) override;

private:
    QColor panelColor() const;

    bool m_useWidgetBackground = false;
    QMargins m_itemMargins;
    int m_radius = 8;
};

} // namespace Wtk
