// SPDX-License-Identifier: MIT
#include "TitledSliderItem.h"

#include "LUMSlider.h"
#include "NormalLabel.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace lum {
namespace widgets {

namespace {
// rowMargin surrounds the whole row; rowGap is both the least gap between title and value and the
// gap between the title line and the slider.
const int rowMargin = 8;
const int rowGap = 10;
}

TitledSliderItem::TitledSliderItem(QString title, QWidget *parent)
    : SettingsItem(parent)
    , m_titleLabel(new NormalLabel(title))
    , m_valueLabel(new NormalLabel)
    , m_slider(new LUMSlider(LUMSlider::Normal, nullptr))
{
    // The title names the inner Qt slider as well as the row, so a screen reader announces the
    // slider by it.
    m_slider->qtSlider()->setAccessibleName(title);

    // The title and the value never touch, however large the font: a row
    // gap at least between them.
    auto *topLayout = new QHBoxLayout;
    topLayout->setContentsMargins(0, 0, 0, 0);
    topLayout->setSpacing(0);
    topLayout->addWidget(m_titleLabel);
    topLayout->addSpacing(rowGap);
    // The stretch takes all spare width and pushes the value label to the right end of the title
    // line.
    topLayout->addStretch();
    topLayout->addWidget(m_valueLabel);

    auto *bottomLayout = new QHBoxLayout;
    bottomLayout->setContentsMargins(0, 0, 0, 0);
    bottomLayout->setSpacing(0);
    bottomLayout->addWidget(m_slider);

    auto *rowLayout = new QVBoxLayout;
    rowLayout->setSpacing(0);
    rowLayout->setContentsMargins(rowMargin, rowMargin, rowMargin, rowMargin);
    rowLayout->addLayout(topLayout);
    rowLayout->addSpacing(rowGap);
    rowLayout->addLayout(bottomLayout);
    setLayout(rowLayout);

    // Every titled slider row gets the rounded background, so background() is not null once
    // construction is done.
    addBackground();
    setAccessibleName(title);
}

LUMSlider *TitledSliderItem::slider() const
{
    return m_slider;
}

void TitledSliderItem::setAnnotations(const QStringList &annotations)
{
    m_slider->setAnnotations(annotations);
}

QString TitledSliderItem::valueLiteral() const
{
    return m_valueLiteral;
}

void TitledSliderItem::setValueLiteral(const QString &text)
{
    // An equal text returns early, so the label is left untouched when the same value is reported
    // again.
    if (text == m_valueLiteral)
        return;
    m_valueLiteral = text;
    m_valueLabel->setText(text);
}

void TitledSliderItem::setLeftIcon(const QIcon &icon)
{
    m_slider->setLeftIcon(icon);
}

void TitledSliderItem::setRightIcon(const QIcon &icon)
{
    m_slider->setRightIcon(icon);
}

void TitledSliderItem::setIconSize(const QSize &size)
{
    m_slider->setIconSize(size);
}

NormalLabel *TitledSliderItem::titleLabel() const
{
    return m_titleLabel;
}

NormalLabel *TitledSliderItem::valueLabel() const
{
    return m_valueLabel;
}

} // namespace widgets
} // namespace lum
