// SPDX-License-Identifier: MIT
#pragma once

#include <QStringList>
#include <QWidget>

namespace lum {
namespace widgets {

// A row of tick texts under a slider, painted by the style from the
// property "tickmarkLabels".
class SliderAnnotation : public QWidget
{
    Q_OBJECT
public:
    // Constructs an empty row of tick texts with the given parent.
    explicit SliderAnnotation(QWidget *parent = nullptr);

    // Shows labels as the tick texts, from the slider's start to its end.
    void setContents(const QStringList &labels);

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace widgets
} // namespace lum
