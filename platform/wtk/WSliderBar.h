// SPDX-License-Identifier: MIT
#pragma once

#include "WtkExport.h"

#include <QSlider>

namespace Wtk {

// The inner slider of a WSlider: a QSlider that shows the toolkit's focus
// ring around itself while it has keyboard focus.
class WTK_EXPORT WSliderBar : public QSlider
{
    Q_OBJECT
public:
    explicit WSliderBar(Qt::Orientation orientation, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace Wtk
