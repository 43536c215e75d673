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
    // The inner slider's value.
    Q_PROPERTY(int value READ value WRITE setValue NOTIFY valueChanged)
    // The lower end of the inner slider's range.
    Q_PROPERTY(int minimum READ minimum WRITE setMinimum)
    // The upper end of the inner slider's range.
    Q_PROPERTY(int maximum READ maximum WRITE setMaximum)
public:
    // Which icon button: the left (top) or the right (bottom) one.
    enum SliderIcons {
        LeftIcons = 0,
        RightIcons = 1
    };
    Q_ENUM(SliderIcons)

    // Constructs a slider of the given orientation with both icons and tick
    // rows hidden; the parent owns it.
    explicit WSlider(Qt::Orientation orientation = Qt::Horizontal, QWidget *parent = nullptr);

    // The inner slider; this widget owns it.
    QSlider *slider() const;
    // The inner slider's orientation.
    Qt::Orientation orientation() const;

    // The lower end of the range.
    int minimum() const;
    // Sets the lower end of the range.
    void setMinimum(int minimum);
    // The upper end of the range.
    int maximum() const;
    // Sets the upper end of the range.
    void setMaximum(int maximum);
    // The inner slider's value.
    int value() const;
    // Sets the value, kept within the range; valueChanged() follows a change.
    void setValue(int value);
    // How far Page Up and Page Down move the value.
    int pageStep() const;
    // Sets how far Page Up and Page Down move.
    void setPageStep(int pageStep);

    // A null icon hides the button.
    void setLeftIcon(const QIcon &icon);
    // Sets the right (bottom) icon; a null icon hides the button.
    void setRightIcon(const QIcon &icon);
    // The left (top) icon; null when none is set.
    QIcon leftIcon() const;
    // The right (bottom) icon; null when none is set.
    QIcon rightIcon() const;
    // Sets the accessible name of an icon button; a name equal to the
    // current one changes nothing.
    void setIconAccessibleName(SliderIcons icon, const QString &name);
    // Sets the tool tip of an icon button.
    void setIconToolTip(SliderIcons icon, const QString &toolTip);
    // Makes an icon button a Tab stop that Space, Return and Enter click, or
    // a plain picture again.
    void setIconFocusable(SliderIcons icon, bool focusable);
    // The icon button on the given side; this widget owns it.
    WSliderIconButton *iconButton(SliderIcons icon) const;
    // Sets both icon buttons' size in pixels (24 × 24 by default); an invalid
    // size is ignored.
    void setIconSize(const QSize &size);
    // The icon buttons' size in pixels.
    QSize iconSize() const;

    // Tick texts; an empty list hides the row.
    void setLeftTicks(const QStringList &labels);
    // Sets the tick texts below (right of) the slider; an empty list hides
    // the row.
    void setRightTicks(const QStringList &labels);
    // The tick texts above (left of) the slider.
    QStringList leftTicks() const;
    // The tick texts below (right of) the slider.
    QStringList rightTicks() const;

Q_SIGNALS:
    // Emitted when the value changes, by the user or by setValue().
    void valueChanged(int value);
    // Emitted while the user drags the handle, with its position.
    void sliderMoved(int position);
    // Emitted when the user presses the handle.
    void sliderPressed();
    // Emitted when the user releases the handle.
    void sliderReleased();
    // Emitted when the range changes.
    void rangeChanged(int min, int max);
    // Emitted when an icon button is clicked, with which one and whether it
    // is now checked.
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
