// SPDX-License-Identifier: MIT
#include "PowerDisplayWidget.h"

#include <QHBoxLayout>
#include <QLabel>

namespace lum {
namespace widgets {

// Null labels are replaced by new ones, so neither member is ever null; labels passed in become
// children of the row once the layout is set.
PowerDisplayWidget::PowerDisplayWidget(QWidget *parent, QLabel *left, QLabel *right)
    : SettingsItem(parent)
    , m_leftWidget(left ? left : new QLabel)
    , m_rightWidget(right ? right : new QLabel)
{
    auto *layout = new QHBoxLayout;
    layout->setSpacing(0);
    layout->addWidget(m_leftWidget, 0, Qt::AlignVCenter);
    layout->addWidget(m_rightWidget, 0, Qt::AlignVCenter | Qt::AlignRight);
    // Only the title expands, so the value label keeps its preferred width at the right end.
    m_leftWidget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    setLayout(layout);
}

// Delegates with both labels made here, so the value label starts empty.
PowerDisplayWidget::PowerDisplayWidget(const QString &title, QWidget *parent)
    : PowerDisplayWidget(parent, new QLabel(title), new QLabel)
{
}

void PowerDisplayWidget::setTitle(const QString &title)
{
    m_leftWidget->setText(title);
    // Wrapping is turned on at each call, so labels passed to the constructor also wrap once a
    // text is set.
    m_leftWidget->setWordWrap(true);
    setAccessibleName(title);
}

void PowerDisplayWidget::setText(const QString &text)
{
    m_rightWidget->setText(text);
    m_rightWidget->setWordWrap(true);
}

QLabel *PowerDisplayWidget::leftLabel() const
{
    return m_leftWidget;
}

QLabel *PowerDisplayWidget::rightLabel() const
{
    return m_rightWidget;
}

} // namespace widgets
} // namespace lum
