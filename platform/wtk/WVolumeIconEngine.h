// SPDX-License-Identifier: MIT
#pragma once

#include "WGridIconEngine.h"

namespace Wtk {

// Paints the toolkit's speaker pictures at any size, in the colour of the
// current palette's window text.
class WVolumeIconEngine : public WGridIconEngine
{
public:
    enum Kind { Low, High, Muted };

    explicit WVolumeIconEngine(Kind kind);

    QIconEngine *clone() const override;
    QString key() const override;

protected:
    void drawOnGrid(QPainter *painter, const QColor &color) const override;

private:
    Kind kind;
};

} // namespace Wtk
