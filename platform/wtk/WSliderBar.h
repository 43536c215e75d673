// SPDX-License-Identifier: MIT
#pragma once

#include "WtkExport.h"

#include <QSlider>

namespace Wtk {

// The inner slider of a WSlider: a QSlider that shows the toolkit's focus
// ring around itself while it has keyboard focus.
//
// Assistive tools are told the slider's value and range; a slider whose
// values are a measure of their own (percent) may tell them another range
// with setAccessibleRange(): Orca says a value as a share of the range it is
// told, so a brightness slider from 10 to 100 % tells 0 to 100, and 60 is
// said to be 60 % and not 66.
class WTK_EXPORT WSliderBar : public QSlider
{
    Q_OBJECT
public:
    // Constructs a slider bar of the given orientation and parent.
    explicit WSliderBar(Qt::Orientation orientation, QWidget *parent = nullptr);

    // The range assistive tools are told; minimum > maximum (the default)
    // tells them the slider's own range. A value set through them is kept
    // within the slider's own range.
    void setAccessibleRange(int minimum, int maximum);
    // The lower end of the range assistive tools are told.
    int accessibleMinimum() const;
    // The upper end of the range assistive tools are told.
    int accessibleMaximum() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int toldMinimum = 1;
    int toldMaximum = 0;
};

} // namespace Wtk
