// SPDX-License-Identifier: MIT
#pragma once

#include "WtkExport.h"

#include <QStringList>
#include <QWidget>

namespace Wtk {

// A row of slider tick texts, spread along the slider beneath or above it.
class WTK_EXPORT WSliderTickLabels : public QWidget
{
    Q_OBJECT
public:
    // Constructs an empty, hidden row of tick texts with the given parent.
    explicit WSliderTickLabels(QWidget *parent = nullptr);

    // The tick texts, from the slider's start to its end.
    QStringList labels() const;
    // Shows the row when labels is not empty, hides it otherwise.
    void setLabels(const QStringList &labels);

    // The size that shows every text.
    QSize sizeHint() const override;
    // The smallest size that still shows every text.
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QStringList texts;
};

} // namespace Wtk
