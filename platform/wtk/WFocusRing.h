// SPDX-License-Identifier: MIT
#pragma once

#include "WtkExport.h"

#include <QColor>
#include <QRectF>

class QPainter;
class QPalette;

namespace Wtk {

// The toolkit's keyboard focus indicator: a ring in the palette's highlight
// colour, stroked just inside a rectangle. Every toolkit control that takes
// keyboard focus draws it while it has focus.
class WTK_EXPORT WFocusRing
{
public:
    // The ring's width in pixels.
    static int width();
    // The ring's colour: the palette's active highlight colour, opaque.
    static QColor color(const QPalette &palette);
    // Strokes the ring so that it stays inside rect.
    static void draw(QPainter *painter, const QRectF &rect, const QPalette &palette, qreal radius);
};

} // namespace Wtk
