// SPDX-License-Identifier: MIT
#include "NextPageWidget.h"

#include "NextButton.h"
#include "NormalLabel.h"
#include "TipsLabel.h"

#include <QHBoxLayout>
#include <QMouseEvent>

namespace lum {
namespace widgets {

// The labels and the arrow have no parent until setLayout() below makes them the row's children.
NextPageWidget::NextPageWidget(QFrame *parent, bool wideLeftMargin)
    : SettingsItem(parent)
    , m_title(new NormalLabel)
    , m_value(new TipsLabel)
    , m_nextBtn(new NextButton)
{
    setObjectName(QStringLiteral("NextPageWidget"));

    // Items in order: title 0, stretch 1, spacing 2, value 3, arrow 4. LoadingNextPageWidget
    // inserts by index, so this order matters.
    auto *layout = new QHBoxLayout;
    layout->setSpacing(0);
    layout->setContentsMargins(wideLeftMargin ? 20 : 10, 0, 10, 0);
    layout->addWidget(m_title);
    layout->addStretch();
    layout->addSpacing(18);
    layout->addWidget(m_value, 0, Qt::AlignRight | Qt::AlignHCenter | Qt::AlignVCenter);
    layout->addWidget(m_nextBtn);
    setLayout(layout);
    // Sets both the minimum and the maximum height to 36.
    setFixedHeight(36);

    // On an arrow click, acceptNextPage() is emitted before clicked(), in the order of these
    // connections.
    connect(m_nextBtn, &NextButton::clicked, this, &NextPageWidget::acceptNextPage);
    connect(m_nextBtn, &NextButton::clicked, this, &NextPageWidget::clicked);
}

QString NextPageWidget::title() const
{
    return m_title->text();
}

void NextPageWidget::setTitle(const QString &title)
{
    m_title->setText(title);
    setAccessibleName(title);
}

QString NextPageWidget::value() const
{
    return m_value->text();
}

void NextPageWidget::setValue(const QString &value)
{
    m_value->setText(value);
}

void NextPageWidget::setRightTxtWordWrap(bool wrap)
{
    // The minimum stays 36, so the row can range from 36 to 100 pixels. This holds even when wrap
    // is false.
    setMaximumHeight(100);
    m_value->setWordWrap(wrap);
    m_nextBtn->setMinimumWidth(3);
}

NormalLabel *NextPageWidget::titleLabel() const
{
    return m_title;
}

TipsLabel *NextPageWidget::valueLabel() const
{
    return m_value;
}

NextButton *NextPageWidget::nextButton() const
{
    return m_nextBtn;
}

QHBoxLayout *NextPageWidget::rowLayout() const
{
    // The cast relies on the constructor having installed a QHBoxLayout.
    return static_cast<QHBoxLayout *>(layout());
}

void NextPageWidget::mouseReleaseEvent(QMouseEvent *event)
{
    // Base handling first; then only a left release emits, with selected() before clicked().
    SettingsItem::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton) {
        Q_EMIT selected();
        Q_EMIT clicked();
    }
}

} // namespace widgets
} // namespace lum
