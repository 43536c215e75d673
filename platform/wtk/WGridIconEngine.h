// SPDX-License-Identifier: MIT
#pragma once

#include <QIconEngine>

namespace Wtk {

// An icon drawn in code on a 24 x 24 grid, scaled to whatever size is asked
// (so it is sharp at any device pixel ratio), in the colour of the current
// palette's window text (its disabled colour for a disabled icon).
class WGridIconEngine : public QIconEngine
{
public:
    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override;

protected:
    // Draws the picture in grid coordinates; the painter is antialiased and
    // restored afterwards.
    virtual void drawOnGrid(QPainter *painter, const QColor &color) const = 0;
};

} // namespace Wtk
