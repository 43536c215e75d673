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
    explicit WSliderTickLabels(QWidget *parent = nullptr);

    QStringList labels() const;
    // Shows the row when labels is not empty, hides it otherwise.
    void setLabels(const QStringList &labels);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QStringList texts;
};

} // namespace Wtk
