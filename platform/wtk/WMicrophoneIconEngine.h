// SPDX-License-Identifier: MIT
#pragma once

#include "WGridIconEngine.h"

namespace Wtk {

// Paints the toolkit's microphone pictures at any size, in the colour of the
// current palette's window text: a quiet microphone (outlined), a loud one
// (filled, with sound on both sides) and a muted one (struck through).
class WMicrophoneIconEngine : public WGridIconEngine
{
public:
    enum Kind { Low, High, Muted };

    explicit WMicrophoneIconEngine(Kind kind);

    QIconEngine *clone() const override;
    QString key() const override;

protected:
    void drawOnGrid(QPainter *painter, const QColor &color) const override;

private:
    Kind kind;
};

} // namespace Wtk
