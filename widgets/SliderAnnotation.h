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
    explicit SliderAnnotation(QWidget *parent = nullptr);

    void setContents(const QStringList &labels);

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace widgets
} // namespace lum
