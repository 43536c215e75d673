// SPDX-License-Identifier: MIT
#pragma once

#include "WPalette.h"
#include "WtkExport.h"

#include <QFrame>

namespace Wtk {

// A frame filled with a toolkit colour type, with rounded corners
// (WStyle::frameRadius, 8 pixels unless set).
class WTK_EXPORT WFrame : public QFrame
{
    Q_OBJECT
public:
    // Constructs a frame without a fill, with the given parent.
    explicit WFrame(QWidget *parent = nullptr);

    using QFrame::backgroundRole;
    using QFrame::setBackgroundRole;
    // The toolkit colour the frame is filled with; NoType paints no fill.
    WPalette::ColorType backgroundType() const;
    // Fills the frame with the toolkit colour type; NoType paints no fill.
    void setBackgroundRole(WPalette::ColorType type);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    WPalette::ColorType fillType = WPalette::NoType;
};

} // namespace Wtk
