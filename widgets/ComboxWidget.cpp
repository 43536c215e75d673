// SPDX-License-Identifier: MIT
#include "ComboxWidget.h"

#include "NormalLabel.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QSignalBlocker>

namespace lum {
namespace widgets {

// Hands an empty label to the widget constructor, so all three constructors share one setup path.
ComboxWidget::ComboxWidget(QFrame *parent)
    : ComboxWidget(new NormalLabel, parent)
{
}

ComboxWidget::ComboxWidget(const QString &title, QFrame *parent)
    : ComboxWidget(new NormalLabel(title), parent)
{
}

// A null widget is replaced by an empty label, so m_leftWidget is never null and later calls on it
// need no null check.
ComboxWidget::ComboxWidget(QWidget *widget, QFrame *parent)
    : SettingsItem(parent)
    , m_leftWidget(widget ? widget : new NormalLabel)
    , m_switchComboBox(new QComboBox)
{
    // Only a label gets the 110 pixel width and word wrap; any other left widget keeps its own
    // size.
    if (auto *label = qobject_cast<QLabel *>(m_leftWidget)) {
        label->setFixedWidth(110);
        label->setWordWrap(true);
    }

    auto *layout = new QHBoxLayout;
    layout->addWidget(m_leftWidget, 0, Qt::AlignVCenter);
    layout->addWidget(m_switchComboBox, 0, Qt::AlignVCenter);
    // The left widget expands and the list keeps its preferred width, so extra row width goes to
    // the title side.
    m_leftWidget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    setLayout(layout);

    connect(m_switchComboBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &ComboxWidget::onIndexChanged);
    // The text change drives dataChanged() with the current entry's Qt::UserRole data; entries
    // added through setComboxOption() carry none, so for them that data is an invalid QVariant.
    connect(m_switchComboBox, &QComboBox::currentTextChanged, this, [this](const QString &text) {
        Q_EMIT onSelectChanged(text);
        Q_EMIT dataChanged(m_switchComboBox->currentData(Qt::UserRole));
    });
}

void ComboxWidget::setComboxOption(const QStringList &options)
{
    // Blocking keeps changes from code silent: adding the first entry to an empty list makes it
    // current, which would otherwise emit currentIndexChanged and currentTextChanged.
    const QSignalBlocker blocker(m_switchComboBox);
    for (const QString &option : options)
        m_switchComboBox->addItem(option);
}

void ComboxWidget::setCurrentText(const QString &text)
{
    const QSignalBlocker blocker(m_switchComboBox);
    m_switchComboBox->setCurrentText(text);
}

void ComboxWidget::setTitle(const QString &title)
{
    if (auto *label = qobject_cast<QLabel *>(m_leftWidget)) {
        label->setWordWrap(true);
        label->setText(title);
    }
    setAccessibleName(title);
}

QComboBox *ComboxWidget::comboBox()
{
    return m_switchComboBox;
}

QWidget *ComboxWidget::leftWidget() const
{
    return m_leftWidget;
}

void ComboxWidget::mouseReleaseEvent(QMouseEvent *event)
{
    // The list is a child of this row through its layout, so its geometry and event->pos() share
    // row coordinates, and a release over the list does not count as a row click.
    if (!m_switchComboBox->geometry().contains(event->pos()))
        Q_EMIT clicked();
    SettingsItem::mouseReleaseEvent(event);
}

} // namespace widgets
} // namespace lum
