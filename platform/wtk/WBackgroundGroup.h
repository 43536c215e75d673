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
    Q_PROPERTY(int itemSpacing READ itemSpacing WRITE setItemSpacing)
    Q_PROPERTY(bool useWidgetBackground READ useWidgetBackground WRITE setUseWidgetBackground)

public:
    explicit WBackgroundGroup(QLayout *layout, QWidget *parent = nullptr);

    // The gap between two panels (the layout's spacing).
    int itemSpacing() const;
    void setItemSpacing(int spacing);

    // True: the panels take the colour of the group's background role.
    // False (the default): the toolkit's item-background colour.
    bool useWidgetBackground() const;
    void setUseWidgetBackground(bool use);

    QMargins itemMargins() const;
    void setItemMargins(const QMargins &margins);

    int radius() const;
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
