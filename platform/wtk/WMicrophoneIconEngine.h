// SPDX-License-Identifier: MIT
#pragma once

#include <QIconEngine>

namespace Wtk {

// Paints the toolkit's microphone pictures at any size, in the colour of the
// current palette's window text: a quiet microphone (outlined), a loud one
// (filled, with sound on both sides) and a muted one (struck through).
class WMicrophoneIconEngine : public QIconEngine
{
public:
    enum Kind { Low, High, Muted };

    explicit WMicrophoneIconEngine(Kind kind);

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override;
    QIconEngine *clone() const override;
    QString key() const override;

private:
    Kind kind;
};

} // namespace Wtk
