// SPDX-License-Identifier: MIT
#pragma once

#include "WtkExport.h"

#include <QAbstractButton>

class QVariantAnimation;

namespace Wtk {

// A two-state on/off switch. The knob slides to its new side when the state
// changes; toggled(bool) tells the new state.
class WTK_EXPORT WSwitchButton : public QAbstractButton
{
    Q_OBJECT
public:
    // Constructs a checkable switch, off, with the given parent.
    explicit WSwitchButton(QWidget *parent = nullptr);

    // The track, with room around it for the focus ring.
    QSize sizeHint() const override;

    // Where the knob is drawn, from 0 (off side) to 1 (on side).
    qreal knobPosition() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool hitButton(const QPoint &pos) const override;

private:
    void animateTo(bool checked);

    QVariantAnimation *animation;
    qreal position = 0.0;
};

} // namespace Wtk
