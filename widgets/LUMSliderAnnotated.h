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
    explicit LUMSliderAnnotated(QWidget *parent = nullptr);

    LUMSlider *slider() const;
    // Replaces the slider; the old one is taken out of the layout and deleted
    // later. The new one is not put into the layout.
    void setSlider(LUMSlider *slider);

    // An empty list hides the annotation row.
    void setAnnotations(const QStringList &labels);
    SliderAnnotation *annotation() const;

    QString leftIcon() const;
    QString rightIcon() const;
    void setLeftIcon(const QString &path);
    void setLeftIcon(const QIcon &icon, const QSize &size);
    void setRightIcon(const QString &path);
    void setRightIcon(const QIcon &icon, const QSize &size);

Q_SIGNALS:
    void leftIconChanged();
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
