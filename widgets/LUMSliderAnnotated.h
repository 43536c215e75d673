// SPDX-License-Identifier: MIT
#pragma once

#include <QFrame>
#include <QIcon>

class QLabel;

namespace lum {
namespace widgets {

class LUMSlider;
class SliderAnnotation;

// A slider with tick texts beneath it and optional pictures beside it,
// centred on the slider's groove.
class LUMSliderAnnotated : public QFrame
{
    Q_OBJECT
public:
    // Constructs a normal slider with a hidden annotation row and no
    // pictures, 24 pixels in from each side; the parent owns it.
    explicit LUMSliderAnnotated(QWidget *parent = nullptr);

    // The slider; the frame owns the one it made.
    LUMSlider *slider() const;
    // Replaces the slider; the old one is taken out of the layout and deleted
    // later. The new one is not put into the layout.
    void setSlider(LUMSlider *slider);

    // An empty list hides the annotation row.
    void setAnnotations(const QStringList &labels);
    // The row of tick texts beneath the slider; the frame owns it.
    SliderAnnotation *annotation() const;

    // The path of the left picture; empty when none was set by path.
    QString leftIcon() const;
    // The path of the right picture; empty when none was set by path.
    QString rightIcon() const;
    // Shows the picture at path left of the groove (hidden when it cannot be
    // read) and emits leftIconChanged(); the same path again does nothing.
    void setLeftIcon(const QString &path);
    // Shows the icon at size (in pixels) left of the groove and emits
    // leftIconChanged(); a null icon hides it.
    void setLeftIcon(const QIcon &icon, const QSize &size);
    // Shows the picture at path right of the groove (hidden when it cannot
    // be read) and emits rightIconChanged(); the same path again does nothing.
    void setRightIcon(const QString &path);
    // Shows the icon at size (in pixels) right of the groove and emits
    // rightIconChanged(); a null icon hides it.
    void setRightIcon(const QIcon &icon, const QSize &size);

Q_SIGNALS:
    // Emitted when the left picture was set.
    void leftIconChanged();
    // Emitted when the right picture was set.
    void rightIconChanged();

protected:
    bool event(QEvent *event) override;

private:
    LUMSlider *m_slider;
    SliderAnnotation *m_annotation;
    QLabel *m_leftIconLabel;
    QLabel *m_rightIconLabel;
    QString m_leftIcon;
    QString m_rightIcon;
};

} // namespace widgets
} // namespace lum
