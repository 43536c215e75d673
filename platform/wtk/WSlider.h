// SPDX-License-Identifier: MIT
#pragma once

#include "WtkExport.h"

#include <QIcon>
#include <QSlider>
#include <QWidget>

class QGridLayout;

namespace Wtk {

class WSliderBar;
class WSliderIconButton;
class WSliderTickLabels;

// A QSlider with an optional icon button at each end and optional rows of
// tick texts beside it ("left" ticks above a horizontal slider, "right" ticks
// below it).
//
// The inner slider and the two icon buttons are direct children of this
// widget: the left button, 24 x 24 by default, sits right against the
// slider's left edge.
//
// An icon is a picture until made focusable with setIconFocusable(): then it
// is a Tab stop (before the slider for the left icon, after it for the
// right one) that Space, Return and Enter click. Give such an icon an
// accessible name and a tool tip saying what a click does.
class WTK_EXPORT WSlider : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(int value READ value WRITE setValue NOTIFY valueChanged)
    Q_PROPERTY(int minimum READ minimum WRITE setMinimum)
    Q_PROPERTY(int maximum READ maximum WRITE setMaximum)
public:
    enum SliderIcons {
        LeftIcons = 0,
        RightIcons = 1
    };
    Q_ENUM(SliderIcons)

    explicit WSlider(Qt::Orientation orientation = Qt::Horizontal, QWidget *parent = nullptr);

    QSlider *slider() const;
    Qt::Orientation orientation() const;

    int minimum() const;
    void setMinimum(int minimum);
    int maximum() const;
    void setMaximum(int maximum);
    int value() const;
    void setValue(int value);
    int pageStep() const;
    void setPageStep(int pageStep);

    // A null icon hides the button.
    void setLeftIcon(const QIcon &icon);
    void setRightIcon(const QIcon &icon);
    QIcon leftIcon() const;
    QIcon rightIcon() const;
    void setIconAccessibleName(SliderIcons icon, const QString &name);
    void setIconToolTip(SliderIcons icon, const QString &toolTip);
    void setIconFocusable(SliderIcons icon, bool focusable);
    WSliderIconButton *iconButton(SliderIcons icon) const;
    void setIconSize(const QSize &size);
    QSize iconSize() const;

    // Tick texts; an empty list hides the row.
    void setLeftTicks(const QStringList &labels);
    void setRightTicks(const QStringList &labels);
    QStringList leftTicks() const;
    QStringList rightTicks() const;

Q_SIGNALS:
    void valueChanged(int value);
    void sliderMoved(int position);
    void sliderPressed();
    void sliderReleased();
    void rangeChanged(int min, int max);
    void iconClicked(Wtk::WSlider::SliderIcons icon, bool checked);

private:
    void applyIconSize();

    // Made in this order, which is the Tab order: the left (top) icon, the
    // slider, the right (bottom) icon.
    WSliderIconButton *leftButton;
    WSliderBar *innerSlider;
    WSliderIconButton *rightButton;
    WSliderTickLabels *leftTickRow;
    WSliderTickLabels *rightTickRow;
    QGridLayout *grid;
    QSize buttonIconSize{24, 24};
};

} // namespace Wtk
