// SPDX-License-Identifier: MIT
#include "LUMSliderAnnotated.h"

#include "WContainerAccessible.h"

#include "LUMSlider.h"
#include "LoadPixmap.h"
#include "SliderAnnotation.h"

#include <QEvent>
#include <QLabel>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QVBoxLayout>

namespace lum {
namespace widgets {

namespace {
// Left and right margin of the layout. The icon labels are not in the layout; event() places them
// by hand in this 24 pixel strip at each side.
const int sideMargin = 24;

// Hides the label when the pixmap is null, so a failed load or a null icon shows nothing.
void showPixmap(QLabel *label, const QPixmap &pixmap)
{
    label->setPixmap(pixmap);
    label->setVisible(!pixmap.isNull());
}
} // namespace

// The slider and the annotation are made without a parent; adding them to the layout installed on
// the frame makes them its children. The icon labels are children but are never put in the layout.
LUMSliderAnnotated::LUMSliderAnnotated(QWidget *parent)
    : QFrame(parent)
    , m_slider(new LUMSlider(LUMSlider::Normal))
    , m_annotation(new SliderAnnotation)
    , m_leftIconLabel(new QLabel(this))
    , m_rightIconLabel(new QLabel(this))
{
    // A box for assistive tools, not a window of its own.
    Wtk::WContainerAccessible::registerContainerClass("lum::widgets::LUMSliderAnnotated");
    // A fixed vertical policy keeps the annotation row at its size hint while the frame grows.
    m_annotation->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_annotation->setVisible(false);
    m_leftIconLabel->setObjectName(QStringLiteral("SliderLeftIcon"));
    m_rightIconLabel->setObjectName(QStringLiteral("SliderRightIcon"));
    m_leftIconLabel->setVisible(false);
    m_rightIconLabel->setVisible(false);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(sideMargin, 0, sideMargin, 0);
    layout->addWidget(m_slider);
    layout->addWidget(m_annotation);
}

LUMSlider *LUMSliderAnnotated::slider() const
{
    return m_slider;
}

// The new slider is neither parented nor added to the layout here. A null slider is accepted, and
// event() then skips placing the icons.
void LUMSliderAnnotated::setSlider(LUMSlider *slider)
{
    if (slider == m_slider)
        return;
    if (m_slider) {
        layout()->removeWidget(m_slider);
        m_slider->deleteLater();
    }
    m_slider = slider;
}

void LUMSliderAnnotated::setAnnotations(const QStringList &labels)
{
    // A non-empty list shows the row. The contents are still passed on when the list is empty.
    m_annotation->setVisible(!labels.isEmpty());
    m_annotation->setContents(labels);
}

SliderAnnotation *LUMSliderAnnotated::annotation() const
{
    return m_annotation;
}

QString LUMSliderAnnotated::leftIcon() const
{
    return m_leftIcon;
}

QString LUMSliderAnnotated::rightIcon() const
{
    return m_rightIcon;
}

void LUMSliderAnnotated::setLeftIcon(const QString &path)
{
    // Only the stored path is compared. The QIcon overload leaves m_leftIcon unchanged.
    if (path == m_leftIcon)
        return;
    m_leftIcon = path;
    showPixmap(m_leftIconLabel, loadPixmap(path));
    Q_EMIT leftIconChanged();
}

// No equality check here, so every call emits leftIconChanged().
void LUMSliderAnnotated::setLeftIcon(const QIcon &icon, const QSize &size)
{
    showPixmap(m_leftIconLabel, icon.pixmap(size, QIcon::Normal, QIcon::Off));
    Q_EMIT leftIconChanged();
}

// Same rule as the left picture: the stored path is compared, and the QIcon overload does not
// touch it.
void LUMSliderAnnotated::setRightIcon(const QString &path)
{
    if (path == m_rightIcon)
        return;
    m_rightIcon = path;
    showPixmap(m_rightIconLabel, loadPixmap(path));
    Q_EMIT rightIconChanged();
}

void LUMSliderAnnotated::setRightIcon(const QIcon &icon, const QSize &size)
{
    showPixmap(m_rightIconLabel, icon.pixmap(size, QIcon::Normal, QIcon::Off));
    Q_EMIT rightIconChanged();
}

// On each resize, the icons are centred on the groove's vertical middle. For example, groove top
// 10 and bottom 15 give centreY 12 by integer division; a 16 pixel high label then goes to y = 12
// - 8 = 4, plus the slider's offset in the frame.
bool LUMSliderAnnotated::event(QEvent *event)
{
    if (event->type() == QEvent::Resize && (m_leftIconLabel || m_rightIconLabel) && m_slider) {
        QStyleOptionSlider option;
        option.initFrom(m_slider->qtSlider());
        option.orientation = m_slider->qtSlider()->orientation();
        option.minimum = m_slider->minimum();
        option.maximum = m_slider->maximum();
        option.sliderPosition = m_slider->qtSlider()->sliderPosition();
        option.sliderValue = m_slider->value();
        // Uses the frame's style. The rectangle is in the inner slider's coordinates.
        const QRect groove = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove,
                                                     m_slider->qtSlider());
        int centreY = (groove.top() + groove.bottom()) / 2;
        // mapTo() needs this frame to be an ancestor. A slider outside the frame leaves centreY in
        // the slider's own coordinates.
        if (isAncestorOf(m_slider->qtSlider()))
            centreY = m_slider->qtSlider()->mapTo(this, QPoint(0, centreY)).y();
        if (m_leftIconLabel) {
            // Sizes the label to its pixmap before its height and width are used.
            m_leftIconLabel->adjustSize();
            m_leftIconLabel->move(0, centreY - m_leftIconLabel->height() / 2);
        }
        if (m_rightIconLabel) {
            m_rightIconLabel->adjustSize();
            // The right label's right edge sits on the frame's right edge.
            m_rightIconLabel->move(width() - m_rightIconLabel->width(), centreY - m_rightIconLabel->height() / 2);
        }
    }
    // Every event, a resize included, still goes to QFrame.
    return QFrame::event(event);
}

} // namespace widgets
} // namespace lum
